#include "engine/timer_engine.h"

#include <algorithm>

#include "engine/command_texts.h"
#include "engine/date_time_format.h"
#include "engine/run_position.h"
#include "engine/wall_time.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"
#include "settings/text_helpers.h"

using keys::At;

namespace {
const QString kColon = QStringLiteral(":");
const QString kBlank = QStringLiteral(" ");
constexpr int kCountInterval = 500;
constexpr int kClockInterval = 1000;
constexpr int kTimeOnlyShowMode = 1;  // [SYSTEM] ShowMode of the window that shows the digits alone
}  // namespace

TimerEngine::TimerEngine(SettingsFile& settings, TimerHost& host, const Clock& clock)
    : settings_(settings), host_(host), clock_(clock), stages_(settings), tick_(clock, [this] { Timer1Timer(); }) {}

// ---- settings load ----

void TimerEngine::LoadProgramme() {
    countTo_.reset();
    LoadSessionSettings(settings_, session_);
    schedule_ = ReadScheduleSettings(settings_);
    programme_ = ReadProgramme(stages_);
    session_.PhaseCode = phase::kStandard;
    host_.ShowStageMenu(BuildStageMenu(settings_, 1));
    MakeStageOneCurrent();
    ApplyTickSetting();
}

void TimerEngine::MakeStageOneCurrent() {
    stages_.SetCurrentStage(1);
    host_.MarkStageDefault(1);
    ApplyStage();
}

void TimerEngine::ApplyTickSetting() {
    if (session_.TimerMode == TimerMode::SystemTime) {
        tick_.start(kClockInterval, false);
        return;
    }
    // Leaving system-time mode: a ready timer must not tick on.
    if (state_ != State::Running)
        tick_.stop();
    tick_.setInterval(kCountInterval);
}

// ---- the tick ----

void TimerEngine::Timer1Timer() {
    TimerSession& s = session_;
    if (s.TimerMode == TimerMode::SystemTime) {
        ShowTime();
        return;
    }
    if (countTo_) {
        FollowWallClock();
        return;
    }
    int toCount = 1;
    if (!s.AutoAdjust) {
        if (s.ColonText == kColon) {
            s.ColonText = kBlank;
            ShowTime();
            return;
        }
        s.ColonText = kColon;
    } else {
        s.ColonText = kBlank;
        toCount = WallSecondsToCount();
        if (toCount == 0) {
            ShowTime();
            return;
        }
        s.LastSecondStamp = clock_.now();
        lastCountMonotonic_ = clock_.monotonicMs();
        s.ColonText = kColon;
    }
    // Seconds a late tick owes are counted one by one, each through every check; a stop, reset or
    // restart on the way ends the catch-up.
    const quint64 run = runGeneration_;
    for (int i = 0; i < toCount && run == runGeneration_; ++i)
        CountOneSecond();
}

int TimerEngine::WallSecondsToCount() {
    const QDateTime now = clock_.now();
    const QDateTime& last = session_.LastSecondStamp;
    if (!last.isValid())
        return 1;
    const qint64 changed = now.toSecsSinceEpoch() - last.toSecsSinceEpoch();
    if (changed == 0)
        return 0;
    // The wall clock was set back, or forward further than time has passed: one second, as the plain
    // rule counts, and follow the clock from here.
    const qint64 possible = (clock_.monotonicMs() - lastCountMonotonic_) / 1000 + 1;
    if (changed < 0 || changed > possible)
        return 1;
    return static_cast<int>(changed);
}

void TimerEngine::CountOneSecond() {
    if (session_.TimerMode == TimerMode::CountUp) {
        CountUpSecond();
    } else if (!session_.CountingUp) {
        CountDownSecond();
    } else {
        CountOvertimeSecond();
    }
}

