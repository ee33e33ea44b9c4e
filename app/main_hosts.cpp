// The host interfaces the subsystems call back through.
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "app/main.h"
#include "app/remote_link.h"
#include "display/aa_label.h"
#include "display/balloon_hint.h"
#include "display/gradient_background.h"
#include "osc/osc_link.h"
#include "settings/settings_file.h"
#include "sound/event_sounds.h"
#include "sound/media_player.h"
#include "sound/voice_output.h"

// ---- TimerHost

void Tfrmmain::ShowTimeText(const QString& text) {
    lbl->setText(text);
    if (remote_)
        remote_->Changed();
    if (osc_)
        osc_->Changed();
    if (showMode_ == layout::kTimeOnly) {
        // The time-only window is exactly as large as its digits, also when their width changes.
        resize(lbl->size());
        if (colourKey_)
            UpdateTimeOnlyMask();
    }
}

void Tfrmmain::CentreTimeLabel(bool onlyIfWidthChanged) {
    if (onlyIfWidthChanged && lbl->width() == centredWidth_)
        return;
    centredWidth_ = lbl->width();
    CenterLabel(lbl);
}

void Tfrmmain::CenterLabel(AALabel* label) {
    const bool transparent = label->effectTransparent();
    label->setEffectTransparent(false);
    label->move((width() - label->width()) / 2, label->y());
    label->setEffectTransparent(transparent);
}

bool Tfrmmain::IsMinimised() const {
    return isMinimized();
}

void Tfrmmain::SetApplicationTitle(const QString& title) {
    // The window title is what the taskbar shows. No application display name: Qt would append it to
    // every title on X11 ("04:54 — 04:53").
    setWindowTitle(title);
}

void Tfrmmain::ShowNote(const QString& text) {
    lblnote->setText(text);
    if (remote_)
        remote_->Changed();
}

void Tfrmmain::ShowStageName(const QString& name) {
    lblGroup->setText(name);
    // Another stage may show narrower digits: they get their full size back where it fits.
    lbl->resetFit();
}

void Tfrmmain::SetCommands(const CommandState& s) {
    using layout::MenuId;
    struct Row {
        bool enabled;
        std::initializer_list<MenuId> actions;
        std::initializer_list<QPushButton*> buttons;
    };
    const Row rows[] = {
        {s.start, {MenuId::N_start}, {cmdstart}},
        {s.stop, {MenuId::N_stop}, {cmdstop}},
        {s.pause, {MenuId::N_pause}, {cmdpause}},
        {s.reset, {MenuId::N_reset}, {}},
        {s.settings, {MenuId::N_set}, {cmdset}},
        {s.leave, {MenuId::N_quit, MenuId::N_about, MenuId::N_Help}, {cmdquit}},
        {s.adjust, {MenuId::N_adjust, MenuId::N_smart}, {}},
    };
    for (const Row& r : rows) {
        for (MenuId id : r.actions)
            if (QAction* a = action(id))
                a->setEnabled(r.enabled);
        for (QPushButton* b : r.buttons)
            b->setEnabled(r.enabled);
    }
    // Whether the run can be adjusted is the engine's to say; the submenu and its items follow.
    const bool adjustable = engine_ && engine_->CanAdjustTime();
    action(MenuId::N_adjtime)->setEnabled(adjustable);
    for (QAction* a : adjustTimeActions_)
        a->setEnabled(adjustable);
    if (!s.startCaption.isEmpty()) {
        action(layout::MenuId::N_start)->setText(s.startCaption);
        cmdstart->setText(s.startCaption);
    }
    if (!s.pauseCaption.isEmpty()) {
        action(layout::MenuId::N_pause)->setText(s.pauseCaption);
        cmdpause->setText(s.pauseCaption);
    }
    // The state a desk's feedback shows (ready, running, paused, stopped) follows the commands.
    if (osc_)
        osc_->Changed();
}

