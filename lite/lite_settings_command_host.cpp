#include "lite/lite_settings_command_host.h"

#include "display/layout/layout.h"
#include "lite/dialog/lite_open_settings.h"
#include "lite/lite_sounds.h"
#include "lite/lite_window.h"
#include "lite/lite_window_host.h"

LiteMainSettingsHost::LiteMainSettingsHost(LiteMainWindow& window) : WindowSettingsHost(window), lite_(window) {}

int LiteMainSettingsHost::ShowDialog(DialogHooks hooks) {
    return LiteAction_setExecute(lite_.settings(), *this, &lite_, std::move(hooks));
}

QMessageBox::StandardButton LiteMainSettingsHost::Message(QMessageBox::Icon icon, const QString&, const QString& text,
                                                          QMessageBox::StandardButtons) {
    lite_.MessageBox(icon, text);
    return QMessageBox::Ok;
}

bool LiteMainSettingsHost::customSize() const {
    return lite_.showMode() == layout::kCustomSize;
}

void LiteMainSettingsHost::setHotkeysChanged() {
    lite_.hotkeys().SetHotkeysChanged();
}

void LiteMainSettingsHost::applySettings() {
    lite_.ApplySettings();
}

void LiteMainSettingsHost::previewBackground(ColorValue colour) {
    lite_.face().setGradientColours(colour, colour);
}

void LiteMainSettingsHost::previewSoundFile(int, const QString& file) {
    lite_.sounds().PreviewFile(file);
}