void TimerEngine::CountUpSecond() {
    TimerSession& s = session_;
    if (++s.Seconds == 60) {
        s.Seconds = 0;
        if (++s.Minutes == 60)
            s.Minutes = 0;
    }
    host_.PresentationCountdownStep(CountdownKind::CountUp);
    if (s.Seconds == s.StandardSeconds && s.Minutes == s.StandardMinutes) {
        EnterOvertime();
        return;
    }
    if (s.PhaseCode == phase::kFinalSeconds) {
        host_.FinalSecondSound(Timing());
        FormatCounters();
        return;
    }
    const int standard = s.StandardMinutes * 60 + s.StandardSeconds;
    const int current = s.Minutes * 60 + s.Seconds;
    if (current < standard && standard <= current + s.FinalSeconds) {
        s.PreviousPhase = s.PhaseCode;
        s.PhaseCode = phase::kFinalSeconds;
        EnterPhase();
        FormatCounters();
        return;
    }
    if (s.Seconds == s.NextAlarmSeconds && s.Minutes == s.NextAlarmMinutes) {
        if (s.PhaseCode == phase::kStandard)
            s.PhaseCode = phase::Alarm(1);
        EnterPhase();
        FormatCounters();
        if (s.PhaseCode != phase::Alarm(phase::kAlarms))
            ArmNextAlarm();
        return;
    }
    FormatCounters();
}

void TimerEngine::CountDownSecond() {
    TimerSession& s = session_;
    --s.Seconds;
    if (s.Seconds == 0 && s.Minutes == 0) {
        EnterOvertime();
        FormatCounters();
        return;
    }
    if (s.Seconds == -1) {
        s.Seconds = 59;
        --s.Minutes;
    }
    FormatCounters();
    host_.PresentationCountdownStep(CountdownKind::CountDownBeforeZero);
    if (s.PhaseCode == phase::kFinalSeconds) {
        host_.FinalSecondSound(Timing());
        return;
    }
    if (s.FinalSeconds > 2 && s.Minutes * 60 + s.Seconds <= s.FinalSeconds) {
        s.PreviousPhase = s.PhaseCode;
        s.PhaseCode = phase::kFinalSeconds;
        EnterPhase();
        return;
    }
    const bool armed = s.NextAlarmMinutes + s.NextAlarmSeconds != 0;
    const bool elapsedIsAlarm = (s.NextAlarmMinutes + s.Minutes) * 60 + s.Seconds + s.NextAlarmSeconds ==
                                s.StandardMinutes * 60 + s.StandardSeconds;
    if (armed && elapsedIsAlarm) {
        if (s.PhaseCode == phase::kStandard)
            s.PhaseCode = phase::Alarm(1);
        EnterPhase();
        if (s.PhaseCode != phase::Alarm(phase::kAlarms))
            ArmNextAlarm();
        return;
    }
    FormatCounters();
}

void TimerEngine::CountOvertimeSecond() {
    TimerSession& s = session_;
    if (++s.Seconds == 60) {
        s.Seconds = 0;
        ++s.Minutes;
    }
    host_.PresentationCountdownStep(CountdownKind::CountDownOvertime);
    FormatCounters();
}

// The phase entry, in one place: the sound, then look, flash and note. The overtime action that may
// follow is EnterOvertime's.
void TimerEngine::EnterPhase() {
    const int rank = PhaseRank(session_.PhaseCode);
    // A phase this run passed before time was given back has had its sound (AdjustTime).
    if (rank > quietThrough_)
        host_.PhaseSound(Timing());
    shownPhase_ = session_.PhaseCode;
    reachedRank_ = std::max(reachedRank_, rank);
    host_.ShowPhase(session_.PhaseCode, session_.PreviousPhase);
}

void TimerEngine::EnterOvertime() {
    TimerSession& s = session_;
    s.PreviousPhase = s.PhaseCode;
    s.PhaseCode = phase::kOvertime;
    EnterPhase();
    switch (s.OverTimeMode) {
        case OvertimeAction::None:
            s.CountingUp = true;
            break;
        case OvertimeAction::Stop:
            // After the overtime sound, look and note; the time-up note replaces the stop's own.
            Action_stopExecute();
            host_.ShowNote(keys::Read(settings_, keys::note::Text_AutoStop));
            break;
        case OvertimeAction::Reset:
            ResetTiming();
            break;
        case OvertimeAction::NextStage: {
            const int next = stages_.NextStage(stages_.CurrentStage());
            stages_.SetCurrentStage(next);
            ApplyStage();
            host_.MarkStageDefault(next);
            ResetTiming();
            break;
        }
    }
    FormatCounters();
    host_.PresentationTimeUp();
}

