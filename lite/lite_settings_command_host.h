#pragma once
// The lite main window as its settings dialog sees it: the command "设置" (app/window_settings_host.h) with the
// lite dialog, its one-colour background and its sound test. The window owns one and forwards Action_setExecute
// here.
#include "app/window_settings_host.h"
#include "lite/dialog/lite_config_host.h"

class LiteMainWindow;

class LiteMainSettingsHost final : public WindowSettingsHost<LiteSettingsCommandHost> {
  public:
    explicit LiteMainSettingsHost(LiteMainWindow& window);

    bool customSize() const override;
    void setHotkeysChanged() override;
    void applySettings() override;
    void previewBackground(ColorValue colour) override;
    void previewSoundFile(int tag, const QString& file) override;

  private:
    int ShowDialog(DialogHooks hooks) override;
    // The lite dialog's boxes carry the caption "提示" and only OK.
    QMessageBox::StandardButton Message(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                        QMessageBox::StandardButtons buttons) override;

    LiteMainWindow& lite_;
};
