#pragma once
// The widget-free part of the lite settings load, and the stage the lite dialog reads and writes.
#include <QChar>
#include <QString>

#include "lite/lite_session.h"

class SettingsFile;

inline constexpr const char* kZeroStandardTimeMessage = QT_TRANSLATE_NOOP("Tickora", "标准时间不能为零！");

// The [TIME] section of the lite edition.
struct LiteStage {
    int standardMinutes = 5;
    int standardSeconds = 0;
    int alarmMinutes = 0;  // 0:00: no alarm
    int alarmSeconds = 0;
    int finalSeconds = 0;  // 0: none
    QString noteStart;     // notes of phases "0", "1", "6", "7"
    QString noteAlarm;
    QString noteFinal;
    QString noteTimeUp;
    bool operator==(const LiteStage&) const = default;
};

// With the main window's defaults, or with the dialog's when it fills its fields.
LiteStage ReadLiteStage(const SettingsFile& settings, bool dialog = false);

// The dialog's OK for the stage: false, and nothing written, for a standard time of 0:00 (the caller shows
// kZeroStandardTimeMessage). May throw SettingsWriteError.
bool WriteLiteStage(SettingsFile& settings, const LiteStage& stage);

// The session's values of the settings load: jsMode, ShowMode, MaoHao, RemainTime, AddZero (0 "0", 1 " ",
// 2 "", other values keep the fill in force), LiteAutoStop, [Timelable] Center; the stage's standard time and
// final seconds with the ready display (00:00 counting up, the standard time counting down); then a standard
// time of ten minutes or more pads a one-digit minute with a blank. Counters and phase are left alone.
void LoadLiteSession(const SettingsFile& settings, LiteSession& session);

// The note of a phase entered: [TIME] Note_ST1, Note_A11, Note_D1 or Note_O1; "" for other codes.
QString LitePhaseNote(const SettingsFile& settings, QChar phase);
