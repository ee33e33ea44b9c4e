#pragma once
// Ahead of or behind the schedule. The programme is planned to end at the planned start plus the standard
// times of all its stages; it is projected to end now plus the time left in the current stage plus the
// standard times of the stages after it that have not been run today. Offset = projected - planned:
// positive behind, negative ahead. A stage skipped is time won, a stage run again costs nothing more than
// its time left, and overtime is time over: the current stage counts no time left once its standard time is
// used up, so every second beyond it moves the projected end.
#include <QDateTime>
#include <QString>
#include <QTime>
#include <bitset>
#include <optional>
#include <vector>

#include "engine/stage_table.h"

class SettingsFile;

struct ProgrammeStage {
    int stage = 1;
    int standardSeconds = 0;
};
// The stages of the programme in the order they run: every stage that exists, with its standard time.
std::vector<ProgrammeStage> ReadProgramme(const StageTable& stages);

using StagesRun = std::bitset<kStageCount + 1>;  // indexed by stage number

// What the day has run: when its first stage was started and which stages have been started. A programme day
// runs from 04:00 to 04:00, so an evening programme that runs past midnight stays one day and the next
// morning begins another.
class ScheduleDay {
  public:
    static constexpr int kDayBeginsAtHour = 4;

    void StageStarted(int stage, const QDateTime& at);
    // The first start of the day `now` is in; none before a stage has been started that day.
    std::optional<QDateTime> FirstStart(const QDateTime& now) const;
    StagesRun Run(const QDateTime& now) const;

  private:
    bool IsToday(const QDateTime& now) const;

    QDateTime first_;
    StagesRun run_;
};

// [Schedule] as read at each settings load. A Start that is not a time ("H:MM" or "H:MM:SS") counts as empty.
struct ScheduleSettings {
    std::optional<QTime> start;
    bool showOffset = false;
};
ScheduleSettings ReadScheduleSettings(const SettingsFile& settings);

enum class ScheduleLook { OnTime, Behind, Ahead };

struct ScheduleInput {
    std::vector<ProgrammeStage> programme;
    QDateTime plannedStart;
    int currentStage = 1;
    int timeLeft = 0;  // seconds left in the current stage; 0 or below when it is over or in overtime
    StagesRun run;     // the stages started today
    QDateTime now;
};

struct ScheduleOffset {
    static constexpr int kOnTimeSeconds = 30;  // within this either way the programme is on time

    static ScheduleOffset Of(const ScheduleInput& in);

    QDateTime plannedEnd;
    QDateTime projectedEnd;
    qint64 offsetSeconds = 0;
    ScheduleLook look = ScheduleLook::OnTime;

    // "落后 03:20", "提前 01:10" or "准点" in the interface language.
    QString Text() const;
};
