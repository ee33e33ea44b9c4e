#pragma once
// The lite edition's timing engine: one stage with one alarm, the final seconds and time up, counting up or
// down. It owns the tick (Timer1, 500 ms: the separator flashes for half a second, a second is counted on every
// second tick); everything it changes on screen or in sound goes out through LiteHost. The lite window forwards
// its named handlers here one to one and refuses closing while BlocksClose() holds.
#include "engine/clock.h"
#include "engine/tick_driver.h"
#include "lite/lite_host.h"
#include "lite/lite_session.h"

class SettingsFile;

namespace lite_text {
inline constexpr const char* kProgramTitle = QT_TRANSLATE_NOOP("Tickora", "Tickora精简版");
}

class LiteEngine {
  public:
    enum class State { Ready, Running, Paused, Stopped };

    LiteEngine(SettingsFile& settings, LiteHost& host, const Clock& clock);

    // The timing part of the lite settings load: the session's values, phase "0", the ready display and its
    // centring; the tick stays off. Run at start-up and after the settings dialog (never while timing).
    void LoadSettings();

    void Timer1Timer();          // one 500 ms tick
    void Action_startExecute();  // Start, or Clear after a Stop
    void Action_pauseExecute();  // Pause or Continue
    void Action_stopExecute();

    // The composed time text, as ShowTime shows it.
    QString TimeText() const;
    void ShowTime();

    State state() const { return state_; }
    bool TickEnabled() const { return tick_.isActive(); }
    // Closing is refused while this holds ("请先停止计时！").
    bool BlocksClose() const { return tick_.isActive(); }
    CommandState Commands() const;

    LiteSession& session() { return session_; }
    const LiteSession& session() const { return session_; }
    TickDriver& tick() { return tick_; }

  private:
    void CountUpSecond();
    void CountDownSecond();
    void CountOvertimeSecond();
    void EnterPhase();
    void TimeUp();
    void ArmAlarm();
    void PlayStartSound();
    void FormatCounters();
    void SetState(State state);

    SettingsFile& settings_;
    LiteHost& host_;
    TickDriver tick_;
    LiteSession session_;
    State state_ = State::Ready;
    qsizetype centredLength_ = -1;  // characters of the time text at the last centring
};
