#pragma once
// The nine stages stored as [TIME1]..[TIME9] and the stage menu as data.
#include <QString>
#include <array>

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
