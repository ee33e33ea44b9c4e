#pragma once
// What every page of the settings dialog shares: the file, the main window, the dialog's hooks and the way
// the dialog steps aside for a window of its own.
#include <functional>

#include "dialog/config_host.h"
#include "dialog/dialog_hooks.h"
#include "engine/command_texts.h"

class QWidget;
class SettingsFile;

struct PageContext {
    SettingsFile& settings;
    ConfigHost& host;
    DialogHooks hooks;
    QWidget* dialog = nullptr;  // parent of the windows the pages open
    bool stayOnTop = false;     // the dialog hides itself while such a window is open
    bool live = false;          // false while the controls are being filled: no previews then

    // Runs `step` (a colour, font or file dialog) with the settings dialog hidden when it stays on top.
    void Aside(const std::function<void()>& step) const;
    // A message box with the caption "提示" (or the one given).
    QMessageBox::StandardButton Message(
        QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        const QString& caption = command_text::Shown(command_text::kMessageCaption)) const;
    // A refused write to js.ini, in the application's error box.
    void ShowWriteError(const QString& text) const;
};
