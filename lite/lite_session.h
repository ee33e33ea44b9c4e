#pragma once
// The lite edition's timing state: one stage, one alarm, the final seconds and the time-up moment.
#include <QChar>
#include <QString>

#include "settings/timing_codes.h"

struct LiteSession {
    bool CountUp = false;                // [SYSTEM] jsMode read as a bool
    QChar PhaseCode = phase::kStandard;  // "0", "1", "6", "7"; "4" marks an alarm already entered when counting down
    QChar PreviousPhase = phase::kStandard;
    int Minutes = 0;
    int Seconds = 0;
    int StandardMinutes = 5;
    int StandardSeconds = 0;
    int FinalSeconds = 0;  // 0: none
    int AlarmMinutes = 0;  // the armed alarm as elapsed time; 0:00 is none
    int AlarmSeconds = 0;
    bool CountingOvertime = false;  // counting down reached 0:00, or the count goes on past time up
    QString ColonText = QStringLiteral(":");
    QString MinuteText;
    QString SecondText;
    QString MinutePad;  // "0", " " or "" (none until AddZero says otherwise)

    // Switches the settings load reads.
    bool FlashSeparator = true;  // [TIMELABEL] MaoHao
    int ShowMode = 0;
    bool RemainTime = true;  // read, without effect
    bool AutoStop = true;    // [SYSTEM] LiteAutoStop
    bool CentreTime = true;  // [Timelable] Center
};
