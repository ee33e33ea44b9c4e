#pragma once
// The lite command "设置" (Action_setExecute): how the lite main window opens its settings dialog and what it
// does around it, as one call.
#include <functional>

#include "dialog/dialog_hooks.h"
#include "lite/dialog/lite_config_host.h"

class QWidget;
class SettingsFile;
class TfrmConfig;

// The opening sequence: in custom-size mode a stay-on-top main window becomes a normal one while the dialog
// is shown (the dialog then stays on top); the dialog is created, shown modally and destroyed;
// HotkeysChanged is passed on and the lite settings load runs, after OK and after Cancel (it restores
// stay-on-top). `run` shows the dialog (exec() when not given; tests drive it instead). Returns the dialog's
// result.
int LiteAction_setExecute(SettingsFile& settings, LiteSettingsCommandHost& host, QWidget* parent,
                          DialogHooks hooks = DialogHooks::Platform(), const std::function<int(TfrmConfig&)>& run = {});