void TimerEngine::ArmNextAlarm() {
    TimerSession& s = session_;
    s.NextAlarmMinutes = 0;
    s.NextAlarmSeconds = 0;
    // "0" arms alarm 1, alarm k arms alarm k + 1.
    const int k = phase::AlarmNumber(s.PhaseCode) + 1;
    const int stage = stages_.CurrentStage();
    if (k > phase::kAlarms || !keys::Read(settings_, At(keys::stage::T, stage, k)))
        return;
    s.NextAlarmMinutes = keys::Read(settings_, At(keys::stage::Time_M_A, stage, k));
    s.NextAlarmSeconds = keys::Read(settings_, At(keys::stage::Time_S_A, stage, k));
    s.PreviousPhase = s.PhaseCode;
    s.PhaseCode = phase::Alarm(k);
}

// ---- the time text ----

QString TimerEngine::Pad(int value, const QString& fill) const {
    return PadText(QString::number(value), fill, 2, false);
}

void TimerEngine::FormatCounters() {
    session_.SecondText = Pad(session_.Seconds, QStringLiteral("0"));
    session_.MinuteText = Pad(session_.Minutes, session_.MinutePad);
    ShowTime();
}

QString TimerEngine::TimeText() const {
    const TimerSession& s = session_;
    if (s.TimerMode == TimerMode::SystemTime)
        return FormatDateTime(s.DateTimePattern, clock_.now());
    const QString& separator = s.FlashSeparator ? s.ColonText : kColon;
    return PadText(s.MinuteText, s.MinutePad, 2, false) + separator + s.SecondText.trimmed();
}

QString TimerEngine::SteadyTimeText() const {
    const TimerSession& s = session_;
    if (s.TimerMode == TimerMode::SystemTime)
        return TimeText();
    return PadText(s.MinuteText, s.MinutePad, 2, false) + kColon + s.SecondText.trimmed();
}

std::optional<int> TimerEngine::RemainingSeconds() const {
    const TimerSession& s = session_;
    if (s.TimerMode == TimerMode::SystemTime)
        return std::nullopt;
    const int standard = s.StandardMinutes * 60 + s.StandardSeconds;
    if (state_ == State::Ready)
        return standard;
    return standard - ElapsedSeconds();
}

// ---- the schedule ----

std::optional<ScheduleOffset> TimerEngine::Schedule() const {
    if (!schedule_.showOffset || session_.TimerMode == TimerMode::SystemTime)
        return std::nullopt;
    const QDateTime now = clock_.now();
    const QDateTime start =
        schedule_.start ? NearestInstantShowing(*schedule_.start, now) : day_.FirstStart(now).value_or(QDateTime());
    if (!start.isValid())
        return std::nullopt;
    return ScheduleOffset::Of({programme_, start, stages_.CurrentStage(), StageTimeLeft(), day_.Run(now), now});
}

std::optional<int> TimerEngine::OffsetSeconds() const {
    const std::optional<ScheduleOffset> schedule = Schedule();
    if (!schedule)
        return std::nullopt;
    return static_cast<int>(schedule->offsetSeconds);
}

// A stage that is not timing has its whole time ahead of it until it has run today, none after.
int TimerEngine::StageTimeLeft() const {
    switch (state_) {
        case State::Running:
        case State::Paused:
            return RemainingSeconds().value_or(0);
        case State::Ready:
            if (day_.Run(clock_.now())[static_cast<std::size_t>(stages_.CurrentStage())])
                return 0;
            return session_.StandardMinutes * 60 + session_.StandardSeconds;
        case State::Stopped:
            break;
    }
    return 0;
}

QString TimerEngine::StandardTimeText() const {
    const TimerSession& s = session_;
    return Pad(s.StandardMinutes, s.MinutePad) + kColon + Pad(s.StandardSeconds, QStringLiteral("0"));
}

TimingValues TimerEngine::Timing() const {
    const TimerSession& s = session_;
    TimingValues t;
    t.mode = s.TimerMode;
    t.phase = s.PhaseCode;
    t.minutes = s.Minutes;
    t.seconds = s.Seconds;
    t.standardMinutes = s.StandardMinutes;
    t.standardSeconds = s.StandardSeconds;
    t.countingUp = s.CountingUp;
    // The system-time clock counts as running: an announcement there speaks the counters as they stand.
    t.running = tick_.isActive();
    t.givenSeconds = givenSeconds_;
    return t;
}

