#include "lite/lite_settings_command_host.h"

#include "display/aa_label.h"
#include "display/layout/layout.h"
#include "lite/dialog/lite_open_settings.h"
#include "lite/lite_sounds.h"
#include "lite/lite_window.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"

namespace {

int TagOf(ConfigLabel label) {
    switch (label) {
        case ConfigLabel::Title1:
            return layout::kTitle1;
        case ConfigLabel::Title2:
            return layout::kTitle2;
        case ConfigLabel::Time:
            return layout::kTime;
        case ConfigLabel::Note:
            return layout::kNote;
        default:
            return -1;  // the lite window has no stage label and no marquee
    }
}

int TitleTag(int title) {
    return title == 1 ? layout::kTitle1 : layout::kTitle2;
}

}  // namespace

LiteMainSettingsHost::LiteMainSettingsHost(LiteMainWindow& window) : window_(window) {}

int LiteMainSettingsHost::Execute(DialogHooks hooks) {
    if (open_ || !window_.engine().Commands().settings)
        return 0;
    hooks.message = [this](QMessageBox::Icon icon, const QString&, const QString& text, QMessageBox::StandardButtons) {
        window_.MessageBox(icon, text);
        return QMessageBox::Ok;
    };
    open_ = true;
    timeFontChosen_ = false;
    CommandState off;
    off.start = off.stop = off.pause = off.reset = off.settings = off.leave = off.adjust = false;
    window_.SetCommands(off);
    const int result = LiteAction_setExecute(window_.settings(), *this, &window_, std::move(hooks));
    open_ = false;
    window_.SetCommands(window_.engine().Commands());
    return result;
}

bool LiteMainSettingsHost::customSize() const {
    return window_.showMode() == layout::kCustomSize;
}

void LiteMainSettingsHost::setStayOnTop(bool on) {
    const bool wasVisible = window_.isVisible();
    window_.setWindowFlag(Qt::WindowStaysOnTopHint, on);
    // Qt drops quit-on-close for a tool window whose flags change; closing the timer must end the program.
    window_.setAttribute(Qt::WA_QuitOnClose, true);
    if (wasVisible)
        window_.show();
}

void LiteMainSettingsHost::setHotkeysChanged() {
    window_.hotkeys().SetHotkeysChanged();
}

void LiteMainSettingsHost::applySettings() {
    window_.ApplySettings();
}

bool LiteMainSettingsHost::stayOnTop() const {
    return window_.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool LiteMainSettingsHost::fullScreen() const {
    return window_.showMode() == layout::kFullScreen;
}

void LiteMainSettingsHost::previewTitle(int title, const QString& text) {
    window_.label(TitleTag(title))->setText(text);
}

void LiteMainSettingsHost::centreTitle(int title) {
    window_.CenterLabel(window_.label(TitleTag(title)));
}

void LiteMainSettingsHost::previewTimeColour(ColorValue colour) {
    window_.setDigitColour(colour);
}

void LiteMainSettingsHost::previewBackground(ColorValue colour) {
    window_.setGradientColours(colour, colour);
}

void LiteMainSettingsHost::previewOpacity(int transparent) {
    window_.setWindowOpacity(transparent / 255.0);
}

std::optional<LabelFont> LiteMainSettingsHost::labelFont(ConfigLabel label) const {
    if (AALabel* l = window_.label(TagOf(label)))
        return WithStoredColour(label, l->labelFont());
    return std::nullopt;
}

LabelFont LiteMainSettingsHost::WithStoredColour(ConfigLabel label, LabelFont font) const {
    // The digits show the phase's colour; what the user stored is theirs until they choose another.
    if (label == ConfigLabel::Time && !timeFontChosen_)
        font.color = StoredFontColor(window_.settings(), QString::fromLatin1(keys::label::TimeLabel.section));
    return font;
}

void LiteMainSettingsHost::setLabelFont(ConfigLabel label, const LabelFont& font) {
    if (label == ConfigLabel::Time)
        timeFontChosen_ = true;
    if (AALabel* l = window_.label(TagOf(label)))
        l->setLabelFont(font);
}

void LiteMainSettingsHost::setNoteText(const QString& text) {
    window_.ShowNote(text);
}

void LiteMainSettingsHost::previewSoundFile(int, const QString& file) {
    window_.sounds().PreviewFile(file);
}
