#pragma once
// Where a run stands at a given elapsed time before the standard time is used up, as the tick would have
// left it had it counted its way there: the phase on the display and the alarm armed next. Used when the
// organiser moves the time of a run, so the tick goes on from the new time as if it had always been there.
#include <QChar>
#include <span>

struct RunPosition {
    QChar shown;          // the phase the display shows: "0", alarm 1..4 or final seconds "6"
    QChar enteredFrom;    // PreviousPhase as the tick enters that phase
    QChar phaseCode;      // PhaseCode afterwards: the armed alarm's code, or as ArmNextAlarm leaves it
    QChar previousPhase;  // PreviousPhase afterwards
    int nextAlarm = 0;    // time of the armed alarm in seconds since Start; 0: none armed
    bool operator==(const RunPosition&) const = default;
};

// elapsed: seconds since Start, below the standard time. alarms: the times of the enabled alarms from
// alarm 1 on, up to the first one switched off. An alarm counts as reached when its time has come and it
// is later than the one before (the tick meets an alarm only while counting towards it, and never at
// 0:00). The final seconds take over when finalSeconds or fewer remain, from more than 2 when counting
// down and from 1 when counting up, as the tick starts them.
RunPosition PositionAt(int elapsed, int standard, int finalSeconds, bool countUpMode, std::span<const int> alarms);

// The order in which a run passes its phases: "0" 0, alarm k k, final seconds 5, overtime 6; -1 for the
// codes that are never shown.
int PhaseRank(QChar code);
