#pragma once
// Spoken sentences: blank-separated tokens naming the words of a voice pack. Pure functions.
#include <QString>
#include <QStringList>

#include "settings/timing_codes.h"

namespace sentences {

// The announcement of the elapsed (remaining = false) or remaining time; empty when the tick does not run.
QString Announce(const TimingValues& t, bool remaining);

// The sentence at stop: "Stop " (outside overtime), the detail when asked for, then "quenby".
QString Stop(const TimingValues& t, bool detail);

// One second of the final countdown: "T" + the seconds still to go; empty in system-time mode.
QString FinalSecond(const TimingValues& t);

inline QString Start() {
    return QStringLiteral("Start pzr");
}
inline QString TimeIsUp() {
    return QStringLiteral("Timeisup pzr");
}
inline QString Pause() {
    return QStringLiteral("pause");
}
inline QString Continue() {
    return QStringLiteral("continue");
}

// The sentences of test sample k (0..9), queued one by one; empty for other numbers. Sample 6 gives six.
QStringList Sample(int k, bool elapsed);
// The pause the caller keeps after each sentence of a sample but the last (sample 6 only).
constexpr int kSampleRhythmMs = 995;

// Tokens of a sentence in order, empty ones dropped.
QStringList Tokens(const QString& sentence);

}  // namespace sentences
