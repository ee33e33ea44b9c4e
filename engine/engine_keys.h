#pragma once
// Every js.ini name the engine reads or writes, in one place; defaults come from the key catalogue.
#include <QString>

namespace engine_keys {

inline const QString kSystem = QStringLiteral("SYSTEM");
inline const QString kTimeLabel = QStringLiteral("TIMELABEL");
inline const QString kNoteLabel = QStringLiteral("NOTELABEL");

// [SYSTEM]
inline const QString kJsMode = QStringLiteral("jsMode");
inline const QString kOverTimeMode = QStringLiteral("OverTimeMode");
inline const QString kShowMode = QStringLiteral("ShowMode");
inline const QString kLog = QStringLiteral("Log");
inline const QString kRemainTime = QStringLiteral("RemainTime");
inline const QString kEndShowDetail = QStringLiteral("EndShowDetail");
inline const QString kDateTimeFormat = QStringLiteral("datetimeformat");
inline const QString kAddZero = QStringLiteral("AddZero");
inline const QString kAutoAdjust = QStringLiteral("AutoAdjust");
inline const QString kSoundModeStart = QStringLiteral("SoundMode_st");
inline const QString kSoundModeAlarm = QStringLiteral("SoundMode_a");
inline const QString kSoundModeFinal = QStringLiteral("SoundMode_djs");
inline const QString kSoundModeOver = QStringLiteral("SoundMode_over");
inline const QString kSoundModePause = QStringLiteral("SoundMode_pause");
inline const QString kSoundModeStop = QStringLiteral("SoundMode_stop");

// [TIMELABEL]
inline const QString kMaoHao = QStringLiteral("MaoHao");
inline const QString kCenter = QStringLiteral("Center");

// [NOTELABEL]
inline const QString kTextAutoStop = QStringLiteral("Text_AutoStop");
inline const QString kTextStop1 = QStringLiteral("Text_Stop1");
inline const QString kTextStop2 = QStringLiteral("Text_Stop2");

// [TIME n]
inline QString StageSection(int stage) {
    return QStringLiteral("TIME") + QString::number(stage);
}
inline const QString kStdMinutes = QStringLiteral("Time_M_ST");
inline const QString kStdSeconds = QStringLiteral("Time_S_ST");
inline const QString kStdSecondsWritten = QStringLiteral("Time_s_ST");  // the spelling the dialog writes
inline QString AlarmOn(int k) {
    return QStringLiteral("T") + QString::number(k);
}
inline QString AlarmMinutes(int k) {
    return QStringLiteral("Time_M_A") + QString::number(k);
}
inline QString AlarmSeconds(int k) {
    return QStringLiteral("Time_S_A") + QString::number(k);
}
inline const QString kFinalOn = QStringLiteral("T6");
inline const QString kFinalSeconds = QStringLiteral("Time_S_djs");
inline const QString kName = QStringLiteral("Name");
inline constexpr int kDefaultStdMinutes = 5;

}  // namespace engine_keys
