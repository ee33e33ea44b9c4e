#include "engine/timer_session.h"

#include "engine/engine_keys.h"
#include "settings/settings_file.h"

using namespace engine_keys;

void LoadSessionSettings(const SettingsFile& settings, TimerSession& session) {
    // Values outside the known range read as the default, so a hand-edited file cannot start a mode
    // that does not exist.
    const auto inRange = [](int v, int last, int def) { return v >= 0 && v <= last ? v : def; };
    session.TimerMode = inRange(settings.ReadInteger(kSystem, kJsMode, 1), 2, 1);
    session.CountingUp = session.TimerMode == 0;
    session.OverTimeMode = inRange(settings.ReadInteger(kSystem, kOverTimeMode, 0), 3, 0);
    session.ShowMode = settings.ReadInteger(kSystem, kShowMode, 0);
    session.FlashSeparator = settings.ReadBool(kTimeLabel, kMaoHao, true);
    session.LogOn = settings.ReadBool(kSystem, kLog, false);
    session.RemainTime = settings.ReadBool(kSystem, kRemainTime, true);
    session.EndShowDetail = settings.ReadBool(kSystem, kEndShowDetail, true);
    session.DateTimePattern = settings.ReadString(kSystem, kDateTimeFormat, QStringLiteral("d")).trimmed();
    static const QString kFills[] = {QStringLiteral("0"), QStringLiteral(" "), QString()};
    const int addZero = settings.ReadInteger(kSystem, kAddZero, 0);
    if (addZero >= 0 && addZero <= 2)
        session.MinutePad = kFills[addZero];
    session.AutoAdjust = settings.ReadBool(kSystem, kAutoAdjust, false);
}

bool ReadUseSoundFile(const SettingsFile& settings, const QString& key) {
    return settings.ReadInteger(kSystem, key, 0) == 0;
}
