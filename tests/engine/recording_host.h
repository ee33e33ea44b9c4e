#pragma once
// A TimerHost that records what the engine asked of the window, for tests to inspect.
#include <QStringList>
#include <ostream>

#include "engine/timer_host.h"
#include "engine/timer_session.h"

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class RecordingHost : public TimerHost {
  public:
    // Every call in order, e.g. "phase sound 1", "phase 1 from 0", "note 实际用时".
    QStringList calls;
    QStringList times;  // every time text shown
    QString phases;     // every phase entered, in order (ShowPhase)
    QString note;
    QString stageName;
    QString title;
    QStringList logs;
    QStringList messages;
    QStringList speech;
    QString sounds;             // final seconds "6", pause "8", continue "9" and stop "5" asked for
    bool spokenPauses = false;  // what the sound side answers: pause and continue were spoken
    StageMenu stageMenu;
    TimingValues lastSound;  // the values of the last sound asked for
    CommandState commands;
    int defaultStage = 0;
    int presentationSteps = 0;
    int timeUps = 0;
    bool minimised = false;

    QString time() const { return times.isEmpty() ? QString() : times.last(); }
    // The distinct time texts in order (the separator blank counts as ':').
    QStringList shownSeconds() const {
        QStringList out;
        for (QString t : times) {
            t.replace(u' ', u':');
            if (out.isEmpty() || out.last() != t)
                out << t;
        }
        return out;
    }

    void ShowTimeText(const QString& text) override { times << text; }
    void CentreTimeLabel(bool onlyIfWidthChanged) override {
        calls << QStringLiteral("centre %1").arg(onlyIfWidthChanged);
    }
    bool IsMinimised() const override { return minimised; }
    void SetApplicationTitle(const QString& text) override { title = text; }
    void ShowNote(const QString& text) override {
        note = text;
        calls << QStringLiteral("note ") + text;
    }
    void ShowStageName(const QString& name) override { stageName = name; }
    void SetCommands(const CommandState& state) override { commands = state; }
    void FocusCommand(bool stop) override {
        calls << (stop ? QStringLiteral("focus stop") : QStringLiteral("focus start"));
    }
    void ShowStageMenu(const StageMenu& menu) override { stageMenu = menu; }
    void MarkStageDefault(int stage) override { defaultStage = stage; }
    void LeaveLayoutAdjust() override { calls << QStringLiteral("leave adjust"); }
    void AdvanceMarqueeAfterClear() override { calls << QStringLiteral("marquee next"); }
    void ShowPhase(QChar phase, QChar previous) override {
        phases += phase;
        calls << QStringLiteral("phase %1 from %2").arg(phase).arg(previous);
    }
    void ApplyPhaseLooks(QChar phase) override { calls << QStringLiteral("looks ") + phase; }
    void PhaseSound(const TimingValues& t) override {
        lastSound = t;
        calls << QStringLiteral("phase sound ") + t.phase;
    }
    void FinalSecondSound(const TimingValues& t) override { Sound(phase::kFinalSeconds, t); }
    bool PauseSound(const TimingValues& t) override { return PauseOrContinue(phase::kPause, u"pause"_qs, t); }
    bool ContinueSound(const TimingValues& t) override { return PauseOrContinue(phase::kContinue, u"continue"_qs, t); }
    void StopSound(const TimingValues& t, OvertimeAction action) override {
        Sound(phase::kStop, t);
        calls << QStringLiteral("stop sound in %1, action %2").arg(t.phase).arg(static_cast<int>(action));
    }
    void PresentationCountdownStep(CountdownKind) override { ++presentationSteps; }
    void PresentationTimeUp() override { ++timeUps; }
    void Log(const QString& message) override { logs << message; }
    void ShowMessage(const QString& text) override { messages << text; }

  private:
    void Sound(QChar code, const TimingValues& t) {
        sounds += code;
        lastSound = t;
    }
    bool PauseOrContinue(QChar code, const QString& words, const TimingValues& t) {
        lastSound = t;
        if (spokenPauses)
            speech << words;
        else
            sounds += code;
        return spokenPauses;
    }
};
