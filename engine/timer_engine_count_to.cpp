// Counting down to a time of day: "this session ends at 16:30".
#include <algorithm>
#include <limits>

#include "engine/command_texts.h"
#include "engine/run_position.h"
#include "engine/timer_engine.h"
#include "engine/wall_time.h"

namespace {

constexpr const char* kRefuseSystemTime = QT_TRANSLATE_NOOP("Tickora", "系统时间模式下不能倒计时到某一时刻");
constexpr const char* kRefuseInvalid = QT_TRANSLATE_NOOP("Tickora", "请输入有效的时刻，例如 16:30");
constexpr const char* kRefusePast = QT_TRANSLATE_NOOP("Tickora", "%1 已经过去");
constexpr const char* kRefuseTooFar = QT_TRANSLATE_NOOP("Tickora", "%1 距现在超过 24 小时");

// A late tick's few seconds are counted one by one, so each passes every check; beyond that the clock was
// set, and the run moves to where the wall says.
constexpr qint64 kCountedOneByOne = 5;
// A clock set years off moves the run no further than this.
constexpr qint64 kFurthestMove = 1000 * 24 * 60 * 60;

bool Refuse(QString* refusal, const QString& why) {
    if (refusal)
        *refusal = why;
    return false;
}

// Whole seconds to the end as the display counts them: 00:00 shows from the end itself, 00:01 during the
// second before it, negative after it.
qint64 SecondsLeft(const QDateTime& now, const QDateTime& end) {
    const qint64 ms = now.msecsTo(end);
    const qint64 left = ms > 0 ? (ms + 999) / 1000 : -(-ms / 1000);
    return std::clamp(left, -kFurthestMove, kFurthestMove);
}

}  // namespace

bool TimerEngine::CanCountDownTo(QString* refusal) const {
    if (session_.TimerMode == TimerMode::SystemTime)
        return Refuse(refusal, command_text::Shown(kRefuseSystemTime));
    return true;
}

bool TimerEngine::CountDownTo(QTime at, QString* refusal) {
    if (!CanCountDownTo(refusal))
        return false;
    const QDateTime now = clock_.now();
    const CountToEnd target = ResolveCountToEnd(now, at);
    switch (target.refusal) {
        case CountToRefusal::None:
            break;
        case CountToRefusal::Invalid:
            return Refuse(refusal, command_text::Shown(kRefuseInvalid));
        case CountToRefusal::Past:
            return Refuse(refusal, command_text::Shown(kRefusePast).arg(TimeOfDayText(at)));
        case CountToRefusal::TooFar:
            return Refuse(refusal, command_text::Shown(kRefuseTooFar).arg(TimeOfDayText(at)));
    }
    const int length = static_cast<int>(SecondsLeft(now, target.end));
    if (session_.LogOn)
        host_.Log(QStringLiteral("倒计时到 ") + TimeOfDayText(at));
    if (state_ == State::Stopped)
        Action_startExecute();  // Clear
    countTo_ = CountTo{target.end, countTo_ ? countTo_->modeBefore : session_.TimerMode};
    session_.TimerMode = TimerMode::CountDown;
    session_.StandardMinutes = length / 60;
    session_.StandardSeconds = length % 60;
    switch (state_) {
        case State::Ready:
        case State::Stopped:
            Action_startExecute();
            FormatCounters();  // the new time at once, not at the first counted second
            break;
        case State::Running:
            RestartRunAt(length);
            break;
        case State::Paused:
            RestartRunAt(length);
            Action_pauseExecute();  // Continue
            break;
    }
    return true;
}

std::optional<QTime> TimerEngine::EndsAt() const {
    if (!countTo_)
        return std::nullopt;
    return countTo_->end.time();
}

// The run goes on as one of `length` seconds begun now: the looks of "0" without its sound, the first alarm
// armed, and every later phase sounding as it comes.
void TimerEngine::RestartRunAt(int length) {
    TimerSession& s = session_;
    s.CountingUp = false;
    if (shownPhase_ != phase::kStandard) {
        s.PreviousPhase = shownPhase_;
        s.PhaseCode = phase::kStandard;
        host_.ApplyPhaseLooks(phase::kStandard);
        quietThrough_ = std::numeric_limits<int>::max();
        EnterPhase();
    }
    s.PhaseCode = phase::kStandard;
    reachedRank_ = PhaseRank(phase::kStandard);
    quietThrough_ = reachedRank_;
    givenSeconds_ = 0;
    ArmNextAlarm();
    s.Minutes = length / 60;
    s.Seconds = length % 60;
    FormatCounters();
}

void TimerEngine::FollowWallClock() {
    TimerSession& s = session_;
    const int standard = s.StandardMinutes * 60 + s.StandardSeconds;
    const qint64 wallLeft = SecondsLeft(clock_.now(), countTo_->end);
    const qint64 behind = (standard - ElapsedSeconds()) - wallLeft;
    if (behind == 0) {
        s.ColonText = QStringLiteral(" ");
        ShowTime();
        return;
    }
    s.ColonText = QStringLiteral(":");
    if (behind > 0 && behind <= kCountedOneByOne) {
        // A stop, reset or restart on the way ends the catch-up.
        const quint64 run = runGeneration_;
        for (qint64 i = 0; i < behind && run == runGeneration_; ++i)
            CountOneSecond();
        return;
    }
    // Phases already passed have sounded; the one the wall moves the run into sounds, a way back is silent.
    quietThrough_ = reachedRank_;
    MoveToPosition(static_cast<int>(standard - wallLeft));
}

void TimerEngine::EndCountTo() {
    if (!countTo_)
        return;
    session_.TimerMode = countTo_->modeBefore;
    countTo_.reset();
    ApplyStageTimes(stages_.Read(stages_.CurrentStage()));
}
