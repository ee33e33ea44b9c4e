#pragma once
// The timing state held by the main window, and the part of the settings load that fills it.
#include <QChar>
#include <QDateTime>
#include <QString>

#include "settings/timing_codes.h"

class SettingsFile;

struct TimerSession {
    ::TimerMode TimerMode = ::TimerMode::CountDown;
    QChar PhaseCode = phase::kStandard;  // during a run: the code of the pending alarm (see ArmNextAlarm)
    QChar PreviousPhase = phase::kStandard;
    int Minutes = 0;
    int Seconds = 0;
    int StandardMinutes = 5;
    int StandardSeconds = 0;
    int FinalSeconds = 0;
    int NextAlarmMinutes = 0;  // both 0: no alarm pending
    int NextAlarmSeconds = 0;
    bool CountingUp = false;
    QString ColonText = QStringLiteral(":");
    QString MinuteText;
    QString SecondText;
    QString MinutePad;  // "0", " " or "" (none until AddZero says otherwise)
    QDateTime LastSecondStamp;
    OvertimeAction OverTimeMode = OvertimeAction::None;
    bool FlashSeparator = true;  // [TIMELABEL] MaoHao
    bool AutoAdjust = false;
    bool EndShowDetail = true;
    bool RemainTime = true;
    bool LogOn = false;
    QString DateTimePattern = QStringLiteral("d");
    int ShowMode = 0;  // window mode, read here because ShowTime's centring depends on it
};

// ApplySettings' value table for the session: modes, switches, the separator, the date-time pattern,
// the AddZero fill rule (0 "0", 1 " ", 2 "", other values keep the fill in force); CountingUp follows
// the mode. Counters, phase and stage values are left alone.
void LoadSessionSettings(const SettingsFile& settings, TimerSession& session);
