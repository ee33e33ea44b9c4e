#pragma once
// The main window as the settings dialog sees it: the command "设置" with its previews, font buttons and
// sound test forwarded to the window's widgets and subsystems. The window owns one and forwards
// Action_setExecute here, so the dialog's needs stay out of the window class.
#include "dialog/open_settings.h"

class Tfrmmain;

class MainSettingsHost final : public SettingsCommandHost {
  public:
    explicit MainSettingsHost(Tfrmmain& window);

    // Action_setExecute: the whole opening sequence with the dialog shown modally; the settings are applied
    // again after it closes. The timer's commands stay off meanwhile, so a global hotkey cannot start a
    // count under the open dialog. `hooks` answer in place of the colour, font and file dialogs (tests);
    // message boxes always go through the window's message hook.
    int Execute(DialogHooks hooks = DialogHooks::Platform());

    // SettingsCommandHost
    void setStayOnTop(bool on) override;
    bool lcdOn() const override;
    void clickLcd() override;
    void setHotkeysChanged() override;
    void applySettings() override;

    // ConfigHost
    bool stayOnTop() const override;
    bool fullScreen() const override;
    int currentStage() const override;
    void previewTitle(int title, const QString& text) override;
    void centreTitle(int title) override;
    void previewTimeColour(ColorValue colour) override;
    void previewGradient(ColorValue start, ColorValue stop) override;
    void previewColorStyle(int colorStyle) override;
    void previewImageStyle(int imageStyle) override;
    void previewOpacity(int transparent) override;
    void stopTick() override;
    void previewDateTime(const QString& pattern) override;
    std::optional<LabelFont> labelFont(ConfigLabel label) const override;
    void setLabelFont(ConfigLabel label, const LabelFont& font) override;
    void setNoteText(const QString& text) override;
    void setMarqueeCount(int count) override;
    void previewMarqueeVisible(bool visible) override;
    void previewMarqueeMode(int mode) override;
    void previewMarqueeSize(int width, int height) override;
    void previewMarqueeDelay(int ms) override;
    void previewMarqueeStep(int pixels) override;
    void previewSoundFile(int tag, const QString& fieldText) override;
    void speakSample(int sample, bool elapsed) override;

  private:
    Tfrmmain& window_;
    LabelFont WithStoredColour(ConfigLabel label, LabelFont font) const;

    bool open_ = false;
    bool timeFontChosen_ = false;  // in this opening of the dialog
};
