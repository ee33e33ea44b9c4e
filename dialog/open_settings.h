#pragma once
// The command "设置" (Action_setExecute): how the main window opens the settings dialog and what it does
// around it, as one call.
#include <functional>

#include "dialog/config_host.h"
#include "dialog/dialog_hooks.h"

class QWidget;
class SettingsFile;
class Tfrm_Config;

// What the opening sequence needs from the main window besides the dialog's own host calls.
class SettingsCommandHost : public ConfigHost {
  public:
    virtual void setStayOnTop(bool on) = 0;  // the main window's own stay-on-top state
    virtual bool lcdOn() const = 0;          // the menu item N_LCD is checked
    virtual void clickLcd() = 0;             // N_LCDClick: the LCD face toggles
    virtual void setHotkeysChanged() = 0;    // HotkeysChanged of the main window (never cleared)
    virtual void applySettings() = 0;        // ApplySettings, after OK and after Cancel
};

// The opening sequence: a stay-on-top main window becomes a normal one (the dialog then stays on top), the
// LCD face goes off while the dialog is open, the tick stops; the dialog is created, shown modally and
// destroyed; HotkeysChanged is passed on, the settings are applied again, and the LCD face comes back.
// `run` shows the dialog (exec() when not given; tests drive it instead). Returns the dialog's result.
int Action_setExecute(SettingsFile& settings, SettingsCommandHost& host, QWidget* parent,
                      DialogHooks hooks = DialogHooks::Platform(), const std::function<int(Tfrm_Config&)>& run = {});
