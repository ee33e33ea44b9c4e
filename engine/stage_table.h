#pragma once
// The nine stages stored as [TIME1]..[TIME9], the stage menu as data, and the logic of the settings
// dialog's stage page over a plain value (the dialog only binds its controls to a StagePage).
#include <QString>
#include <array>
#include <optional>

class SettingsFile;

inline constexpr int kStageCount = 9;
inline constexpr int kAlarmCount = 4;

struct StageRecord {
    int standardMinutes = 5;
    int standardSeconds = 0;
    std::array<bool, kAlarmCount> alarmOn{};
    std::array<int, kAlarmCount> alarmMinutes{};
    std::array<int, kAlarmCount> alarmSeconds{};
    bool finalOn = false;
    int finalSeconds = 0;
    QString name;

    int standardTotal() const { return standardMinutes * 60 + standardSeconds; }
    int alarmTotal(int index) const { return alarmMinutes[index] * 60 + alarmSeconds[index]; }
    bool operator==(const StageRecord&) const = default;
};

// The stage page of the settings dialog holds exactly one stage's fields.
using StagePage = StageRecord;

class StageTable {
  public:
    explicit StageTable(const SettingsFile& settings) : settings_(settings) {}

    int CurrentStage() const { return current_; }
    QString CurrentStageText() const { return QString::number(current_); }
    void SetCurrentStage(int stage) { current_ = stage; }

    // A stage exists when its section holds a key; stage 1 is always usable.
    bool Exists(int stage) const;
    // The stage's values, defaults for absent keys (5:00, no alarms, no final seconds, no name).
    StageRecord Read(int stage) const;
    // The stage the overtime action "next stage" moves to: the next existing section, wrapping to 1.
    int NextStage(int stage) const;

  private:
    const SettingsFile& settings_;
    int current_ = 1;
};

// The stage submenu N_group: items N11..N91 and actions g_1..g_9 (index 0 is stage 1).
struct StageMenuItem {
    QString caption;  // "k name  Ctrl+k"
    bool visible = false;
    bool enabled = false;  // the action g_k; always equals visible
};
struct StageMenu {
    std::array<StageMenuItem, kStageCount> items;
    int defaultStage = 1;
};
StageMenu BuildStageMenu(const SettingsFile& settings, int defaultStage = 1);

// Stage page of the settings dialog.
StagePage LoadStageIntoDialog(const SettingsFile& settings, int stage);
// Writes every field in the order the file has always had them; may throw SettingsWriteError.
void SaveStageFromDialog(SettingsFile& settings, int stage, const StagePage& page);
// The first failing check's message, or nothing when the page may be saved.
std::optional<QString> ValidateStage(const StagePage& page);
// An empty name becomes "阶段" + the stage number (before validating and saving).
void FillEmptyStageName(StagePage& page, int stage);
// Erases [TIME n]; stage 1 is refused with its message (nothing is erased).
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
