/*
 * Loads, writes, checks and deletes one stage's fields, and keeps the alarm-minute limits the page
 * widget applies. Loading is delegated to StageTable. Saving writes each key separately with
 * keys::Write on keys::At(name, stage[, index]). ValidateStage reads only the StagePage and
 * returns the first failing message, so the caller can show it and skip saving. StagePageLimits
 * only records limits and never touches widgets.
 */
#include "dialog/stage_page_logic.h"

#include <QCoreApplication>
#include <QList>

#include "settings/key_catalogue.h"
#include "settings/settings_file.h"

StagePage LoadStageIntoDialog(const SettingsFile& settings, int stage) {
    return StageTable(settings).Read(stage);
}

void SaveStageFromDialog(SettingsFile& settings, int stage, const StagePage& page) {
    using namespace keys::stage;
    keys::Write(settings, keys::At(Time_M_ST, stage), page.standardMinutes);
    for (int k = 1; k <= kAlarmCount; ++k)
        keys::Write(settings, keys::At(Time_M_A, stage, k), page.alarmMinutes[k - 1]);
    keys::Write(settings, keys::At(Time_S_ST, stage), page.standardSeconds);
    for (int k = 1; k <= kAlarmCount; ++k)
        keys::Write(settings, keys::At(Time_S_A, stage, k), page.alarmSeconds[k - 1]);
    keys::Write(settings, keys::At(Time_S_djs, stage), page.finalSeconds);
    for (int k = 1; k <= kAlarmCount; ++k)
        keys::Write(settings, keys::At(T, stage, k), page.alarmOn[k - 1]);
    keys::Write(settings, keys::At(T, stage, 6), page.finalOn);
    keys::Write(settings, keys::At(Name, stage), page.name);
}

std::optional<QString> ValidateStage(const StagePage& page) {
    const int standard = page.standardTotal();
    // A stage of 0 minutes and 0 seconds fails here, before any alarm is checked.
    if (standard == 0)
        return QCoreApplication::translate("Tickora", "标准时间不能为零！");

    // Alarms are switched on from 1 upward without a gap.
    for (int k = 1; k < kAlarmCount; ++k) {
        // For example, alarm 1 off with alarm 2 on fails at k = 1.
        if (page.alarmOn[k] && !page.alarmOn[k - 1])
            return QCoreApplication::translate("Tickora", "请从报警1到报警4依次勾选！");
    }

    // Thanks to the gap check, these are the totals of alarms 1..n, in that order.
    QList<int> times;
    for (int k = 0; k < kAlarmCount; ++k) {
        if (!page.alarmOn[k])
            continue;
        const int t = page.alarmTotal(k);
        // Each alarm lies strictly inside the standard time; with a standard of 300 s, an alarm of
        // 300 s fails.
        if (t == 0 || t >= standard)
            return QCoreApplication::translate("Tickora", "[报警%1]时间不能为0或大于等于[标准]时间！").arg(k + 1);
        times.append(t);
    }

    for (qsizetype i = 0; i + 1 < times.size(); ++i) {
        // Totals must strictly increase, so two alarms with equal totals fail.
        if (times[i] >= times[i + 1])
            return QCoreApplication::translate(
                "Tickora", "请注意：报警时间是\"经过\"您设置的时间动作。\r\n\r\n请检查：[报警n]不能大于等于[报警n+1]");
    }

    // Final seconds must fit after the last alarm. With a standard of 300 and a last alarm of 240,
    // final must be below 60. Without alarms this check is skipped. times.size() is the last
    // alarm's number because there are no gaps.
    if (page.finalOn && !times.isEmpty() && page.finalSeconds >= standard - times.last())
        return QCoreApplication::translate("Tickora", "[读秒]时间不能大于等于[标准时间-报警%1]").arg(times.size());
    return std::nullopt;
}

void FillEmptyStageName(StagePage& page, int stage) {
    if (page.name.isEmpty())
        page.name = QStringLiteral("阶段") + QString::number(stage);
}

std::optional<QString> DeleteStage(SettingsFile& settings, int stage) {
    // The refusal comes before anything is erased.
    if (stage == 1)
        return QCoreApplication::translate("Tickora", "阶段1不能被删除！");
    settings.EraseSection(keys::StageSection(stage));
    return std::nullopt;
}

void StagePageLimits::SE_M_STExit(const StagePage& page) {
    // Only maxima are set here; alarm 1's minimum is never changed and stays 0.
    alarmMinutesMax.fill(page.standardMinutes);
}
void StagePageLimits::SE_M_A1Exit(const StagePage& page) {
    // The minimum follows alarm 1 only when alarm 1's field is left; later changes do not carry
    // over until that field is left again.
    alarmMinutesMin[1] = page.alarmMinutes[0];
}
void StagePageLimits::SE_M_A2Exit(const StagePage& page) {
    alarmMinutesMin[2] = page.alarmMinutes[1];
}
void StagePageLimits::Se_m_A3Exit(const StagePage& page) {
    alarmMinutesMin[3] = page.alarmMinutes[2];
}
