// The host interfaces the subsystems call back through.
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "app/main.h"
#include "display/aa_label.h"
#include "display/balloon_hint.h"
#include "display/gradient_background.h"
#include "settings/settings_file.h"
#include "sound/event_sounds.h"
#include "sound/media_player.h"
#include "sound/sentences.h"
#include "sound/timing_values.h"
#include "sound/voice_output.h"

// ---- TimerHost

void Tfrmmain::ShowTimeText(const QString& text) {
    lbl->setText(text);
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
    const bool transparent = lbl->effectTransparent();
    lbl->setEffectTransparent(false);
    lbl->move((width() - lbl->width()) / 2, lbl->y());
    lbl->setEffectTransparent(transparent);
}

bool Tfrmmain::IsMinimised() const {
    return isMinimized();
}

void Tfrmmain::SetApplicationTitle(const QString& title) {
    setWindowTitle(title);
    QApplication::setApplicationDisplayName(title);
}

void Tfrmmain::ShowNote(const QString& text) {
    lblnote->setText(text);
}

void Tfrmmain::ShowStageName(const QString& name) {
    lblGroup->setText(name);
}

void Tfrmmain::SetCommands(const CommandState& s) {
    struct Row {
        bool enabled;
        std::initializer_list<const char*> actions;
        std::initializer_list<QPushButton*> buttons;
    };
    const Row rows[] = {
        {s.start, {"N_start"}, {cmdstart}},
        {s.stop, {"N_stop"}, {cmdstop}},
        {s.pause, {"N_pause"}, {cmdpause}},
        {s.reset, {"N_reset"}, {}},
        // The settings dialog is not in this build: its button stays off.
        {false, {"N_set"}, {cmdset}},
        {s.leave, {"N_quit", "N_about", "N_Help"}, {cmdquit}},
        {s.adjust, {"N_adjust", "N_smart"}, {}},
    };
    for (const Row& r : rows) {
        for (const char* name : r.actions)
            if (QAction* a = action(QString::fromLatin1(name)))
                a->setEnabled(r.enabled);
        for (QPushButton* b : r.buttons)
            b->setEnabled(r.enabled);
    }
    if (!s.startCaption.isEmpty()) {
        action(QStringLiteral("N_start"))->setText(s.startCaption);
        cmdstart->setText(s.startCaption);
    }
    if (!s.pauseCaption.isEmpty()) {
        action(QStringLiteral("N_pause"))->setText(s.pauseCaption);
        cmdpause->setText(s.pauseCaption);
    }
}

void Tfrmmain::FocusCommand(bool stop) {
    QPushButton* b = stop ? cmdstop : cmdstart;
    if (b->isVisible() && b->isEnabled())
        b->setFocus();
}

void Tfrmmain::MarkStageDefault(int stage) {
    if (stage >= 1 && stage <= kStageCount)
        N_group->setDefaultAction(stageActions_[stage - 1]);
}

void Tfrmmain::LeaveLayoutAdjust() {
    if (adjust_.on())
        N_adjustClick();
}

void Tfrmmain::EnterPhase(QChar, bool useSoundFile) {
    sounds_->setUseSoundFile(useSoundFile);
    looks_->EnterPhase();
}

void Tfrmmain::ApplyPhaseLooks(QChar) {
    looks_->ApplyPhaseLooks();
}

void Tfrmmain::PlayPhaseSound(QChar phase, bool useSoundFile) {
    sounds_->setUseSoundFile(useSoundFile);
    TimingValues t = Timing();
    t.phase = phase;
    sounds_->PlayPhaseSound(t);
}

void Tfrmmain::QueueSpeech(const QString& words) {
    voice_->QueueSpeech(words);
}

void Tfrmmain::QueueStopSentence(const TimerSession& session) {
    voice_->QueueSpeech(sentences::Stop(Timing(), session.EndShowDetail));
}

void Tfrmmain::StopMediaIfPlaying() {
    if (player_->mode() == PlaylistPlayer::Mode::Playing)
        player_->stop();
}

void Tfrmmain::Log(const QString& message) {
    log_.LogLine(message);
}

void Tfrmmain::ShowMessage(const QString& text) {
    MessageBox(QMessageBox::NoIcon, QStringLiteral("提示"), text);
}

// ---- looks::PhaseLookHost

QChar Tfrmmain::phaseCode() const {
    return engine_->session().PhaseCode;
}
QChar Tfrmmain::previousPhase() const {
    return engine_->session().PreviousPhase;
}
int Tfrmmain::overTimeMode() const {
    return engine_->session().OverTimeMode;
}
void Tfrmmain::playPhaseSound() {
    sounds_->PlayPhaseSound(Timing());
}
// The engine runs the overtime stop itself right after the phase entry.
void Tfrmmain::stopTiming() {}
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

bool Tfrmmain::timeLabelShowsHints() const {
    return lbl->property("showHint").toBool();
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
    action(QStringLiteral("N_start"))->trigger();
}
void Tfrmmain::clickPause() {
    action(QStringLiteral("N_pause"))->trigger();
}
void Tfrmmain::clickStop() {
    action(QStringLiteral("N_stop"))->trigger();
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

void Tfrmmain::setHotkeyShortcut(HotkeyAction which, const QKeySequence& shortcut) {
    // Shown beside the menu item only: the system-wide grab does the work, a window shortcut would
    // fire the command twice.
    QAction* a = nullptr;
    switch (which) {
        case HotkeyAction::Start:
            a = action(QStringLiteral("N_start"));
            break;
        case HotkeyAction::Pause:
            a = action(QStringLiteral("N_pause"));
            break;
        case HotkeyAction::Stop:
            a = action(QStringLiteral("N_stop"));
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
    a->setShortcutContext(Qt::WidgetShortcut);
}

// ---- HelpHost and SoundHost

void Tfrmmain::showWarning(const QString& text) {
    MessageBox(QMessageBox::Warning, QStringLiteral("提示"), text);
}

bool Tfrmmain::askYesNo(const QString& text) {
    return MessageBox(QMessageBox::Question, QStringLiteral("提示"), text, QMessageBox::Yes | QMessageBox::No,
                      QMessageBox::No, true) == QMessageBox::Yes;
}

bool Tfrmmain::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

void Tfrmmain::showWriteError(const QString& text) {
    MessageBox(QMessageBox::Critical, QStringLiteral("Tickora"), text);
}

QMessageBox::StandardButton Tfrmmain::MessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton preselected, bool onTop) {
    if (messageHook_)
        return messageHook_(icon, caption, text);
    if (DefaultMessageHook())
        return DefaultMessageHook()(icon, caption, text);
    QMessageBox box(icon, caption, text, buttons, this);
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
