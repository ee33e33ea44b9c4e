// The host interfaces of the lite window: what the lite engine, the phase looks and the sounds call back.
#include <QAction>
#include <QFileInfo>
#include <QPushButton>

#include "display/aa_label.h"
#include "display/balloon_hint.h"
#include "display/gradient_background.h"
#include "lite/lite_sounds.h"
#include "lite/lite_window.h"
#include "settings/settings_file.h"

using layout::MenuId;

// ---- LiteHost

void LiteMainWindow::ShowTimeText(const QString& text) {
    lbl->setText(text);
    // The time-only window is exactly as large as its digits.
    if (showMode_ == layout::kTimeOnly)
        resize(lbl->size());
}

void LiteMainWindow::CenterLabel(AALabel* label) {
    const bool transparent = label->effectTransparent();
    label->setEffectTransparent(false);
    label->move(layout::CentredLeft(width(), label->width()), label->y());
    label->setEffectTransparent(transparent);
}

void LiteMainWindow::ShowNote(const QString& text) {
    lblnote->setText(text);
}

void LiteMainWindow::SetCommands(const CommandState& s) {
    struct Row {
        bool enabled;
        std::initializer_list<MenuId> actions;
        std::initializer_list<QPushButton*> buttons;
    };
    const Row rows[] = {
        {s.start, {MenuId::N_start}, {cmdstart}},
        {s.stop, {MenuId::N_stop}, {cmdstop}},
        {s.pause, {MenuId::N_pause}, {cmdpause}},
        {s.settings, {MenuId::N_set}, {cmdset}},
        {s.leave, {MenuId::N_quit, MenuId::N_about, MenuId::N_Help}, {cmdquit}},
        {s.adjust, {MenuId::N_adjust}, {}},
    };
    for (const Row& r : rows) {
        for (MenuId id : r.actions)
            action(id)->setEnabled(r.enabled);
        for (QPushButton* b : r.buttons)
            b->setEnabled(r.enabled);
    }
    if (!s.startCaption.isEmpty()) {
        action(MenuId::N_start)->setText(s.startCaption);
        cmdstart->setText(s.startCaption);
    }
    if (!s.pauseCaption.isEmpty()) {
        action(MenuId::N_pause)->setText(s.pauseCaption);
        cmdpause->setText(s.pauseCaption);
    }
}

void LiteMainWindow::FocusCommand(bool stop) {
    QPushButton* b = stop ? cmdstop : cmdstart;
    if (b->isVisible() && b->isEnabled())
        b->setFocus();
}

void LiteMainWindow::LeaveLayoutAdjust() {
    if (adjust_.on())
        N_adjustClick();
}

void LiteMainWindow::ShowPhase(QChar phase, QChar previous) {
    // The engine sets the lite notes itself; only the look and the flash come from the looks library.
    looks_->ApplyPhaseLooks(phase);
    looks_->StartPhaseFlash(phase, previous);
}

void LiteMainWindow::PhaseSound(QChar phase) {
    sounds_->PhaseSound(phase);
}

void LiteMainWindow::PlayStartSound(const QString& file) {
    sounds_->PlayStartSound(file);
}

// ---- looks::PhaseLookHost

void LiteMainWindow::repaintButtons() {
    for (QPushButton* b : buttons_)
        b->update();
}

void LiteMainWindow::setDigitColour(ColorValue colour) {
    lbl->setFontColor(colour);
}

int LiteMainWindow::timeTextWidth(const QString& text) {
    const QString old = lbl->text();
    const bool transparent = lbl->effectTransparent();
    lbl->setEffectTransparent(false);
    lbl->setText(text);
    const int w = lbl->width();
    lbl->setText(old);
    lbl->setEffectTransparent(transparent);
    return w;
}

void LiteMainWindow::showBalloon(const QString& header, const QString& text, int timeoutMs) {
    QString shown = text;
    shown.remove(u'\r');
    balloon_->showAt(lbl, header, shown, timeoutMs);
}

bool LiteMainWindow::showPicture(const QString& path) {
    // A phase showing the picture already loaded reuses it.
    const QFileInfo info(path);
    const QString stamp =
        path + u'|' + QString::number(info.size()) + u'|' + QString::number(info.lastModified().toMSecsSinceEpoch());
    if (stamp != pictureStamp_ || !BG->hasPicture()) {
        pictureStamp_.clear();
        if (!BG->setPicture(path))
            return false;
        pictureStamp_ = stamp;
    }
    BG->setShowImage(true);
    return true;
}

// The lite background of a phase is one colour ([BK] BKC<phase>) at both ends of the gradient.
void LiteMainWindow::showGradient(ColorValue start, ColorValue /*stop*/) {
    BG->setShowImage(false);
    BG->setShowGradient(true);
    setGradientColours(start, start);
}

// The flash alternates the pairs it read, as in the full edition.
void LiteMainWindow::setGradientColours(ColorValue start, ColorValue stop) {
    BG->setGradientColorStart(ColorFromValue(start));
    BG->setGradientColorStop(ColorFromValue(stop));
    BG->setProperty("startValue", start);
}

ColorValue LiteMainWindow::gradientStart() const {
    const QVariant v = BG->property("startValue");
    return v.isValid() ? v.toInt() : ValueFromColor(BG->gradientColorStart());
}

void LiteMainWindow::setGradientDirection(looks::GradientDirection direction) {
    BG->setColorStyle(static_cast<int>(direction));
}

void LiteMainWindow::setImageStyle(looks::ImageStyle style) {
    BG->setImageStyle(static_cast<int>(style));
}

void LiteMainWindow::startFlashTimer() {
    if (!Timer2.isActive())
        Timer2.start();
}
