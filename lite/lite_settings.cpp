#include "lite/lite_settings.h"

#include "lite/lite_keys.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"
#include "settings/text_helpers.h"

namespace time_keys = keys::lite::time;

namespace {

template <class T>
keys::Value<T> ReadAs(const SettingsFile& settings, const keys::Key<T, keys::Shape::Single>& key, bool dialog) {
    return dialog ? keys::ReadDialog(settings, key) : keys::Read(settings, key);
}

// A hand-edited time is held to what the dialog allows.
int ReadBounded(const SettingsFile& settings, const keys::Key<keys::Int, keys::Shape::Single>& key, bool dialog) {
    return keys::Clamp(key.spec, ReadAs(settings, key, dialog));
}

}  // namespace

LiteStage ReadLiteStage(const SettingsFile& settings, bool dialog) {
    LiteStage s;
    s.standardMinutes = ReadBounded(settings, time_keys::Time_M_ST1, dialog);
    s.standardSeconds = ReadBounded(settings, time_keys::Time_S_ST1, dialog);
    s.alarmMinutes = ReadBounded(settings, time_keys::Time_M_A11, dialog);
    s.alarmSeconds = ReadBounded(settings, time_keys::Time_S_A11, dialog);
    s.finalSeconds = ReadBounded(settings, time_keys::Time_S_djs1, dialog);
    s.noteStart = ReadAs(settings, time_keys::Note_ST1, dialog);
    s.noteAlarm = ReadAs(settings, time_keys::Note_A11, dialog);
    s.noteFinal = ReadAs(settings, time_keys::Note_D1, dialog);
    s.noteTimeUp = ReadAs(settings, time_keys::Note_O1, dialog);
    return s;
}

bool WriteLiteStage(SettingsFile& settings, const LiteStage& stage) {
    if (stage.standardMinutes == 0 && stage.standardSeconds == 0)
        return false;
    keys::Write(settings, time_keys::Time_M_ST1, stage.standardMinutes);
    keys::Write(settings, time_keys::Time_S_ST1, stage.standardSeconds);
    keys::Write(settings, time_keys::Time_M_A11, stage.alarmMinutes);
    keys::Write(settings, time_keys::Time_S_A11, stage.alarmSeconds);
    keys::Write(settings, time_keys::Time_S_djs1, stage.finalSeconds);
    keys::Write(settings, time_keys::Note_ST1, stage.noteStart);
    keys::Write(settings, time_keys::Note_A11, stage.noteAlarm);
    keys::Write(settings, time_keys::Note_D1, stage.noteFinal);
    keys::Write(settings, time_keys::Note_O1, stage.noteTimeUp);
    return true;
}

void LoadLiteSession(const SettingsFile& settings, LiteSession& session) {
    session.CountUp = keys::Read(settings, keys::lite::sys::jsMode);
    session.ShowMode = keys::Read(settings, keys::sys::ShowMode);
    session.FlashSeparator = keys::Read(settings, keys::timelabel::MaoHao);
    session.RemainTime = keys::Read(settings, keys::sys::RemainTime);
    static const QString kFills[] = {QStringLiteral("0"), QStringLiteral(" "), QString()};
    const int addZero = keys::Read(settings, keys::sys::AddZero);
    if (addZero >= 0 && addZero <= 2)
        session.MinutePad = kFills[addZero];
    session.AutoStop = keys::Read(settings, keys::lite::sys::LiteAutoStop);
    session.CentreTime = keys::Read(settings, keys::lite::timelable::Center);

    const LiteStage stage = ReadLiteStage(settings);
    session.StandardMinutes = stage.standardMinutes;
    session.StandardSeconds = stage.standardSeconds;
    session.FinalSeconds = stage.finalSeconds;
    if (session.CountUp) {
        session.MinuteText = PadText(QStringLiteral("0"), session.MinutePad, 2, false);
        session.SecondText = QStringLiteral("00");
    } else {
        session.MinuteText = PadText(QString::number(stage.standardMinutes), session.MinutePad, 2, false);
        session.SecondText = PadText(QString::number(stage.standardSeconds), QStringLiteral("0"), 2, false);
    }
    // After the ready display, which keeps the AddZero fill; the count then pads one-digit minutes with a blank.
    if (session.StandardMinutes > 9)
        session.MinutePad = QStringLiteral(" ");
}

QString LitePhaseNote(const SettingsFile& settings, QChar phase) {
    if (phase == phase::kStandard)
        return keys::Read(settings, time_keys::Note_ST1);
    if (phase == phase::Alarm(1))
        return keys::Read(settings, time_keys::Note_A11);
    if (phase == phase::kFinalSeconds)
        return keys::Read(settings, time_keys::Note_D1);
    if (phase == phase::kOvertime)
        return keys::Read(settings, time_keys::Note_O1);
    return QString();
}
