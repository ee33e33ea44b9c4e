// Moving the time of a run: "give her two more minutes".
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/command_texts.h"
#include "engine/run_position.h"
#include "engine/timer_engine.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"

namespace {

constexpr const char* kRefuseReady = QT_TRANSLATE_NOOP("Tickora", "计时尚未开始，没有可调整的时间");
constexpr const char* kRefuseStopped = QT_TRANSLATE_NOOP("Tickora", "计时已停止，不能调整时间");
constexpr const char* kRefuseSystemTime = QT_TRANSLATE_NOOP("Tickora", "系统时间模式下没有可调整的计时");
constexpr const char* kRefuseZero = QT_TRANSLATE_NOOP("Tickora", "调整量不能为零");
constexpr const char* kRefuseTooMuch = QT_TRANSLATE_NOOP("Tickora", "调整量超出范围");
constexpr int kCountUpWrap = 60 * 60;  // the count-up display goes from 59:59 to 00:00

bool Refuse(QString* refusal, const char* why) {
    if (refusal)
        *refusal = command_text::Shown(why);
    return false;
}

// Times of the alarms switched on from alarm 1 up to the first one switched off, as ArmNextAlarm meets them.
std::vector<int> AlarmTimes(SettingsFile& settings, int stage) {
    using keys::At;
    std::vector<int> times;
    for (int k = 1; k <= phase::kAlarms && keys::Read(settings, At(keys::stage::T, stage, k)); ++k)
        times.push_back(keys::Read(settings, At(keys::stage::Time_M_A, stage, k)) * 60 +
                        keys::Read(settings, At(keys::stage::Time_S_A, stage, k)));
    return times;
}

}  // namespace

bool TimerEngine::CanAdjustTime(QString* refusal) const {
    if (session_.TimerMode == TimerMode::SystemTime)
        return Refuse(refusal, kRefuseSystemTime);
    if (state_ == State::Ready)
        return Refuse(refusal, kRefuseReady);
    if (state_ == State::Stopped)
        return Refuse(refusal, kRefuseStopped);
    return true;
}

bool TimerEngine::AdjustTime(int seconds, QString* refusal) {
    if (!CanAdjustTime(refusal))
        return false;
    if (seconds == 0)
        return Refuse(refusal, kRefuseZero);
    if (std::abs(seconds) > kMaxTimeAdjust)
        return Refuse(refusal, kRefuseTooMuch);
    if (session_.LogOn) {
        const int amount = std::abs(seconds);
        host_.Log(QStringLiteral("调整时间: ") + (seconds < 0 ? u'-' : u'+') + Pad(amount / 60, QStringLiteral("0")) +
                  u':' + Pad(amount % 60, QStringLiteral("0")));
    }
    // A run that keeps to the wall would fall back to its old end at the next tick: the end moves instead.
    if (countTo_)
        countTo_->end = countTo_->end.addSecs(seconds);
    // Every phase reached so far has had its sound, also when the time brings the run back to it.
    quietThrough_ = reachedRank_;
    MoveToPosition(ElapsedSeconds() - seconds);
    return true;
}

void TimerEngine::ContinueInStage(int elapsed) {
    TimerSession& s = session_;
    // The phases before that time are behind the run: their looks show, their sounds are not played now.
    quietThrough_ = std::numeric_limits<int>::max();
    const int given = givenSeconds_;
    // Placed as the old stage left the counters, then moved to the same elapsed time in the new one.
    s.PhaseCode = phase::kStandard;
    s.PreviousPhase = phase::kStandard;
    if (s.TimerMode == TimerMode::CountDown)
        s.CountingUp = false;
    SetElapsed(0);
    shownPhase_ = phase::kStandard;
    host_.ApplyPhaseLooks(phase::kStandard);
    MoveToPosition(elapsed);
    quietThrough_ = reachedRank_;
    givenSeconds_ = given;
    ShowTime();
}

int TimerEngine::ElapsedSeconds() const {
    const TimerSession& s = session_;
    const int counters = s.Minutes * 60 + s.Seconds;
    if (s.TimerMode == TimerMode::CountUp)
        return counters;
    const int standard = s.StandardMinutes * 60 + s.StandardSeconds;
    return s.CountingUp ? standard + counters : standard - counters;
}

// The counters for an elapsed time, on the side of time-up that CountingUp says.
void TimerEngine::SetElapsed(int elapsed) {
    TimerSession& s = session_;
    int counters = elapsed;
    if (s.TimerMode == TimerMode::CountDown) {
        const int standard = s.StandardMinutes * 60 + s.StandardSeconds;
        counters = s.CountingUp ? elapsed - standard : standard - elapsed;
    }
    s.Minutes = counters / 60;
    s.Seconds = counters % 60;
}

void TimerEngine::MoveToPosition(int elapsed) {
    TimerSession& s = session_;
    const bool countUp = s.TimerMode == TimerMode::CountUp;
    const int standard = s.StandardMinutes * 60 + s.StandardSeconds;
    const int before = ElapsedSeconds();
    // Counting down, time given may lift the time left above the standard time (the elapsed time below 0).
    if (countUp)
        elapsed = std::max(0, elapsed) % kCountUpWrap;
    // Counting up meets the standard time only below an hour, and a standard time of 0:00 never.
    const bool reachable = !countUp || (standard > 0 && standard < kCountUpWrap);

    const std::vector<int> alarms = AlarmTimes(settings_, stages_.CurrentStage());
    if (reachable && elapsed >= standard) {
        if (s.PhaseCode != phase::kOvertime) {
            // Time-up as the tick meets it: from the phase of the second before, at 00:00 (the standard
            // time counting up), with its action.
            const RunPosition last = PositionAt(standard - 1, standard, s.FinalSeconds, countUp, alarms);
            s.PhaseCode = last.phaseCode;
            s.NextAlarmMinutes = last.nextAlarm / 60;
            s.NextAlarmSeconds = last.nextAlarm % 60;
            givenSeconds_ += before - standard;
            SetElapsed(standard);
            EnterOvertime();
            if (s.PhaseCode != phase::kOvertime)
                return;  // the action stopped or started the run again
            givenSeconds_ += standard - elapsed;
        } else {
            givenSeconds_ += before - elapsed;
        }
        SetElapsed(elapsed);
        FormatCounters();
        return;
    }

    if (s.PhaseCode == phase::kOvertime && !countUp)
        s.CountingUp = false;
    givenSeconds_ += before - elapsed;
    SetElapsed(elapsed);
    const RunPosition p = PositionAt(elapsed, standard, s.FinalSeconds, countUp, alarms);
    if (p.shown != shownPhase_) {
        s.PhaseCode = p.shown;
        s.PreviousPhase = p.enteredFrom;
        // Entering "0" leaves its looks to whoever set them; going back to it must set them here.
        if (p.shown == phase::kStandard)
            host_.ApplyPhaseLooks(phase::kStandard);
        EnterPhase();
    }
    s.PhaseCode = p.phaseCode;
    s.PreviousPhase = p.previousPhase;
    s.NextAlarmMinutes = p.nextAlarm / 60;
    s.NextAlarmSeconds = p.nextAlarm % 60;
    FormatCounters();
}
