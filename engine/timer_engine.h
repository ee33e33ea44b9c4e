#pragma once
// The timing engine: the session, the stage table and the operations of the main window's timer.
// It owns the tick (Timer1); everything it changes on screen, in sound, speech, log or presentation goes
// out through TimerHost, from inside its operations or the tick. The window forwards its named handlers
// here one to one and refuses closing while BlocksClose() holds.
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

    void ApplyStage();
    void EnterOvertime();
    void ArmNextAlarm();
    void FormatCounters();
    void ShowTime();

    // The composed time text, as ShowTime shows it.
    QString TimeText() const;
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

    SettingsFile& settings_;
    TimerHost& host_;
    const Clock& clock_;
    TimerSession session_;
    StageTable stages_;
    TickDriver tick_;
    State state_ = State::Ready;
    quint64 runGeneration_ = 0;      // changes when a tick's counting must not go on (stop, reset, restart)
    qint64 lastCountMonotonic_ = 0;  // monotonic reading at LastSecondStamp
    QString shownText_;              // what the time label shows
};
