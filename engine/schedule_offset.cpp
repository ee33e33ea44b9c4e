#include "engine/schedule_offset.h"

#include <algorithm>
#include <cstdlib>

#include "engine/command_texts.h"
#include "engine/wall_time.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"
#include "settings/text_helpers.h"

namespace {

constexpr const char* kBehind = QT_TRANSLATE_NOOP("Tickora", "落后 %1");
constexpr const char* kAhead = QT_TRANSLATE_NOOP("Tickora", "提前 %1");
constexpr const char* kOnTime = QT_TRANSLATE_NOOP("Tickora", "准点");

bool IsStage(int stage) {
    return stage >= 1 && stage <= kStageCount;
}

// The date of the programme day an instant belongs to.
QDate ProgrammeDate(const QDateTime& at) {
    return at.addSecs(-ScheduleDay::kDayBeginsAtHour * 60 * 60).date();
}

// Minutes and seconds as the time label writes them; an hour and more stays in minutes ("75:00").
QString MinutesText(qint64 seconds) {
    const QString zero = QStringLiteral("0");
    return PadText(QString::number(seconds / 60), zero, 2, false) + u':' +
           PadText(QString::number(seconds % 60), zero, 2, false);
}

}  // namespace

std::vector<ProgrammeStage> ReadProgramme(const StageTable& stages) {
    std::vector<ProgrammeStage> programme;
    for (int k = 1; k <= kStageCount; ++k) {
        if (stages.Exists(k))
            programme.push_back({k, stages.Read(k).standardTotal()});
    }
    return programme;
}

// ---- the day ----

bool ScheduleDay::IsToday(const QDateTime& now) const {
    return first_.isValid() && ProgrammeDate(first_) == ProgrammeDate(now);
}

void ScheduleDay::StageStarted(int stage, const QDateTime& at) {
    if (!IsToday(at)) {
        first_ = at;
        run_.reset();
    }
    if (IsStage(stage))
        run_.set(static_cast<std::size_t>(stage));
}

std::optional<QDateTime> ScheduleDay::FirstStart(const QDateTime& now) const {
    if (!IsToday(now))
        return std::nullopt;
    return first_;
}

StagesRun ScheduleDay::Run(const QDateTime& now) const {
    return IsToday(now) ? run_ : StagesRun();
}

// ---- settings ----

ScheduleSettings ReadScheduleSettings(const SettingsFile& settings) {
    return {ParseTimeOfDay(keys::Read(settings, keys::schedule::Start)),
            keys::Read(settings, keys::schedule::ShowOffset)};
}

// ---- the offset ----

ScheduleOffset ScheduleOffset::Of(const ScheduleInput& in) {
    qint64 planned = 0;
    qint64 toCome = 0;
    for (const ProgrammeStage& p : in.programme) {
        planned += p.standardSeconds;
        const bool run = IsStage(p.stage) && in.run[static_cast<std::size_t>(p.stage)];
        if (p.stage > in.currentStage && !run)
            toCome += p.standardSeconds;
    }
    ScheduleOffset r;
    r.plannedEnd = in.plannedStart.addSecs(planned);
    r.projectedEnd = in.now.addSecs(std::max(0, in.timeLeft) + toCome);
    const qint64 ms = r.projectedEnd.toMSecsSinceEpoch() - r.plannedEnd.toMSecsSinceEpoch();
    r.offsetSeconds = (ms >= 0 ? ms + 500 : ms - 500) / 1000;
    if (std::abs(r.offsetSeconds) <= kOnTimeSeconds)
        r.look = ScheduleLook::OnTime;
    else
        r.look = r.offsetSeconds > 0 ? ScheduleLook::Behind : ScheduleLook::Ahead;
    return r;
}

QString ScheduleOffset::Text() const {
    switch (look) {
        case ScheduleLook::Behind:
            return command_text::Shown(kBehind).arg(MinutesText(offsetSeconds));
        case ScheduleLook::Ahead:
            return command_text::Shown(kAhead).arg(MinutesText(-offsetSeconds));
        case ScheduleLook::OnTime:
            break;
    }
    return command_text::Shown(kOnTime);
}
