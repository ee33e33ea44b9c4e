#include "app/room_controls.h"

#include <QAction>
#include <QCoreApplication>

#include "app/count_to_dialog.h"
#include "app/main.h"
#include "app/remote_link.h"
#include "display/aa_label.h"
#include "display/face/timer_face.h"
#include "display/layout/layout_texts.h"
#include "engine/wall_time.h"
#include "osc/osc_link.h"
#include "settings/color_value.h"

namespace {

// Behind in red, ahead in green; on time in the line's own colour.
const QColor kBehindColour(0xff, 0x40, 0x40);
const QColor kAheadColour(0x30, 0xd0, 0x50);

}  // namespace

RoomControls::RoomControls(Tfrmmain& window) : QObject(&window), window_(window) {
    flashTimer_.setInterval(kFlashHalfPeriodMs);
    connect(&flashTimer_, &QTimer::timeout, this, &RoomControls::FlashStep);
    scheduleTimer_.setInterval(1000);
    connect(&scheduleTimer_, &QTimer::timeout, this, &RoomControls::Changed);
}

void RoomControls::Log(const QString& line) {
    if (window_.engine().session().LogOn)
        window_.Log(line);
}

// ---- count down to a time of day

void RoomControls::N_counttoClick() {
    QString refusal;
    if (!CanCountDownTo(&refusal)) {
        window_.MessageBox(QMessageBox::Information, refusal);
        return;
    }
    const std::optional<QTime> current = endsAt();
    CountToDialog dialog(&window_, current ? TimeOfDayText(*current) : QString());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The box may have stood open across a state change: the engine judges again.
    if (!CountDownTo(dialog.time().value_or(QTime()), &refusal))
        window_.MessageBox(QMessageBox::Information, refusal);
}

bool RoomControls::CanCountDownTo(QString* refusal) const {
    return window_.engine().CanCountDownTo(refusal);
}

bool RoomControls::CountDownTo(QTime at, QString* refusal) {
    if (!window_.engine().CountDownTo(at, refusal))
        return false;
    Changed();
    return true;
}

std::optional<QTime> RoomControls::endsAt() const {
    return window_.engine().EndsAt();
}

// ---- flash and blackout

void RoomControls::Flash() {
    Log(QStringLiteral("闪烁提醒"));
    flashHalves_ = kFlashHalves;
    flashTimer_.start();
    window_.face().setInverted(true);
    Changed();
}

void RoomControls::FlashStep() {
    if (flashHalves_ > 0)
        --flashHalves_;
    if (flashHalves_ == 0)
        flashTimer_.stop();
    // Halves counted down from an even number: the odd ones show the face as it is.
    window_.face().setInverted(flashHalves_ > 0 && flashHalves_ % 2 == 0);
    Changed();
}

void RoomControls::SetBlackout(bool on) {
    if (QAction* item = window_.action(layout::MenuId::N_blackout))
        item->setChecked(on);
    if (on == blackout())
        return;
    Log(on ? QStringLiteral("黑屏") : QStringLiteral("取消黑屏"));
    window_.face().setBlackout(on);
    Changed();
}

void RoomControls::N_blackoutClick() {
    // The checkable item has ticked itself already.
    SetBlackout(!blackout());
}

bool RoomControls::blackout() const {
    return window_.face().blackout();
}

// ---- the schedule line

void RoomControls::setOwnColour(int colour) {
    ownColour_ = colour;
    Changed();
}

void RoomControls::ApplySettingsStep() {
    // The line's colour as its font says, before a look of the schedule paints over it.
    if (const AALabel* line = window_.face().label(layout::kSchedule))
        ownColour_ = line->fontColor();
    Changed();
}

std::optional<ScheduleOffset> RoomControls::schedule() const {
    return window_.engine().Schedule();
}

void RoomControls::Changed() {
    Shown();
    if (RemoteLink* remote = window_.remoteLink())
        remote->Changed();
    if (osc::OscLink* osc = window_.oscLink())
        osc->Changed();
}

void RoomControls::Shown() {
    const std::optional<ScheduleOffset> offset = schedule();
    if (offset && !scheduleTimer_.isActive())
        scheduleTimer_.start();
    else if (!offset)
        scheduleTimer_.stop();
    TimerFace& face = window_.face();
    if (!offset) {
        face.ShowSchedule(QString(), 0);
    } else {
        ColorValue colour = ownColour_;
        if (offset->look == ScheduleLook::Behind)
            colour = ValueFromColor(kBehindColour);
        else if (offset->look == ScheduleLook::Ahead)
            colour = ValueFromColor(kAheadColour);
        face.ShowSchedule(offset->Text(), colour);
    }
}
