#pragma once
// The global hotkeys (desktop/global_hotkeys.h) on a timer window: start, pause and stop click their menu items,
// so a disabled item ignores its key; focus and hide act on the window through actions of their own
// ("Action_focus", "Action_hide") that carry their keys; the balloon is the face's.
#include "desktop/hotkey_host.h"

class QAction;
class QWidget;
class TimerFace;
class WindowMenu;

class MenuHotkeyHost final : public HotkeyHost {
  public:
    MenuHotkeyHost(QWidget& window, WindowMenu& menu, TimerFace& face);

    void clickItem(HotkeyAction action) override;
    void Action_focusExecute() override;
    void Action_hideExecute() override;
    void setHotkeyShortcut(HotkeyAction which, const QKeySequence& shortcut, HotkeyScope scope) override;
    void showBalloon(const QString& header, const QString& text, int timeoutMs) override;

  private:
    QAction* ActionOf(HotkeyAction which) const;

    QWidget& window_;
    WindowMenu& menu_;
    TimerFace& face_;
    QAction* focus_;
    QAction* hide_;
};
