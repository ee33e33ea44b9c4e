#pragma once
// The right-click menu of a timer window, built from the layout library's item table (display/layout/
// popup_menu.h) for the items an edition has, in the order it gives, each connected to the edition's handler.
// It keeps the items by MenuId, enables them and their command buttons as the engine's CommandState says, and
// shows and ticks them as the window mode says.
//
// Handlers run with the window as their context: inside one, the window's sender() is the item triggered.
// Item shortcuts act while the window has the focus.
#include <QMenu>
#include <array>
#include <functional>
#include <optional>
#include <span>

#include "display/layout/popup_menu.h"
#include "display/layout/window_mode.h"

class QAction;
class QWidget;
class TimerFace;
struct CommandState;

class WindowMenu {
  public:
    struct Entry {
        std::optional<layout::MenuId> id;  // empty: a separator line
        std::function<void()> handler;
        std::function<void(QMenu&)> fill;  // set: the item is a submenu, filled by this
    };
    WindowMenu(QWidget& window, std::span<const Entry> entries);

    QMenu* menu() const { return menu_; }
    // nullptr for an item the edition does not have.
    QAction* action(layout::MenuId id) const { return actions_[static_cast<std::size_t>(id)]; }

    // Each command button of the face runs the handler of its item.
    void ConnectButtons(const TimerFace& face);
    // Enabled state and captions of the items and the buttons.
    void ApplyCommands(const CommandState& state, const TimerFace& face);
    // The items the window-mode step shows, hides or ticks.
    void ApplyWindowMode(const layout::WindowModeResult& result);
    // "按钮" clicked: its new tick, or nothing where the mode keeps the buttons off. fromMenu: the item has
    // flipped its tick already.
    std::optional<layout::ButtonToggle> ToggleButtons(int showMode, bool fromMenu);

  private:
    QWidget& window_;
    QMenu* menu_;
    std::array<QAction*, layout::kMenuItemCount> actions_{};
    std::array<std::function<void()>, layout::kMenuItemCount> handlers_{};
};
