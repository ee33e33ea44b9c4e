#pragma once
// The timing engine: the session, the stage table and the operations of the main window's timer.
// It owns the tick (Timer1); everything it changes on screen, in sound, speech, log or presentation goes
// out through TimerHost, from inside its operations or the tick. The window forwards its named handlers
// here one to one and refuses closing while BlocksClose() holds.
#include <QTime>
#include <optional>
#include <vector>

#include "engine/clock.h"
#include "engine/schedule_offset.h"
#include "engine/stage_table.h"
#include "engine/tick_driver.h"
#include "engine/timer_host.h"
#include "engine/timer_session.h"
#include "settings/timing_codes.h"

class SettingsFile;

class TimerEngine {
  public:
    enum class State { Ready, Running, Paused, Stopped };

    TimerEngine(SettingsFile& settings, TimerHost& host, const Clock& clock);

    // Loads the programme from js.ini, ApplySettings' whole timing step: the session's switches, the
    // stage menu, stage 1 in phase "0" on the display, and the tick (the system-time clock runs at once;
    // a counting mode leaves a ready timer's tick off). The controls start as Commands() says.
    void LoadProgramme();

    // Operations.
    void Timer1Timer();          // one 500 ms tick (1000 ms in system-time mode)
    void Action_startExecute();  // Start, or Clear after a Stop
    void Action_pauseExecute();  // Pause or Continue
    void Action_stopExecute();
    void N_resetClick() { ResetTiming(); }
    void ResetTiming();
    void SelectStage(int stage);  // g_1Execute..g_9Execute with the action's tag
    // Moves the time of the run that is counting or paused: seconds > 0 gives the speaker that much more
    // time (the time left grows, the elapsed time goes back), seconds < 0 takes it away. The phase follows
    // the new time both ways: forward it is entered with its sound (overtime with its action), back it
    // shows its looks silently, and a phase passed before stays silent when the tick reaches it again.
    // Counting down, the time left may grow above the standard time; taking away more than is left puts
    // the run into overtime by the excess (overtime action none) or at 00:00 (the other actions). Counting
    // up, the elapsed time stops at 00:00. Stop's time used counts the time given. Logged when the log is
    // on ("调整时间: +01:00"). False, with a short reason, when the timer is ready, stopped or shows the
    // system time, or when the amount is 0 or beyond kMaxTimeAdjust.
    bool AdjustTime(int seconds, QString* refusal = nullptr);
    // Whether AdjustTime would accept an amount in the present state (the menu's enabled state).
    bool CanAdjustTime(QString* refusal = nullptr) const;
    static constexpr int kMaxTimeAdjust = 1000 * 60;

    // Count down to a time of day ("this session ends at 16:30"). The current run becomes a count-down whose
    // end is the next time the wall clock shows `at` (wall_time.h: today, or tomorrow for a time after
    // midnight): its standard time becomes the seconds from now to then, and it goes on as a stage of that
    // length begun now: the stage's alarms that fall before the new end, its final seconds, the overtime
    // action, the sounds and the log as usual. Logged "倒计时到 16:30". Changes the run only, never js.ini.
    //  - ready: starts at once, as Start does (start sound, "开始计时,标准时间：47:00");
    //  - stopped: clears, then starts as from ready;
    //  - running: counts on toward the new end without the start sound; the looks go back to "0" silently
    //    and the phases of the new length sound again as they come;
    //  - paused: the same, and continues at once (with the continue sound), since the end is on the wall;
    //  - count-up mode: the run counts down; the mode comes back when the run ends.
    // Such a run keeps to the wall clock, not to the ticks: at every tick the time left is the time to the
    // end, so when the clock is set (a time server, a daylight-saving change) the count follows at the next
    // tick, a few seconds counted one by one and larger steps moved as AdjustTime moves them, and it still
    // reaches 00:00 when the wall shows the end. Pause freezes the display but not the end: Continue picks up
    // the wall's time left. AdjustTime moves the end by its amount. The run ends on Stop (the summary counts
    // from the switch), Reset, another stage chosen, an overtime action reset or next stage (the stage's own
    // time applies again) and on a settings load. False, with a short reason and nothing changed, in the
    // system-time mode, for an invalid time, a time already past or one more than 24 hours away.
    bool CountDownTo(QTime at, QString* refusal = nullptr);
    // Whether CountDownTo can be asked in the present state (the menu's enabled state).
    bool CanCountDownTo(QString* refusal = nullptr) const;
    // The wall-clock time a count-down-to run ends at; none for ordinary runs.
    std::optional<QTime> EndsAt() const;

