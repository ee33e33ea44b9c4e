#pragma once
// Running the room from the full edition's window: counting down to a time of day, the schedule line (ahead of
// or behind the schedule), the attention flash and the blackout. The menu, the hotkeys, the remote API, OSC and
// `--action` all come here, so each is checked, done and logged one way.
#include <QObject>
#include <QString>
#include <QTime>
#include <QTimer>
#include <optional>

#include "engine/schedule_offset.h"

class Tfrmmain;

class RoomControls : public QObject {
    Q_OBJECT
  public:
    static constexpr int kFlashHalfPeriodMs = 250;  // 2 Hz
    static constexpr int kFlashHalves = 20;         // 5 s

    explicit RoomControls(Tfrmmain& window);

    // "倒计时到…": asks for the time; a refusal is told in a message box.
    void N_counttoClick();
    bool CanCountDownTo(QString* refusal = nullptr) const;
    // Switches the run to end at `at` on the wall (the engine logs it); false with the reason, nothing changed.
    bool CountDownTo(QTime at, QString* refusal = nullptr);
    std::optional<QTime> endsAt() const;

    // "闪烁提醒": the face inverts its colours at 2 Hz for 5 s; asked again while it flashes, it starts over.
    void Flash();
    bool flashing() const { return flashHalves_ > 0; }
    // One half period of the flash (the timer's timeout).
    void FlashStep();

    // "黑屏": plain black until turned off; the count goes on.
    void SetBlackout(bool on);
    void N_blackoutClick();
    bool blackout() const;

    // The schedule line, with [Schedule] as last loaded; none while it is off.
    std::optional<ScheduleOffset> schedule() const;
    // The engine showed something: the schedule line follows.
    void Shown();
    // A settings load's step, after the label fonts: [Schedule] as loaded.
    void ApplySettingsStep();
    // The line's own colour, shown while on time and kept in its font (behind and ahead paint over it).
    int ownColour() const { return ownColour_; }
    void setOwnColour(int colour);

  private:
    // Shown, and the remote view and OSC told.
    void Changed();
    void Log(const QString& line);

    Tfrmmain& window_;
    QTimer flashTimer_;
    int flashHalves_ = 0;   // half periods still to show
    QTimer scheduleTimer_;  // time passes while the timer is ready or paused
    int ownColour_ = 0;     // the line's font colour, shown while on time
};
