#include "engine/timer_session.h"

#include "settings/key_catalogue.h"
#include "settings/settings_file.h"

namespace sys = keys::sys;

void LoadSessionSettings(const SettingsFile& settings, TimerSession& session) {
    // Values outside the known range read as the default, so a hand-edited file cannot start a mode
    // that does not exist.
    const auto inRange = []<typename E>(int v, E last, E def) {
        return v >= 0 && v <= static_cast<int>(last) ? static_cast<E>(v) : def;
    };
    session.TimerMode = inRange(keys::Read(settings, sys::jsMode), TimerMode::SystemTime, TimerMode::CountDown);
    session.CountingUp = session.TimerMode == TimerMode::CountUp;
    session.OverTimeMode =
        inRange(keys::Read(settings, sys::OverTimeMode), OvertimeAction::NextStage, OvertimeAction::None);
    session.ShowMode = keys::Read(settings, sys::ShowMode);
    session.FlashSeparator = keys::Read(settings, keys::timelabel::MaoHao);
    session.LogOn = keys::Read(settings, sys::Log);
    session.RemainTime = keys::Read(settings, sys::RemainTime);
    session.EndShowDetail = keys::Read(settings, sys::EndShowDetail);
    session.DateTimePattern = keys::Read(settings, sys::datetimeformat).trimmed();
    static const QString kFills[] = {QStringLiteral("0"), QStringLiteral(" "), QString()};
    const int addZero = keys::Read(settings, sys::AddZero);
    if (addZero >= 0 && addZero <= 2)
        session.MinutePad = kFills[addZero];
    session.AutoAdjust = keys::Read(settings, sys::AutoAdjust);
}
