#pragma once
// The command "设置" on a timer window, what both editions do alike once for both: the opening sequence, and
// what the dialog previews and reads on the window (its stay-on-top state and mode, the titles' texts and
// centring, the digits' colour, the opacity, the note and the fonts of the labels behind the font buttons).
// `Host` is the edition's command host interface (SettingsCommandHost, LiteSettingsCommandHost); the edition's
// host derives from this, shows its dialog and adds the rest.
#include <QString>
#include <optional>

#include "app/timer_window.h"
#include "dialog/config_host.h"
#include "dialog/dialog_hooks.h"
#include "display/aa_label.h"
#include "engine/timer_host.h"
#include "settings/key_catalogue.h"
#include "settings/label_font.h"

template <class Host>
class WindowSettingsHost : public Host {
  public:
    // Action_setExecute: the dialog shown modally and the settings loaded again after it closes, only while the
    // timer is ready. The timer's commands stay off meanwhile, so a hotkey cannot start a count under the open
    // dialog. `hooks` answer in place of the colour, font and file dialogs (tests); message boxes always go
    // through the window's message hook.
    int Execute(DialogHooks hooks = DialogHooks::Platform()) {
        if (open_ || !window_.Commands().settings)
            return 0;
        hooks.message = [this](QMessageBox::Icon icon, const QString& caption, const QString& text,
                               QMessageBox::StandardButtons buttons) { return Message(icon, caption, text, buttons); };
        open_ = true;
        timeFontChosen_ = false;
        CommandState off;
        off.start = off.stop = off.pause = off.reset = off.settings = off.leave = off.adjust = false;
        window_.ShowCommands(off);
        const int result = ShowDialog(std::move(hooks));
        open_ = false;
        window_.ShowCommands(window_.Commands());
        return result;
    }

    bool stayOnTop() const override { return window_.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }
    bool fullScreen() const override { return window_.showMode() == layout::kFullScreen; }
    void setStayOnTop(bool on) override {
        const bool wasVisible = window_.isVisible();
        window_.setWindowFlag(Qt::WindowStaysOnTopHint, on);
        // Qt drops quit-on-close for a tool window whose flags change; closing the timer must end the program.
        window_.setAttribute(Qt::WA_QuitOnClose, true);
        if (wasVisible)
            window_.show();
    }
    void previewTitle(int title, const QString& text) override { window_.label(TitleTag(title))->setText(text); }
    void centreTitle(int title) override { window_.CenterLabel(window_.label(TitleTag(title))); }
    void previewTimeColour(ColorValue colour) override { window_.lookHost().setDigitColour(colour); }
    void previewOpacity(int transparent) override { window_.setWindowOpacity(transparent / 255.0); }
    void setNoteText(const QString& text) override { window_.lookHost().setNote(text); }

    // The labels behind the font buttons; none for a label the window lacks.
    std::optional<LabelFont> labelFont(ConfigLabel label) const override {
        AALabel* l = window_.label(TagOf(label));
        if (!l)
            return std::nullopt;
        LabelFont font = l->labelFont();
        // The digits show the phase's colour; what the user stored is theirs until they choose another.
        if (label == ConfigLabel::Time && !timeFontChosen_)
            font.color = StoredFontColor(window_.settings(), QString::fromLatin1(keys::label::TimeLabel.section));
        return font;
    }
    void setLabelFont(ConfigLabel label, const LabelFont& font) override {
        if (label == ConfigLabel::Time)
            timeFontChosen_ = true;
        if (AALabel* l = window_.label(TagOf(label)))
            l->setLabelFont(font);
    }

  protected:
    explicit WindowSettingsHost(TimerWindow& window) : window_(window) {}
    // The edition's dialog, modal; its result.
    virtual int ShowDialog(DialogHooks hooks) = 0;
    // A message box of the dialog, kept on top with it.
    virtual QMessageBox::StandardButton Message(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                                QMessageBox::StandardButtons buttons) {
        return window_.MessageBox(icon, caption, text, buttons, QMessageBox::NoButton, true);
    }

    TimerWindow& window_;

  private:
    static int TitleTag(int title) { return title == 1 ? layout::kTitle1 : layout::kTitle2; }
    // The face's label of a font button; the marquee is no label (-1: none).
    static int TagOf(ConfigLabel label) {
        switch (label) {
            case ConfigLabel::Title1:
                return layout::kTitle1;
            case ConfigLabel::Title2:
                return layout::kTitle2;
            case ConfigLabel::Time:
                return layout::kTime;
            case ConfigLabel::Note:
                return layout::kNote;
            case ConfigLabel::Group:
                return layout::kGroup;
            case ConfigLabel::Schedule:
                return layout::kSchedule;
            case ConfigLabel::Marquee:
                break;
        }
        return -1;
    }

    bool open_ = false;
    bool timeFontChosen_ = false;  // in this opening of the dialog
};
