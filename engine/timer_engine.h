#pragma once
// The timing engine: the session, the stage table and the operations of the main window's timer.
//
// How the window drives it:
//  - Construct one TimerEngine with the open SettingsFile, the window as TimerHost and a Clock
//    (SystemClock in the program). The engine owns the tick (Timer1, a TickDriver); the window never
//    starts or stops it itself.
//  - ApplySettings: LoadSettings(); take BuildStageMenu() and turn it into QActions/QMenu; ...;
//    MakeStageOneCurrent(); ...; ApplyTickSetting() as its tick step.
//  - Forward the named handlers one to one: Action_startExecute, Action_pauseExecute,
//    Action_stopExecute, N_resetClick, SelectStage(tag) for g_1..g_9.
//  - The controls start as Commands() says (the ready state); later changes arrive through SetCommands.
//  - FormCloseQuery refuses closing while BlocksClose() is true.
//  - Everything the engine changes on screen, sound, speech, log or presentation arrives through
//    TimerHost calls, from inside these operations or the tick.
#include "engine/clock.h"
#include "engine/stage_table.h"
#include "engine/tick_driver.h"
#include "engine/timer_host.h"
#include "engine/timer_session.h"

class SettingsFile;

class TimerEngine {
  public:
    enum class State { Ready, Running, Paused, Stopped };

    TimerEngine(SettingsFile& settings, TimerHost& host, const Clock& clock);

    // Steps of ApplySettings that belong here.
    void LoadSettings();               // the session's value table; PhaseCode "0"
    StageMenu BuildStageMenu() const;  // captions and enabled state of the nine stage items
    void MakeStageOneCurrent();        // CurrentStage "1", its menu item default, ApplyStage
    void ApplyTickSetting();           // system time: 1000 ms and running; else 500 ms, off unless timing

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

    State state() const { return state_; }
    bool TickEnabled() const { return tick_.isActive(); }
    // Closing is refused while this holds ("请先停止计时！").
    bool BlocksClose() const { return tick_.isActive() && session_.TimerMode != 2; }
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
    void EnterPhaseWith(const QString& soundModeKey);  // UseSoundFile from the key, then EnterPhase
    void SetState(State state);
    void StartTick();
    QString Pad(int value, const QString& fill) const;
    QString Note(const QString& key) const;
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