void Tfrmmain::FocusCommand(bool stop) {
    QPushButton* b = stop ? cmdstop : cmdstart;
    if (b->isVisible() && b->isEnabled())
        b->setFocus();
}

void Tfrmmain::ShowStageMenu(const StageMenu& menu) {
    for (int i = 0; i < kStageCount; ++i) {
        stageActions_[i]->setText(menu.items[i].caption);
        stageActions_[i]->setVisible(menu.items[i].visible);
        stageActions_[i]->setEnabled(menu.items[i].enabled);
    }
}

void Tfrmmain::MarkStageDefault(int stage) {
    if (stage >= 1 && stage <= kStageCount)
        N_group->setDefaultAction(stageActions_[stage - 1]);
}

void Tfrmmain::LeaveLayoutAdjust() {
    if (adjust_.on())
        N_adjustClick();
}

void Tfrmmain::ShowPhase(QChar phase, QChar previous) {
    looks_->EnterPhase(phase, previous);
    if (remote_)
        remote_->PhaseShown(phase);
    if (osc_)
        osc_->Changed();
}

void Tfrmmain::ApplyPhaseLooks(QChar phase) {
    looks_->ApplyPhaseLooks(phase);
    if (remote_)
        remote_->PhaseShown(phase);
    if (osc_)
        osc_->Changed();
}

void Tfrmmain::PhaseSound(const TimingValues& t) {
    sounds_->EnterPhaseSound(t);
}

void Tfrmmain::FinalSecondSound(const TimingValues& t) {
    sounds_->PlayPhaseSound(t);
}

bool Tfrmmain::PauseSound(const TimingValues& t) {
    return sounds_->PauseSound(t);
}

bool Tfrmmain::ContinueSound(const TimingValues& t) {
    return sounds_->ContinueSound(t);
}

void Tfrmmain::StopSound(const TimingValues& t, OvertimeAction action) {
    sounds_->StopSound(t, action);
}

void Tfrmmain::Log(const QString& message) {
    log_.LogLine(message);
}

void Tfrmmain::ShowMessage(const QString& text) {
    MessageBox(QMessageBox::NoIcon, layout::text::Shown(layout::text::kMessageCaption), text);
}

// ---- looks::PhaseLookHost

bool Tfrmmain::colonBlinking() const {
    return engine_->session().FlashSeparator;
}
void Tfrmmain::setColonBlinking(bool on) {
    engine_->session().FlashSeparator = on;
}

void Tfrmmain::setColourKey(ColorValue windowColour) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorFromValue(windowColour));
    setPalette(pal);
    UpdateTimeOnlyMask();
}

void Tfrmmain::repaintButtons() {
    for (QPushButton* b : buttons_)
        b->update();
}

void Tfrmmain::setDigitColour(ColorValue colour) {
    lbl->setFontColor(colour);
    if (remote_)
        remote_->Changed();
    if (colourKey_)
        UpdateTimeOnlyMask();
}

int Tfrmmain::timeTextWidth(const QString& text) {
    const QString old = lbl->text();
    const bool transparent = lbl->effectTransparent();
    lbl->setEffectTransparent(false);
    lbl->setText(text);
    const int w = lbl->width();
    lbl->setText(old);
    lbl->setEffectTransparent(transparent);
    return w;
}

void Tfrmmain::showBalloon(const QString& header, const QString& text, int timeoutMs) {
    // Texts built for the Windows edition pair "\n\r"; a Qt label would show the carriage return.
    QString shown = text;
    shown.remove(u'\r');
    balloon_->showAt(lbl, header, shown, timeoutMs);
}

bool Tfrmmain::showPicture(const QString& path) {
    // Decoding a large picture takes a while: a phase showing the picture already loaded reuses it.
    const QFileInfo info(path);
    const QString stamp =
        path + u'|' + QString::number(info.size()) + u'|' + QString::number(info.lastModified().toMSecsSinceEpoch());
    if (stamp != pictureStamp_ || !BG->hasPicture()) {
        pictureStamp_.clear();
        if (!BG->setPicture(path))
            return false;  // the background already fell back to its gradient
        pictureStamp_ = stamp;
    }
    BG->setShowImage(true);
    return true;
}