void TimerEngine::ShowTime() {
    shownText_ = TimeText();
    host_.ShowTimeText(shownText_);
    if (session_.ShowMode != kTimeOnlyShowMode && keys::Read(settings_, keys::timelabel::Center))
        host_.CentreTimeLabel(true);
    host_.SetApplicationTitle(host_.IsMinimised() ? shownText_ : QString::fromUtf8(command_text::kProgramTitle));
}

// ---- operations ----

CommandState TimerEngine::Commands() const {
    return CommandsFor(state_ == State::Ready, state_ == State::Stopped, state_ == State::Paused, true);
}

void TimerEngine::SetState(State state) {
    state_ = state;
    host_.SetCommands(Commands());
}

void TimerEngine::StartTick() {
    session_.LastSecondStamp = clock_.now();
    lastCountMonotonic_ = clock_.monotonicMs();
    tick_.start(kCountInterval, true);
}

void TimerEngine::Action_startExecute() {
    TimerSession& s = session_;
    if (s.TimerMode == TimerMode::SystemTime)
        return;
    if (state_ == State::Stopped) {  // Clear
        s.PhaseCode = phase::kStandard;
        if (s.TimerMode == TimerMode::CountUp) {
            s.SecondText = QStringLiteral("00");
            s.MinuteText = QStringLiteral("0");
        } else {
            s.SecondText = Pad(s.StandardSeconds, QStringLiteral("0"));
            s.MinuteText = Pad(s.StandardMinutes, s.MinutePad);
        }
        SetState(State::Ready);
        host_.ApplyPhaseLooks(phase::kStandard);
        host_.ShowNote(QString());
        host_.AdvanceMarqueeAfterClear();
        ShowTime();
        return;
    }

    host_.LeaveLayoutAdjust();
    s.CountingUp = s.TimerMode == TimerMode::CountUp;
    s.PhaseCode = phase::kStandard;
    reachedRank_ = -1;
    quietThrough_ = -1;
    givenSeconds_ = 0;
    EnterPhase();
    ArmNextAlarm();
    if (s.TimerMode == TimerMode::CountUp) {
        s.Minutes = 0;
        s.Seconds = 0;
    } else {
        s.Minutes = s.StandardMinutes;
        s.Seconds = s.StandardSeconds;
        if (s.Minutes == 0 && s.Seconds == 0) {
            host_.ShowMessage(QCoreApplication::translate("Tickora", "标准时间不能为零！"));
            // Reached from a reset or a stage change while timing: the tick is off now, so the controls
            // must say so.
            if (state_ != State::Ready)
                SetState(State::Ready);
            return;
        }
    }
    if (s.LogOn)
        host_.Log(QStringLiteral("开始计时,标准时间：") + StandardTimeText());
    day_.StageStarted(stages_.CurrentStage(), clock_.now());
    // The first second is counted one whole second after the start, whatever the separator showed.
    s.ColonText = kColon;
    ++runGeneration_;
    SetState(State::Running);
    host_.FocusCommand(true);
    StartTick();
    ShowTime();
}

void TimerEngine::Action_pauseExecute() {
    TimerSession& s = session_;
    if (s.TimerMode == TimerMode::SystemTime || (state_ != State::Running && state_ != State::Paused))
        return;
    if (state_ == State::Running) {
        s.ColonText = kColon;
        tick_.stop();
        ++runGeneration_;
        SetState(State::Paused);
        if (host_.PauseSound(Timing()) && s.LogOn)
            host_.Log(QStringLiteral("暂停计时."));
    } else {
        SetState(State::Running);
        if (host_.ContinueSound(Timing()) && s.LogOn)
            host_.Log(QStringLiteral("恢复计时."));
        StartTick();
        // The end stayed on the wall while the display stood still.
        if (countTo_) {
            FollowWallClock();
            s.ColonText = kColon;
        }
    }
    ShowTime();
}

