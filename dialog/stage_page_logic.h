#pragma once
// The stage page of the settings dialog, without widgets: one stage's fields as a value, and how they are
// loaded, checked, saved and deleted. The page widget only moves its controls to and from a StagePage.
#include <QString>
#include <array>
#include <optional>

#include "engine/stage_table.h"

class SettingsFile;

// The stage page holds exactly one stage's fields.
using StagePage = StageRecord;

// The fields of [TIME n], defaults for absent keys.
StagePage LoadStageIntoDialog(const SettingsFile& settings, int stage);
// Writes every field in the order the file has always had them; may throw SettingsWriteError.
void SaveStageFromDialog(SettingsFile& settings, int stage, const StagePage& page);
// The first failing check's message, or nothing when the page may be saved.
std::optional<QString> ValidateStage(const StagePage& page);
// An empty name becomes "阶段" + the stage number (before validating and saving).
void FillEmptyStageName(StagePage& page, int stage);
// Erases [TIME n]; stage 1 is refused with its message (nothing is erased). May throw SettingsWriteError.
std::optional<QString> DeleteStage(SettingsFile& settings, int stage);

// The limits of the alarm minute fields, set when the standard-minute and alarm-minute fields are left.
struct StagePageLimits {
    static constexpr int kMaxMinutes = 1000;
    std::array<int, kAlarmCount> alarmMinutesMin{};
    std::array<int, kAlarmCount> alarmMinutesMax{kMaxMinutes, kMaxMinutes, kMaxMinutes, kMaxMinutes};

    void SE_M_STExit(const StagePage& page);  // every alarm's maximum := standard minutes
    void SE_M_A1Exit(const StagePage& page);  // alarm 2's minimum := alarm 1's minutes
    void SE_M_A2Exit(const StagePage& page);  // alarm 3's minimum := alarm 2's minutes
    void Se_m_A3Exit(const StagePage& page);  // alarm 4's minimum := alarm 3's minutes
};
