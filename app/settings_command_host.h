#pragma once
// The main window as the settings dialog sees it: the command "设置" (app/window_settings_host.h) with the full
// edition's previews, the LCD digits, the marquee's settings and the sound test forwarded to the window's
// subsystems. The window owns one and forwards Action_setExecute here, so the dialog's needs stay out of the
// window class.
#include "app/window_settings_host.h"
#include "dialog/open_settings.h"

class Tfrmmain;

class MainSettingsHost final : public WindowSettingsHost<SettingsCommandHost> {
  public:
    explicit MainSettingsHost(Tfrmmain& window);

    bool lcdOn() const override;
    void clickLcd() override;
    void setHotkeysChanged() override;
    void applySettings() override;
    int currentStage() const override;
    void previewGradient(ColorValue start, ColorValue stop) override;
    void previewColorStyle(int colorStyle) override;
    void previewImageStyle(int imageStyle) override;
    void stopTick() override;
    void previewDateTime(const QString& pattern) override;
    // The font buttons, the marquee's among them.
    std::optional<LabelFont> labelFont(ConfigLabel label) const override;
    void setLabelFont(ConfigLabel label, const LabelFont& font) override;
    void setMarqueeCount(int count) override;
    void previewMarqueeVisible(bool visible) override;
    void previewMarqueeMode(int mode) override;
    void previewMarqueeSize(int width, int height) override;
    void previewMarqueeDelay(int ms) override;
    void previewMarqueeStep(int pixels) override;
    void previewSoundFile(int tag, const QString& fieldText) override;
    void speakSample(int sample, bool elapsed) override;

  private:
    int ShowDialog(DialogHooks hooks) override;

    Tfrmmain& main_;
};