    // Ahead of or behind the schedule (schedule_offset.h), with [Schedule] as last loaded: none while
    // ShowOffset is off, in the system-time mode, or before the planned start is known ([Schedule] Start
    // empty and no stage started today). Time passes while the timer is ready or paused, so a display asks
    // on its own rhythm, not only on the tick.
    std::optional<ScheduleOffset> Schedule() const;
    std::optional<int> OffsetSeconds() const;
    // When the first stage of the day was started and which stages have run (fed by every Start).
    const ScheduleDay& scheduleDay() const { return day_; }

    void ApplyStage();
    void EnterOvertime();
    void ArmNextAlarm();
    void FormatCounters();
    void ShowTime();

    // The composed time text, as ShowTime shows it.
    QString TimeText() const;
    // The time without the blink of its separator, for programs that read it.
    QString SteadyTimeText() const;
    // Seconds until the standard time is used up, negative in overtime; none in the clock mode.
    std::optional<int> RemainingSeconds() const;
    // The session as it stands, for the sounds (also the announce action's values).
    TimingValues Timing() const;

    State state() const { return state_; }
    bool TickEnabled() const { return tick_.isActive(); }
    // Closing is refused while this holds ("请先停止计时！").
    bool BlocksClose() const { return tick_.isActive() && session_.TimerMode != TimerMode::SystemTime; }
    CommandState Commands() const;

    TimerSession& session() { return session_; }
    const TimerSession& session() const { return session_; }
    StageTable& stages() { return stages_; }
    const StageTable& stages() const { return stages_; }
    TickDriver& tick() { return tick_; }

  private:
    // The run a CountDownTo set up: its end on the wall, and the mode to return to when it ends.
    struct CountTo {
        QDateTime end;
        ::TimerMode modeBefore = ::TimerMode::CountDown;
    };

    void CountOneSecond();
    void CountUpSecond();
    void CountDownSecond();
    void CountOvertimeSecond();
    void MakeStageOneCurrent();
    void ApplyTickSetting();
    void EnterPhase();
    void SetState(State state);
    void StartTick();
    QString Pad(int value, const QString& fill) const;
    QString StandardTimeText() const;
    int WallSecondsToCount();
    int ElapsedSeconds() const;
    void SetElapsed(int elapsed);
    // The current run, paused, continues in a newly chosen stage after `elapsed` seconds.
    void ContinueInStage(int elapsed);
    void MoveToPosition(int elapsed);
    void ApplyStageTimes(const StageRecord& stage);
    void FollowWallClock();
    void RestartRunAt(int length);
    void EndCountTo();
    int StageTimeLeft() const;

    SettingsFile& settings_;
    TimerHost& host_;
    const Clock& clock_;
    TimerSession session_;
    StageTable stages_;
    TickDriver tick_;
    State state_ = State::Ready;
    quint64 runGeneration_ = 0;            // changes when a tick's counting must not go on (stop, reset, restart)
    qint64 lastCountMonotonic_ = 0;        // monotonic reading at LastSecondStamp
    QString shownText_;                    // what the time label shows
    QChar shownPhase_ = phase::kStandard;  // the phase whose looks the run shows
    int reachedRank_ = -1;                 // the furthest phase of this run (PhaseRank)
    int quietThrough_ = -1;                // phases up to this rank were passed before time was given back
    int givenSeconds_ = 0;                 // time given (+) or taken (-) in this run, for Stop's time used
    std::optional<CountTo> countTo_;
    ScheduleDay day_;
    ScheduleSettings schedule_;
    std::vector<ProgrammeStage> programme_;
};
