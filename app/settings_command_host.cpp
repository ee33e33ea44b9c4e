#include "app/settings_command_host.h"

#include "app/main.h"
#include "app/marquee_control.h"
#include "display/aa_label.h"
#include "display/looks/background_style.h"
#include "display/marquee_text.h"
#include "engine/date_time_format.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"
#include "sound/event_sounds.h"

namespace {

// The window's label of each font button; the marquee is no label and is looked up apart.
struct LabelTag {
    ConfigLabel label;
    int tag;
};
constexpr LabelTag kLabelTags[] = {
    {ConfigLabel::Title1, layout::kTitle1}, {ConfigLabel::Title2, layout::kTitle2}, {ConfigLabel::Time, layout::kTime},
    {ConfigLabel::Note, layout::kNote},     {ConfigLabel::Group, layout::kGroup},
};

int TagOf(ConfigLabel label) {
    for (const LabelTag& t : kLabelTags)
        if (t.label == label)
            return t.tag;
    return -1;
}

int TitleTag(int title) {
    return title == 1 ? layout::kTitle1 : layout::kTitle2;
}

CommandState AllCommandsOff() {
    CommandState off;
    off.start = off.stop = off.pause = off.reset = off.settings = off.leave = off.adjust = false;
    return off;
}

}  // namespace

MainSettingsHost::MainSettingsHost(Tfrmmain& window) : window_(window) {}

int MainSettingsHost::Execute(DialogHooks hooks) {
    // Only while no count runs, as the command's enabled state says.
    if (open_ || !window_.engine().Commands().settings)
        return 0;
    hooks.message = [this](QMessageBox::Icon icon, const QString& caption, const QString& text,
                           QMessageBox::StandardButtons buttons) {
        return window_.MessageBox(icon, caption, text, buttons, QMessageBox::NoButton, true);
    };
    open_ = true;
    timeFontChosen_ = false;
    window_.SetCommands(AllCommandsOff());
    const int result = Action_setExecute(window_.settings(), *this, &window_, std::move(hooks));
    open_ = false;
    window_.SetCommands(window_.engine().Commands());
    return result;
}

void MainSettingsHost::setStayOnTop(bool on) {
    const bool wasVisible = window_.isVisible();
    window_.setWindowFlag(Qt::WindowStaysOnTopHint, on);
    // Qt drops quit-on-close for a tool window whose flags change; closing the timer must end the program.
    window_.setAttribute(Qt::WA_QuitOnClose, true);
    if (wasVisible)
        window_.show();
}

void MainSettingsHost::setHotkeysChanged() {
    window_.hotkeys().SetHotkeysChanged();
}

void MainSettingsHost::applySettings() {
    try {
        window_.ApplySettings();
    } catch (const SettingsWriteError& e) {
        window_.showWriteError(e.message());
    }
}

bool MainSettingsHost::stayOnTop() const {
    return window_.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool MainSettingsHost::fullScreen() const {
    return window_.showMode() == layout::kFullScreen;
}

int MainSettingsHost::currentStage() const {
    return window_.engine().stages().CurrentStage();
}

void MainSettingsHost::previewTitle(int title, const QString& text) {
    window_.label(TitleTag(title))->setText(text);
}

void MainSettingsHost::centreTitle(int title) {
    window_.CenterLabel(window_.label(TitleTag(title)));
}

void MainSettingsHost::previewTimeColour(ColorValue colour) {
    window_.setDigitColour(colour);
}

void MainSettingsHost::previewGradient(ColorValue start, ColorValue stop) {
    window_.setGradientColours(start, stop);
}

void MainSettingsHost::previewColorStyle(int colorStyle) {
    if (const auto direction = looks::GradientDirectionFor(colorStyle))
        window_.setGradientDirection(*direction);
}

void MainSettingsHost::previewImageStyle(int imageStyle) {
    if (const auto style = looks::ImageStyleFor(imageStyle))
        window_.setImageStyle(*style);
}

void MainSettingsHost::previewOpacity(int transparent) {
    window_.setWindowOpacity(transparent / 255.0);
}

void MainSettingsHost::stopTick() {
    window_.engine().tick().stop();
}

void MainSettingsHost::previewDateTime(const QString& pattern) {
    window_.ShowTimeText(FormatDateTime(pattern, window_.clock().now()));
    if (window_.showMode() != layout::kTimeOnly && keys::Read(window_.settings(), keys::timelabel::Center))
        window_.CentreTimeLabel(true);
}

std::optional<LabelFont> MainSettingsHost::labelFont(ConfigLabel label) const {
    if (label == ConfigLabel::Marquee)
        return window_.marquee().widget()->labelFont();
    if (AALabel* l = window_.label(TagOf(label)))
        return WithStoredColour(label, l->labelFont());
    return std::nullopt;
}

LabelFont MainSettingsHost::WithStoredColour(ConfigLabel label, LabelFont font) const {
    // The digits show the phase's colour; what the user stored is theirs until they choose another.
    if (label == ConfigLabel::Time && !timeFontChosen_)
        font.color = StoredFontColor(window_.settings(), QString::fromLatin1(keys::label::TimeLabel.section));
    return font;
}

void MainSettingsHost::setLabelFont(ConfigLabel label, const LabelFont& font) {
    if (label == ConfigLabel::Time)
        timeFontChosen_ = true;
    if (label == ConfigLabel::Marquee)
        window_.marquee().widget()->setLabelFont(font);
    else if (AALabel* l = window_.label(TagOf(label)))
        l->setLabelFont(font);
}

bool MainSettingsHost::lcdOn() const {
    return window_.lcdFace().ticked();
}

void MainSettingsHost::clickLcd() {
    window_.N_LCDClick();
}

void MainSettingsHost::setMarqueeCount(int count) {
    window_.marquee().SetCount(count);
}

void MainSettingsHost::previewMarqueeVisible(bool visible) {
    window_.marquee().PreviewVisible(visible);
}

void MainSettingsHost::previewMarqueeMode(int mode) {
    window_.marquee().PreviewMode(mode);
}

void MainSettingsHost::previewMarqueeSize(int width, int height) {
    window_.marquee().PreviewSize(width, height);
}

void MainSettingsHost::previewMarqueeDelay(int ms) {
    window_.marquee().PreviewDelay(ms);
}

void MainSettingsHost::previewMarqueeStep(int pixels) {
    window_.marquee().PreviewStep(pixels);
}

void MainSettingsHost::setNoteText(const QString& text) {
    window_.ShowNote(text);
}

void MainSettingsHost::previewSoundFile(int tag, const QString& fieldText) {
    window_.sounds().PreviewSoundFile(tag, fieldText);
}

void MainSettingsHost::speakSample(int sample, bool elapsed) {
    window_.sounds().SpeakSample(sample, elapsed);
}
