#pragma once
// The main window's right-click menu as data, top to bottom (separators are the window's choice).
// The window builds its QMenu from this table and connects each item to the handler of its owner.
#include <span>

namespace layout {

// The feature that handles an item; an item whose feature is not built yet is left out by the window.
enum class MenuOwner {
    Session,
    Stages,
    WindowMode,
    Mute,
    Speech,
    LcdFace,
    Adjust,
    SettingsDialog,
    About,
    Help,
    Program
};

struct MenuItemInfo {
    const char* name;        // object name, e.g. "N_start"
    const char* caption;     // UTF-8; nullptr for the about item, whose caption the about box owns
    const char* altCaption;  // caption in its other state (N_start after a stop), else nullptr
    const char* shortcut;    // QKeySequence text, nullptr for none
    const char* hint;        // status/tool tip, nullptr for none
    MenuOwner owner;
    bool stageSubmenu;  // sub-items 1 to 9 with Ctrl+1 ... Ctrl+9
};

std::span<const MenuItemInfo> PopupMenuItems();
const MenuItemInfo* FindMenuItem(const char* name);

}  // namespace layout
