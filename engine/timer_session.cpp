#include "engine/timer_session.h"

#include "engine/engine_keys.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"

using namespace engine_keys;

void LoadSessionSettings(const SettingsFile& settings, TimerSession& session) {
    // Values outside the known range read as the default, so a hand-edited file cannot start a mode
    // that does not exist.
    const auto inRange = [](int v, int last, int def) { return v >= 0 && v <= last ? v : def; };
    session.TimerMode = inRange(keys::MainInt(settings, kSystem, kJsMode), 2, 1);
    session.CountingUp = session.TimerMode == 0;
    session.OverTimeMode = inRange(keys::MainInt(settings, kSystem, kOverTimeMode), 3, 0);
    session.ShowMode = keys::MainInt(settings, kSystem, kShowMode);
    session.FlashSeparator = keys::MainBool(settings, kTimeLabel, kMaoHao);
    session.LogOn = keys::MainBool(settings, kSystem, kLog);
    session.RemainTime = keys::MainBool(settings, kSystem, kRemainTime);
    session.EndShowDetail = keys::MainBool(settings, kSystem, kEndShowDetail);
    session.DateTimePattern = keys::MainText(settings, kSystem, kDateTimeFormat).trimmed();
    static const QString kFills[] = {QStringLiteral("0"), QStringLiteral(" "), QString()};
    const int addZero = keys::MainInt(settings, kSystem, kAddZero);
    if (addZero >= 0 && addZero <= 2)
        session.MinutePad = kFills[addZero];
    session.AutoAdjust = keys::MainBool(settings, kSystem, kAutoAdjust);
}

bool ReadUseSoundFile(const SettingsFile& settings, const QString& key) {
    return keys::MainInt(settings, kSystem, key) == 0;
}
