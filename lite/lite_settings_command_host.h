#pragma once
// The lite main window as its settings dialog sees it: the command "设置" with its previews, font buttons and
// sound test forwarded to the window's widgets. The window owns one and forwards Action_setExecute here.
#include "dialog/dialog_hooks.h"
#include "lite/dialog/lite_config_host.h"

class LiteMainWindow;

class LiteMainSettingsHost final : public LiteSettingsCommandHost {
  public:
    explicit LiteMainSettingsHost(LiteMainWindow& window);

    // Action_setExecute: the dialog shown modally, the lite settings load after it closes. The timer's
    // commands stay off meanwhile, so a hotkey cannot start a count under the open dialog.
    int Execute(DialogHooks hooks = DialogHooks::Platform());

    // LiteSettingsCommandHost
    bool customSize() const override;
    void setStayOnTop(bool on) override;
    void setHotkeysChanged() override;
    void applySettings() override;

    // LiteConfigHost
    bool stayOnTop() const override;
    bool fullScreen() const override;
    void previewTitle(int title, const QString& text) override;
    void centreTitle(int title) override;
    void previewTimeColour(ColorValue colour) override;
    void previewBackground(ColorValue colour) override;
    void previewOpacity(int transparent) override;
    std::optional<LabelFont> labelFont(ConfigLabel label) const override;
    void setLabelFont(ConfigLabel label, const LabelFont& font) override;
    void setNoteText(const QString& text) override;
    void previewSoundFile(int tag, const QString& file) override;

  private:
    LiteMainWindow& window_;
    LabelFont WithStoredColour(ConfigLabel label, LabelFont font) const;

    bool open_ = false;
    bool timeFontChosen_ = false;  // in this opening of the dialog
};
