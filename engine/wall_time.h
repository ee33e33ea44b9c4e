#pragma once
// A wall-clock time of day as an instant. "16:30" names no instant by itself: the day the clocks go back it
// shows twice, the day they go forward it may not show at all. Everything here works in the zone of the
// reading it is given (the clock's local time, or a QTimeZone in tests), on whole instants, so a span between
// two results is the real time between them whatever the clocks did in between.
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

// The first instant of `date` at which a wall clock in the zone of `zoneOf` shows `time`. A time the clocks
// skip (inside a spring-forward gap) gives the moment they skip over it, the end of the gap: that is when the
// wall passes it. Invalid when `time` is.
QDateTime FirstInstantShowing(QDate date, QTime time, const QDateTime& zoneOf);

// The instant showing `time` that lies nearest to `now`: yesterday's, today's or tomorrow's. A planned start
// "20:00" read at 00:30 is yesterday evening's, read at 09:00 tonight's.
QDateTime NearestInstantShowing(QTime time, const QDateTime& now);

enum class CountToRefusal { None, Invalid, Past, TooFar };
struct CountToEnd {
    QDateTime end;  // the end, in the zone of now, when accepted
    CountToRefusal refusal = CountToRefusal::None;
};

// The end of a count to the wall-clock time `at`: the next instant after `now` at which the wall shows it
// today (the later of the two on the day the clocks go back, once the first has passed), or tomorrow's when
// today's passed more than 12 hours ago, so at 23:50 "00:10" is twenty minutes away while at 16:45 "16:30"
// has passed. Refused when `at` is invalid, has passed, or lies more than 24 hours ahead (possible on the day
// the clocks go back).
CountToEnd ResolveCountToEnd(const QDateTime& now, QTime at);
inline constexpr qint64 kCountToMaxSeconds = 24 * 60 * 60;

// A time of day as people type it: "9:05", "16:30" or "16:30:15", blanks around allowed; none otherwise.
std::optional<QTime> ParseTimeOfDay(const QString& text);
// "16:30", or "16:30:15" when the seconds are not 0: how a time of day is written in the log and messages.
QString TimeOfDayText(QTime time);
