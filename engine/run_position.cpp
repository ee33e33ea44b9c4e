#include "engine/run_position.h"

#include <algorithm>

#include "settings/timing_codes.h"

namespace {

QChar ShownAlarm(int reached) {
    return reached == 0 ? phase::kStandard : phase::Alarm(reached);
}

}  // namespace

RunPosition PositionAt(int elapsed, int standard, int finalSeconds, bool countUpMode, std::span<const int> alarms) {
    const int chain = static_cast<int>(std::min<std::size_t>(alarms.size(), phase::kAlarms));
    int reached = 0;
    int last = 0;
    while (reached < chain && alarms[reached] > last && alarms[reached] <= elapsed)
        last = alarms[reached++];

    RunPosition p;
    p.shown = ShownAlarm(reached);
    // The phase before the one shown: a phase is entered with the code armed for it just before.
    p.enteredFrom = ShownAlarm(reached > 0 ? reached - 1 : 0);
    if (reached < chain) {
        p.phaseCode = phase::Alarm(reached + 1);
        p.previousPhase = p.shown;
        p.nextAlarm = alarms[reached];
    } else {
        // Nothing more to arm: the chain ended on a switched-off alarm, or alarm 4 keeps its time.
        p.phaseCode = p.shown;
        p.previousPhase = p.enteredFrom;
        p.nextAlarm = reached == phase::kAlarms ? alarms[reached - 1] : 0;
    }

    const int remaining = standard - elapsed;
    const int finalFrom = countUpMode ? 1 : 3;
    if (finalSeconds >= finalFrom && remaining > 0 && remaining <= finalSeconds) {
        p.enteredFrom = p.phaseCode;
        p.previousPhase = p.phaseCode;
        p.shown = phase::kFinalSeconds;
        p.phaseCode = phase::kFinalSeconds;
    }
    return p;
}

int PhaseRank(QChar code) {
    if (code == phase::kStandard)
        return 0;
    if (const int k = phase::AlarmNumber(code))
        return k;
    if (code == phase::kFinalSeconds)
        return phase::kAlarms + 1;
    if (code == phase::kOvertime)
        return phase::kAlarms + 2;
    return -1;
}