void Tfrmmain::showGradient(ColorValue start, ColorValue stop) {
    BG->setShowImage(false);
    BG->setShowGradient(true);
    setGradientColours(start, stop);
}

void Tfrmmain::setGradientColours(ColorValue start, ColorValue stop) {
    BG->setGradientColorStart(ColorFromValue(start));
    BG->setGradientColorStop(ColorFromValue(stop));
    BG->setProperty("startValue", start);
}

ColorValue Tfrmmain::gradientStart() const {
    const QVariant v = BG->property("startValue");
    return v.isValid() ? v.toInt() : ValueFromColor(BG->gradientColorStart());
}

void Tfrmmain::setGradientDirection(looks::GradientDirection direction) {
    BG->setColorStyle(static_cast<int>(direction));
}

void Tfrmmain::setImageStyle(looks::ImageStyle style) {
    BG->setImageStyle(static_cast<int>(style));
}

void Tfrmmain::startFlashTimer() {
    if (!Timer2.isActive())
        Timer2.start();
}

void Tfrmmain::stopFlashTimer() {
    Timer2.stop();
}

// ---- HotkeyHost

void Tfrmmain::clickStart() {
    action(layout::MenuId::N_start)->trigger();
}
void Tfrmmain::clickPause() {
    action(layout::MenuId::N_pause)->trigger();
}
void Tfrmmain::clickStop() {
    action(layout::MenuId::N_stop)->trigger();
}

void Tfrmmain::Action_focusExecute() {
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void Tfrmmain::Action_hideExecute() {
    setVisible(!isVisible());
}

void Tfrmmain::setHotkeyShortcut(HotkeyAction which, const QKeySequence& shortcut, HotkeyScope scope) {
    QAction* a = nullptr;
    switch (which) {
        case HotkeyAction::Start:
            a = action(layout::MenuId::N_start);
            break;
        case HotkeyAction::Pause:
            a = action(layout::MenuId::N_pause);
            break;
        case HotkeyAction::Stop:
            a = action(layout::MenuId::N_stop);
            break;
        case HotkeyAction::Focus:
            a = Action_focus;
            break;
        case HotkeyAction::Hide:
            a = Action_hide;
            break;
    }
    if (!a)
        return;
    a->setShortcut(shortcut);
    if (scope == HotkeyScope::Window) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    } else {
        // Shown beside the menu item only: the system-wide grab does the work.
        a->setShortcutContext(Qt::WidgetShortcut);
        removeAction(a);
    }
}

// ---- HelpHost and SoundHost

void Tfrmmain::showWarning(const QString& text) {
    MessageBox(QMessageBox::Warning, layout::text::Shown(layout::text::kMessageCaption), text);
}

bool Tfrmmain::askYesNo(const QString& text) {
    return MessageBox(QMessageBox::Question, layout::text::Shown(layout::text::kMessageCaption), text,
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No, true) == QMessageBox::Yes;
}

bool Tfrmmain::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

void Tfrmmain::showWriteError(const QString& text) {
    MessageBox(QMessageBox::Critical, layout::text::Shown(layout::text::kProgramTitle), text);
}

QMessageBox::StandardButton Tfrmmain::MessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton preselected, bool onTop) {
    if (messageHook_)
        return messageHook_(icon, caption, text);
    if (DefaultMessageHook())
        return DefaultMessageHook()(icon, caption, text);
    // Over the settings dialog while it is open, not behind it.
    QWidget* parent = QApplication::activeModalWidget();
    QMessageBox box(icon, caption, text, buttons, parent ? parent : this);
    if (preselected != QMessageBox::NoButton)
        box.setDefaultButton(preselected);
    if (onTop)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

Tfrmmain::MessageHook& Tfrmmain::DefaultMessageHook() {
    static MessageHook hook;
    return hook;
}
