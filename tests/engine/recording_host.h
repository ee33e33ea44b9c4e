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
    // Every call in order, e.g. "phase 1 file", "note 实际用时", "log 停止计时.".
    QStringList calls;
    QStringList times;  // every time text shown
    QString phases;     // every phase entered, in order
    QString note;
    QString stageName;
    QString title;
    QStringList logs;
    QStringList messages;
    QStringList speech;
    QString sounds;  // codes given to PlayPhaseSound
    CommandState commands;
    int defaultStage = 0;
    int presentationSteps = 0;
    int timeUps = 0;
    bool minimised = false;
    QString stopSentencePhase;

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
    void MarkStageDefault(int stage) override { defaultStage = stage; }
    void LeaveLayoutAdjust() override { calls << QStringLiteral("leave adjust"); }
    void AdvanceMarqueeAfterClear() override { calls << QStringLiteral("marquee next"); }
    void EnterPhase(QChar phase, bool useSoundFile) override {
        phases += phase;
        calls << QStringLiteral("phase %1 %2").arg(phase).arg(useSoundFile ? "file" : "spoken");
    }
    void ApplyPhaseLooks(QChar phase) override { calls << QStringLiteral("looks ") + phase; }
    void PlayPhaseSound(QChar phase, bool useSoundFile) override {
        sounds += phase;
        calls << QStringLiteral("sound %1 %2").arg(phase).arg(useSoundFile ? "file" : "spoken");
    }
    void QueueSpeech(const QString& words) override { speech << words; }
    void QueueStopSentence(const TimerSession& session) override {
        stopSentencePhase = session.PhaseCode;
        speech << QStringLiteral("<stop>");
    }
    void StopMediaIfPlaying() override { calls << QStringLiteral("stop media"); }
    void PresentationCountdownStep(CountdownKind) override { ++presentationSteps; }
    void PresentationTimeUp() override { ++timeUps; }
    void Log(const QString& message) override { logs << message; }
    void ShowMessage(const QString& text) override { messages << text; }
};
