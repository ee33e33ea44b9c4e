#pragma once
// A LiteHost that records what the lite engine asked of the window, for tests to inspect.
#include <QStringList>

#include "lite/lite_host.h"
#include "qstring_printer.h"

class LiteRecordingHost : public LiteHost {
  public:
    QStringList calls;    // in order: "start sound <file>", "sound 6", "phase 6 from 1", "note ...", "looks 0", ...
    QStringList times;    // every time text shown
    QStringList entered;  // every phase shown, as "<code>@<time on display>"
    QString sounds;       // every phase sound asked for
    QString note;
    QString title;
    QStringList messages;
    CommandState commands;
    int centrings = 0;
    bool minimised = false;

    QString time() const { return times.isEmpty() ? QString() : times.last(); }

    void ShowTimeText(const QString& text) override { times << text; }
    void CentreTimeLabel() override { ++centrings; }
    bool IsMinimised() const override { return minimised; }
    void SetApplicationTitle(const QString& text) override { title = text; }
    void ShowNote(const QString& text) override {
        note = text;
        calls << QStringLiteral("note ") + text;
    }
    void SetCommands(const CommandState& state) override { commands = state; }
    void FocusCommand(bool stop) override { calls << (stop ? u"focus stop"_qs : u"focus start"_qs); }
    void LeaveLayoutAdjust() override { calls << u"leave adjust"_qs; }
    void ShowPhase(QChar phase, QChar previous) override {
        entered << QStringLiteral("%1@%2").arg(phase).arg(time());
        calls << QStringLiteral("phase %1 from %2").arg(phase).arg(previous);
    }
    void ApplyPhaseLooks(QChar phase) override { calls << QStringLiteral("looks ") + phase; }
    void PhaseSound(QChar phase) override {
        sounds += phase;
        calls << QStringLiteral("sound ") + phase;
    }
    void PlayStartSound(const QString& file) override { calls << QStringLiteral("start sound ") + file; }
    void ShowMessage(const QString& text) override { messages << text; }
};
