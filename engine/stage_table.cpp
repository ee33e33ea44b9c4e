#include "engine/stage_table.h"

#include <QList>

#include "engine/engine_keys.h"
#include "settings/settings_file.h"

using namespace engine_keys;

bool StageTable::Exists(int stage) const {
    return stage == 1 || settings_.SectionExists(StageSection(stage));
}

StageRecord StageTable::Read(int stage) const {
    return LoadStageIntoDialog(settings_, stage);
}

int StageTable::NextStage(int stage) const {
    int n = stage + 1;
    while (n <= kStageCount && !settings_.SectionExists(StageSection(n)))
        ++n;
    return n > kStageCount ? 1 : n;
}

StageMenu BuildStageMenu(const SettingsFile& settings, int defaultStage) {
    StageMenu menu;
    menu.defaultStage = defaultStage;
    for (int k = 1; k <= kStageCount; ++k) {
        StageMenuItem& item = menu.items[k - 1];
        const QString digit = QString::number(k);
        item.caption = digit + u' ' + settings.ReadString(StageSection(k), kName, QString());
        item.visible = k == 1 || item.caption.trimmed().size() > 1;
        item.enabled = item.visible;
        item.caption += QStringLiteral("  Ctrl+") + digit;
    }
    return menu;
}

StagePage LoadStageIntoDialog(const SettingsFile& settings, int stage) {
    const QString section = StageSection(stage);
    StagePage page;
    page.standardMinutes = settings.ReadInteger(section, kStdMinutes, kDefaultStdMinutes);
    page.standardSeconds = settings.ReadInteger(section, kStdSeconds, 0);
    for (int k = 1; k <= kAlarmCount; ++k) {
        page.alarmOn[k - 1] = settings.ReadBool(section, AlarmOn(k), false);
        page.alarmMinutes[k - 1] = settings.ReadInteger(section, AlarmMinutes(k), 0);
        page.alarmSeconds[k - 1] = settings.ReadInteger(section, AlarmSeconds(k), 0);
    }
    page.finalOn = settings.ReadBool(section, kFinalOn, false);
    page.finalSeconds = settings.ReadInteger(section, kFinalSeconds, 0);
    page.name = settings.ReadString(section, kName, QString());
    return page;
}

void SaveStageFromDialog(SettingsFile& settings, int stage, const StagePage& page) {
    const QString section = StageSection(stage);
    settings.WriteInteger(section, kStdMinutes, page.standardMinutes);
    for (int k = 1; k <= kAlarmCount; ++k)
        settings.WriteInteger(section, AlarmMinutes(k), page.alarmMinutes[k - 1]);
    settings.WriteInteger(section, kStdSecondsWritten, page.standardSeconds);
    for (int k = 1; k <= kAlarmCount; ++k)
        settings.WriteInteger(section, AlarmSeconds(k), page.alarmSeconds[k - 1]);
    settings.WriteInteger(section, kFinalSeconds, page.finalSeconds);
    for (int k = 1; k <= kAlarmCount; ++k)
        settings.WriteBool(section, AlarmOn(k), page.alarmOn[k - 1]);
    settings.WriteBool(section, kFinalOn, page.finalOn);
    settings.WriteString(section, kName, page.name);
}

std::optional<QString> ValidateStage(const StagePage& page) {
    const int standard = page.standardTotal();
    if (standard == 0)
        return QStringLiteral("标准时间不能为零！");

    // Alarms are switched on from 1 upward without a gap.
    for (int k = 1; k < kAlarmCount; ++k) {
        if (page.alarmOn[k] && !page.alarmOn[k - 1])
            return QStringLiteral("请从报警1到报警4依次勾选！");
    }

    QList<int> times;
    for (int k = 0; k < kAlarmCount; ++k) {
        if (!page.alarmOn[k])
            continue;
        const int t = page.alarmTotal(k);
        if (t == 0 || t >= standard)
            return QStringLiteral("[报警%1]时间不能为0或大于等于[标准]时间！").arg(k + 1);
        times.append(t);
    }

    for (qsizetype i = 0; i + 1 < times.size(); ++i) {
        if (times[i] >= times[i + 1])
            return QStringLiteral(
                "请注意：报警时间是\"经过\"您设置的时间动作。\r\n\r\n请检查：[报警n]不能大于等于[报警n+1]");
    }

    if (page.finalOn && !times.isEmpty() && page.finalSeconds >= standard - times.last())
        return QStringLiteral("[读秒]时间不能大于等于[标准时间-报警%1]").arg(times.size());
    return std::nullopt;
}

void FillEmptyStageName(StagePage& page, int stage) {
    if (page.name.isEmpty())
        page.name = QStringLiteral("阶段") + QString::number(stage);
}

std::optional<QString> DeleteStage(SettingsFile& settings, int stage) {
    if (stage == 1)
        return QStringLiteral("阶段1不能被删除！");
    settings.EraseSection(StageSection(stage));
    return std::nullopt;
}

void StagePageLimits::SE_M_STExit(const StagePage& page) {
    alarmMinutesMax.fill(page.standardMinutes);
}
void StagePageLimits::SE_M_A1Exit(const StagePage& page) {
    alarmMinutesMin[1] = page.alarmMinutes[0];
}
void StagePageLimits::SE_M_A2Exit(const StagePage& page) {
    alarmMinutesMin[2] = page.alarmMinutes[1];
}
void StagePageLimits::Se_m_A3Exit(const StagePage& page) {
    alarmMinutesMin[3] = page.alarmMinutes[2];
}
