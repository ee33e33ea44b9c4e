#pragma once
// The main window's right-click menu as data, top to bottom (separators are the window's choice).
// The window builds its QMenu from this table and connects each item to the handler of its owner.
#include <cstddef>
#include <span>

namespace layout {

// The items, in menu order; the window keeps its actions by these ids.
enum class MenuId {
    N_start,
    N_stop,
    N_pause,
    N_reset,
    N_adjtime,
    N_group,
    N_button,
    N_mute,
    N_bs,
    N_LCD,
    N_adjust,
    N_smart,
    N_set,
    N_mini,
    N_about,
    N_Help,
    N_quit,
    nN15,
    // Placed after the time-adjust submenu by the full edition's entries.
    N_countto,
    N_flash,
    N_blackout,
};
inline constexpr std::size_t kMenuItemCount = static_cast<std::size_t>(MenuId::N_blackout) + 1;

// The feature that handles an item; an item whose feature is not built yet is left out by the window.
enum class MenuOwner {
    Session,
    TimeAdjust,  // a submenu of TimeAdjustItems()
    Stages,
    WindowMode,
    Mute,
    Speech,
    LcdFace,
    Adjust,
    SettingsDialog,
    About,
    Help,
    Program,
    Room  // count to a time of day, flash, blackout
};

struct MenuItemInfo {
    MenuId id;
    const char* name;        // the form's object name, e.g. "N_start"
    const char* caption;     // UTF-8
    const char* altCaption;  // caption in its other state (N_start after a stop), else nullptr
    const char* shortcut;    // QKeySequence text, nullptr for none
    const char* hint;        // tool tip, nullptr for none
    MenuOwner owner;
    bool stageSubmenu;  // sub-items 1 to 9 with Ctrl+1 ... Ctrl+9
    bool checkable;     // carries a tick mark
};

std::span<const MenuItemInfo> PopupMenuItems();
const MenuItemInfo& MenuItem(MenuId id);

// The items of the submenu "调整时间": seconds added to the time left of the run (negative: taken away).
// The shortcut is shown beside the item; the window reads the keys itself (TimeAdjustForKey).
struct TimeAdjustItem {
    const char* name;
    const char* caption;  // UTF-8
    const char* shortcut;
    int seconds;
};
inline constexpr std::size_t kTimeAdjustItemCount = 4;
std::span<const TimeAdjustItem, kTimeAdjustItemCount> TimeAdjustItems();
// The item a key press asks for: Ctrl with '=' or '+' adds, with '-' or '_' takes away, a minute, or ten
// seconds with Shift (which may turn '=' into '+' and '-' into '_'); nullptr for other keys.
const TimeAdjustItem* TimeAdjustForKey(int key, bool ctrl, bool shift);

}  // namespace layout
