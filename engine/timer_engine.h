#pragma once
// The timing engine: the session, the stage table and the operations of the main window's timer.
// It owns the tick (Timer1); everything it changes on screen, in sound, speech, log or presentation goes
// out through TimerHost, from inside its operations or the tick. The window forwards its named handlers
// here one to one and refuses closing while BlocksClose() holds.
#include <optional>

#include "engine/clock.h"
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
};
