#include "app/settings_command_host.h"

#include "app/main.h"
#include "app/main_timer_host.h"
#include "app/marquee_control.h"
#include "app/room_controls.h"
#include "dialog/system_page.h"
#include "dialog/unt_Config.h"
#include "display/looks/background_style.h"
#include "display/marquee_text.h"
#include "engine/date_time_format.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"
#include "sound/event_sounds.h"

MainSettingsHost::MainSettingsHost(Tfrmmain& window) : WindowSettingsHost(window), main_(window) {}

int MainSettingsHost::ShowDialog(DialogHooks hooks) {
    // Where the desktop binds the hotkeys, the hotkey page shows the keys it has bound.
    return Action_setExecute(main_.settings(), *this, &main_, std::move(hooks), [this](Tfrm_Config& dialog) {
        dialog.systemPage().ShowDesktopTriggers(
            [this](HotkeyAction action) { return main_.hotkeys().BoundTrigger(action); });
        return dialog.exec();
    });
}

void MainSettingsHost::setHotkeysChanged() {
    main_.hotkeys().SetHotkeysChanged();
}

void MainSettingsHost::applySettings() {
    try {
        main_.ApplySettings();
    } catch (const SettingsWriteError& e) {
        main_.showWriteError(e.message());
    }
}

int MainSettingsHost::currentStage() const {
    return main_.engine().stages().CurrentStage();
}

void MainSettingsHost::previewGradient(ColorValue start, ColorValue stop) {
    main_.face().setGradientColours(start, stop);
}

void MainSettingsHost::previewColorStyle(int colorStyle) {
    if (const auto direction = looks::GradientDirectionFor(colorStyle))
        main_.face().setGradientDirection(*direction);
}

void MainSettingsHost::previewImageStyle(int imageStyle) {
    if (const auto style = looks::ImageStyleFor(imageStyle))
        main_.face().setImageStyle(*style);
}

void MainSettingsHost::stopTick() {
    main_.engine().tick().stop();
}

void MainSettingsHost::previewDateTime(const QString& pattern) {
    main_.timerHost().ShowTimeText(FormatDateTime(pattern, main_.clock().now()));
    if (main_.showMode() != layout::kTimeOnly && keys::Read(main_.settings(), keys::timelabel::Center))
        main_.face().CentreTimeLabel(true);
}

std::optional<LabelFont> MainSettingsHost::labelFont(ConfigLabel label) const {
    if (label == ConfigLabel::Marquee)
        return main_.marquee().widget()->labelFont();
    std::optional<LabelFont> font = WindowSettingsHost::labelFont(label);
    // The schedule line may show red or green now; its font keeps its own colour.
    if (font && label == ConfigLabel::Schedule)
        font->color = main_.room().ownColour();
    return font;
}

void MainSettingsHost::setLabelFont(ConfigLabel label, const LabelFont& font) {
    if (label == ConfigLabel::Marquee)
        main_.marquee().widget()->setLabelFont(font);
    else
        WindowSettingsHost::setLabelFont(label, font);
    if (label == ConfigLabel::Schedule)
        main_.room().setOwnColour(font.color);
}

bool MainSettingsHost::lcdOn() const {
    return main_.lcdFace().ticked();
}

void MainSettingsHost::clickLcd() {
    main_.N_LCDClick();
}

void MainSettingsHost::setMarqueeCount(int count) {
    main_.marquee().SetCount(count);
}

void MainSettingsHost::previewMarqueeVisible(bool visible) {
    main_.marquee().PreviewVisible(visible);
}

void MainSettingsHost::previewMarqueeMode(int mode) {
    main_.marquee().PreviewMode(mode);
}

void MainSettingsHost::previewMarqueeSize(int width, int height) {
    main_.marquee().PreviewSize(width, height);
}

void MainSettingsHost::previewMarqueeDelay(int ms) {
    main_.marquee().PreviewDelay(ms);
}

void MainSettingsHost::previewMarqueeStep(int pixels) {
    main_.marquee().PreviewStep(pixels);
}

void MainSettingsHost::previewSoundFile(int tag, const QString& fieldText) {
    main_.sounds().PreviewSoundFile(tag, fieldText);
}

void MainSettingsHost::speakSample(int sample, bool elapsed) {
    main_.sounds().SpeakSample(sample, elapsed);
}
