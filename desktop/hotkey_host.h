#pragma once
// What the global hotkeys need from the main window.
#include <QKeySequence>
#include <QString>

enum class HotkeyAction { Start, Pause, Stop, Focus, Hide, Flash, Blackout };
enum class HotkeyScope { Global, Window };

class HotkeyHost {
  public:
    virtual ~HotkeyHost() = default;

    // Start, pause, stop, flash and blackout click their menu items (N_start ... N_blackout), so a disabled item
    // ignores its hotkey.
    virtual void clickItem(HotkeyAction action) = 0;
    virtual void Action_focusExecute() = 0;  // bring the main window to the foreground
    virtual void Action_hideExecute() = 0;   // hide the main window when visible, else show it

    // The shortcut on the hotkey's menu item (start, pause, stop, flash, blackout) or action (focus, hide); an empty
    // sequence clears it. Global: shown only, the system-wide grab does the work (a key taken in the window
    // as well would fire twice). Window: the key also works while the main window has the focus.
    virtual void setHotkeyShortcut(HotkeyAction action, const QKeySequence& shortcut, HotkeyScope scope) = 0;

    // The balloon hint at the time label.
    virtual void showBalloon(const QString& header, const QString& text, int timeoutMs) = 0;
};