void TimerEngine::Action_stopExecute() {
    TimerSession& s = session_;
    if (s.TimerMode == TimerMode::SystemTime || (state_ != State::Running && state_ != State::Paused))
        return;
    tick_.stop();
    ++runGeneration_;
    if (s.LogOn)
        host_.Log(QStringLiteral("停止计时."));

    const QString used = QStringLiteral("实际用时:");
    const QString over = QStringLiteral("超时:");
    bool overtime = false;
    // minus = counters - standard (overtime) or standard - counters (time used), borrowing a minute.
    const auto difference = [&](int minutes, int seconds) {
        if (givenSeconds_ != 0) {  // time moved in this run: whole minutes may carry either way
            const int total = std::max(0, minutes * 60 + seconds);
            minutes = total / 60;
            seconds = total % 60;
        } else if (seconds < 0) {
            seconds += 60;
            --minutes;
        }
        s.MinuteText = Pad(minutes, s.MinutePad);
        s.SecondText = Pad(seconds, QStringLiteral("0"));
    };
    if (s.TimerMode == TimerMode::CountDown) {
        overtime = s.CountingUp;
        // The time used counts the time given or taken; an overtime is beyond the time granted.
        if (!overtime)
            difference(s.StandardMinutes - s.Minutes, s.StandardSeconds - s.Seconds + givenSeconds_);
    } else {
        const int standard = s.StandardMinutes * 60 + s.StandardSeconds;
        overtime = !(standard >= s.Minutes * 60 + s.Seconds || s.StandardMinutes + s.StandardSeconds == 0);
        if (overtime)
            difference(s.Minutes - s.StandardMinutes, s.Seconds - s.StandardSeconds);
        else if (givenSeconds_ != 0)
            difference(s.Minutes, s.Seconds + givenSeconds_);
    }
    host_.ShowNote(keys::Read(settings_, overtime ? keys::note::Text_Stop2 : keys::note::Text_Stop1));
    if (s.LogOn)
        host_.Log((overtime ? over : used) + s.MinuteText + kColon + s.SecondText);

    host_.StopSound(Timing(), s.OverTimeMode);
    s.ColonText = kColon;
    ShowTime();
    SetState(State::Stopped);
    host_.FocusCommand(false);
    s.PhaseCode = phase::kStandard;
    EndCountTo();
}

void TimerEngine::ResetTiming() {
    if (session_.TimerMode == TimerMode::SystemTime)
        return;
    EndCountTo();
    tick_.stop();
    ++runGeneration_;
    session_.PhaseCode = phase::kStandard;
    host_.ApplyPhaseLooks(phase::kStandard);
    host_.ShowNote(QString());
    FormatCounters();
    Action_startExecute();
}

// ---- stages ----

void TimerEngine::ApplyStage() {
    TimerSession& s = session_;
    const StageRecord stage = stages_.Read(stages_.CurrentStage());
    ApplyStageTimes(stage);
    if (s.TimerMode == TimerMode::CountUp) {
        s.MinuteText = s.MinutePad + QStringLiteral("0");
        s.SecondText = QStringLiteral("00");
    } else if (s.TimerMode == TimerMode::CountDown) {
        s.SecondText = Pad(s.StandardSeconds, QStringLiteral("0"));
        s.MinuteText = Pad(s.StandardMinutes, s.MinutePad);
    }
    ShowTime();
    if (keys::Read(settings_, keys::timelabel::Center))
        host_.CentreTimeLabel(false);
    host_.ShowStageName(stage.name);
    if (s.LogOn)
        host_.Log(QStringLiteral("切换阶段为：") + stage.name);
}

void TimerEngine::ApplyStageTimes(const StageRecord& stage) {
    session_.StandardMinutes = stage.standardMinutes;
    session_.StandardSeconds = stage.standardSeconds;
    session_.FinalSeconds = stage.finalOn ? stage.finalSeconds : 0;
}

void TimerEngine::SelectStage(int stage) {
    if (stage < 1 || stage > kStageCount)
        return;
    if (tick_.isActive())
        return;
    if (stages_.CurrentStage() == stage)
        return;
    // Paused, the run goes on in the new stage from the time it has used: its standard time, final seconds
    // and alarms apply at once, and Continue counts on from there.
    const bool paused = state_ == State::Paused;
    const int elapsed = paused ? ElapsedSeconds() : 0;
    EndCountTo();
    stages_.SetCurrentStage(stage);
    ApplyStage();
    if (paused)
        ContinueInStage(elapsed);
    host_.MarkStageDefault(stage);
}
