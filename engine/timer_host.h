#pragma once
// What the timing engine needs from the window and from the subsystems that dress a phase (looks,
// sounds, speech, presentation link, log). The main window implements it; every call arrives on the GUI
// thread from inside an engine operation. A subsystem that is not there yet leaves its call empty: the
// engine never depends on a result except where a method returns one.
#include <QChar>
#include <QString>

#include "engine/command_texts.h"
#include "engine/stage_table.h"
#include "settings/timing_codes.h"

// Enabled state and captions of the controls, as one value per session state. The window maps it:
// start -> N_start, cmdstart; stop -> N_stop, cmdstop; pause -> N_pause, cmdpause; reset -> N_reset;
// settings -> N_set, cmdset; leave -> N_quit, cmdquit, N_about, N_Help; adjust -> N_adjust, N_smart.
struct CommandState {
    bool start = true;
    bool stop = false;
    bool pause = false;
    bool reset = false;
    bool settings = true;
    bool leave = true;
    bool adjust = true;
    QString startCaption;  // "开始" or "清零"
    QString pauseCaption;  // "暂停" or "继续"
    bool operator==(const CommandState&) const = default;
};

// The controls of a session that is ready, timing (running or paused) or stopped. resetItem: the edition has
// the reset item "复位" (enabled while timing).
inline CommandState CommandsFor(bool ready, bool stopped, bool paused, bool resetItem) {
    const bool timing = !ready && !stopped;
    CommandState c;
    c.start = !timing;
    c.stop = timing;
    c.pause = timing;
    c.reset = resetItem && timing;
    c.settings = ready;
    c.leave = !timing;
    c.adjust = !timing;
    c.startCaption = command_text::Shown(stopped ? command_text::kClear : command_text::kStart);
    c.pauseCaption = command_text::Shown(paused ? command_text::kContinue : command_text::kPause);
    return c;
}

// Which close-countdown step of the presentation link a counted second runs.
enum class CountdownKind { CountUp, CountDownBeforeZero, CountDownOvertime };

class TimerHost {
  public:
    virtual ~TimerHost() = default;

    // The composed time text for the time label `lbl`.
    virtual void ShowTimeText(const QString& text) = 0;
    // Centre the time label horizontally. onlyIfWidthChanged: do it only when the label's width differs
    // from the width remembered at the last centring (and remember the new one).
    virtual void CentreTimeLabel(bool onlyIfWidthChanged) = 0;
    virtual bool IsMinimised() const = 0;
    virtual void SetApplicationTitle(const QString& title) = 0;

    // The note label `lblnote` ("" clears it) and the stage-name label `lblGroup`.
    virtual void ShowNote(const QString& text) = 0;
    virtual void ShowStageName(const QString& name) = 0;

    // Enabled state and captions of the buttons and menu items (see CommandState).
    virtual void SetCommands(const CommandState& state) = 0;
    // Give the keyboard focus to cmdstop (stop = true) or cmdstart, if it is visible and enabled.
    virtual void FocusCommand(bool stop) = 0;
    // The nine items of the stage menu, at every settings load.
    virtual void ShowStageMenu(const StageMenu& menu) = 0;
    // Mark the stage's item (1..9) as the stage menu's default item.
    virtual void MarkStageDefault(int stage) = 0;
    // Switch layout adjustment off as its menu item does, if it is on.
    virtual void LeaveLayoutAdjust() = 0;
    // After Clear: move the marquee to its next message if it is visible and [Marquee] AutoNext is on.
    virtual void AdvanceMarqueeAfterClear() = 0;

    // Looks of a phase entered: look and flash (not for "0"), then its note outside time-only mode. The
    // engine has played the phase's sound just before and runs the overtime stop after.
    virtual void ShowPhase(QChar phase, QChar previous) = 0;
    // The looks of a phase (used with "0" by Clear and Reset).
    virtual void ApplyPhaseLooks(QChar phase) = 0;

    // Sounds. The sound side owns UseSoundFile and every choice between a custom file and speech;
    // t is the session as it stands.
    // Entering phase t.phase: UseSoundFile from that phase's mode key, then the phase's sound.
    virtual void PhaseSound(const TimingValues& t) = 0;
    // Every further second of the final seconds, with UseSoundFile as it stands.
    virtual void FinalSecondSound(const TimingValues& t) = 0;
    // Pause and Continue; true when the sound was spoken (the operation is logged then).
    virtual bool PauseSound(const TimingValues& t) = 0;
    virtual bool ContinueSound(const TimingValues& t) = 0;
    // Stop, with the counters and phase code as they stand before the summary is shown.
    virtual void StopSound(const TimingValues& t, OvertimeAction action) = 0;

    // Presentation link: the close-countdown step, once per counted second (the session holds the
    // counters after the count), and the time-up step.
    virtual void PresentationCountdownStep(CountdownKind kind) = 0;
    virtual void PresentationTimeUp() = 0;

    // One operation-log message; the host prefixes date and time. Called only when the log is on.
    virtual void Log(const QString& message) = 0;
    // A plain message box (caption "提示").
    virtual void ShowMessage(const QString& text) = 0;
};
