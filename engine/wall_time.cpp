#include "engine/wall_time.h"

#include <QTimeZone>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr qint64 kHourMs = 60 * 60 * 1000;
constexpr qint64 kDayMs = 24 * kHourMs;
constexpr qint64 kPastWindowMs = 12 * kHourMs;  // a time passed longer ago than this is meant for tomorrow

// The instant `ms` in the time representation of `like`.
QDateTime AtMs(qint64 ms, const QDateTime& like) {
    switch (like.timeSpec()) {
        case Qt::TimeZone:
            return QDateTime::fromMSecsSinceEpoch(ms, like.timeZone());
        case Qt::OffsetFromUTC:
            return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, like.offsetFromUtc());
        default:
            return QDateTime::fromMSecsSinceEpoch(ms, like.timeSpec());
    }
}

// What the wall shows at the instant, as milliseconds on a clock without zones.
qint64 WallMs(qint64 ms, const QDateTime& like) {
    return ms + AtMs(ms, like).offsetFromUtc() * qint64(1000);
}

// Every instant of the day at which the wall shows the time, ascending; in a gap, the end of the gap.
std::vector<qint64> Showing(QDate date, QTime time, const QDateTime& like) {
    std::vector<qint64> found;
    if (!date.isValid() || !time.isValid())
        return found;
    const qint64 wall = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
    // The offsets in force around that day; one of them is the offset at each instant showing the time.
    qint64 earliest = wall;
    qint64 latest = wall;
    for (const qint64 probe : {wall - kDayMs, wall, wall + kDayMs}) {
        const qint64 candidate = wall - AtMs(probe, like).offsetFromUtc() * qint64(1000);
        earliest = std::min(earliest, candidate);
        latest = std::max(latest, candidate);
        if (WallMs(candidate, like) == wall && std::find(found.begin(), found.end(), candidate) == found.end())
            found.push_back(candidate);
    }
    std::sort(found.begin(), found.end());
    if (!found.empty() || WallMs(earliest, like) >= wall || WallMs(latest, like) < wall)
        return found;
    // The clocks skip the time: the first instant whose wall reading is past it is where they jump.
    qint64 before = earliest;
    qint64 after = latest;
    while (after - before > 1) {
        const qint64 mid = before + (after - before) / 2;
        (WallMs(mid, like) >= wall ? after : before) = mid;
    }
    found.push_back(after);
    return found;
}

}  // namespace

QDateTime FirstInstantShowing(QDate date, QTime time, const QDateTime& zoneOf) {
    const std::vector<qint64> found = Showing(date, time, zoneOf);
    return found.empty() ? QDateTime() : AtMs(found.front(), zoneOf);
}

QDateTime NearestInstantShowing(QTime time, const QDateTime& now) {
    QDateTime nearest;
    qint64 distance = 0;
    for (int day = -1; day <= 1; ++day) {
        const QDateTime at = FirstInstantShowing(now.date().addDays(day), time, now);
        if (!at.isValid())
            continue;
        const qint64 d = std::abs(at.toMSecsSinceEpoch() - now.toMSecsSinceEpoch());
        if (!nearest.isValid() || d < distance) {
            nearest = at;
            distance = d;
        }
    }
    return nearest;
}

CountToEnd ResolveCountToEnd(const QDateTime& now, QTime at) {
    if (!at.isValid() || !now.isValid())
        return {{}, CountToRefusal::Invalid};
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const std::vector<qint64> today = Showing(now.date(), at, now);
    if (today.empty())
        return {{}, CountToRefusal::Invalid};
    const auto ahead = std::find_if(today.begin(), today.end(), [nowMs](qint64 t) { return t > nowMs; });
    qint64 end = 0;
    if (ahead != today.end()) {
        end = *ahead;
    } else {
        if (nowMs - today.back() <= kPastWindowMs)
            return {{}, CountToRefusal::Past};
        const std::vector<qint64> tomorrow = Showing(now.date().addDays(1), at, now);
        if (tomorrow.empty())
            return {{}, CountToRefusal::Invalid};
        end = tomorrow.front();
    }
    if (end - nowMs > kCountToMaxSeconds * 1000)
        return {{}, CountToRefusal::TooFar};
    return {AtMs(end, now), CountToRefusal::None};
}

std::optional<QTime> ParseTimeOfDay(const QString& text) {
    const QString t = text.trimmed();
    for (const QString& format : {QStringLiteral("H:mm"), QStringLiteral("H:mm:ss")}) {
        const QTime time = QTime::fromString(t, format);
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

QString TimeOfDayText(QTime time) {
    return time.toString(time.second() != 0 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}
