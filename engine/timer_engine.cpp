#include "engine/timer_engine.h"

#include "engine/date_time_format.h"
#include "engine/engine_keys.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"
#include "settings/text_helpers.h"

using namespace engine_keys;

namespace {
const QString kColon = QStringLiteral(":");
const QString kBlank = QStringLiteral(" ");
constexpr int kCountInterval = 500;
constexpr int kClockInterval = 1000;
}  // namespace

TimerEngine::TimerEngine(SettingsFile& settings, TimerHost& host, const Clock& clock)
    : settings_(settings), host_(host), clock_(clock), stages_(settings), tick_(clock, [this] { Timer1Timer(); }) {}

// ---- settings load ----

void TimerEngine::LoadSettings() {
    LoadSessionSettings(settings_, session_);
    session_.PhaseCode = u'0';
}

StageMenu TimerEngine::BuildStageMenu() const {
    return ::BuildStageMenu(settings_, stages_.CurrentStage());
}

void TimerEngine::MakeStageOneCurrent() {
    stages_.SetCurrentStage(1);
    host_.MarkStageDefault(1);
    ApplyStage();
}

void TimerEngine::ApplyTickSetting() {
    if (session_.TimerMode == 2) {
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
    if (s.TimerMode == 2) {
        ShowTime();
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
    if (session_.TimerMode == 0) {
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
    if (s.PhaseCode == u'6') {
        host_.PlayPhaseSound(u'6', s.UseSoundFile);
        FormatCounters();
        return;
    }
    const int standard = s.StandardMinutes * 60 + s.StandardSeconds;
    const int current = s.Minutes * 60 + s.Seconds;
    if (current < standard && standard <= current + s.FinalSeconds) {
        s.PreviousPhase = s.PhaseCode;
        s.PhaseCode = u'6';
        EnterPhaseWith(kSoundModeFinal);
        FormatCounters();
        return;
    }
    if (s.Seconds == s.NextAlarmSeconds && s.Minutes == s.NextAlarmMinutes) {
        if (s.PhaseCode == u'0')
            s.PhaseCode = u'1';
        EnterPhaseWith(kSoundModeAlarm);
        FormatCounters();
        if (s.PhaseCode != u'4')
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
    if (s.PhaseCode == u'6') {
        host_.PlayPhaseSound(u'6', s.UseSoundFile);
        return;
    }
    if (s.FinalSeconds > 2 && s.Minutes * 60 + s.Seconds <= s.FinalSeconds) {
        s.PreviousPhase = s.PhaseCode;
        s.PhaseCode = u'6';
        EnterPhaseWith(kSoundModeFinal);
        return;
    }
    const bool armed = s.NextAlarmMinutes + s.NextAlarmSeconds != 0;
    const bool elapsedIsAlarm = (s.NextAlarmMinutes + s.Minutes) * 60 + s.Seconds + s.NextAlarmSeconds ==
                                s.StandardMinutes * 60 + s.StandardSeconds;
    if (armed && elapsedIsAlarm) {
        if (s.PhaseCode == u'0')
            s.PhaseCode = u'1';
        EnterPhaseWith(kSoundModeAlarm);
        if (s.PhaseCode != u'4')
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

void TimerEngine::EnterPhaseWith(const QString& soundModeKey) {
    session_.UseSoundFile = ReadUseSoundFile(settings_, soundModeKey);
    host_.EnterPhase(session_.PhaseCode, session_.UseSoundFile);
}

void TimerEngine::EnterOvertime() {
    TimerSession& s = session_;
    s.PreviousPhase = s.PhaseCode;
    s.PhaseCode = u'7';
    EnterPhaseWith(kSoundModeOver);
    switch (s.OverTimeMode) {
        case 0:
            s.CountingUp = true;
            break;
        case 1:
            Action_stopExecute();
            host_.ShowNote(Note(kTextAutoStop));
            break;
        case 2:
            ResetTiming();
            break;
        case 3: {
            const int next = stages_.NextStage(stages_.CurrentStage());
            stages_.SetCurrentStage(next);
            ApplyStage();
            host_.MarkStageDefault(next);
            ResetTiming();
            break;
        }
        default:
            break;
    }
    FormatCounters();
    host_.PresentationTimeUp();
}

void TimerEngine::ArmNextAlarm() {
    TimerSession& s = session_;
    s.NextAlarmMinutes = 0;
    s.NextAlarmSeconds = 0;
    const QChar next(s.PhaseCode.unicode() + 1);
    const QString section = StageSection(stages_.CurrentStage());
    const int k = next.digitValue();
    if (!settings_.ReadBool(section, AlarmOn(k), false))
        return;
    s.NextAlarmMinutes = settings_.ReadInteger(section, AlarmMinutes(k), 0);
    s.NextAlarmSeconds = settings_.ReadInteger(section, AlarmSeconds(k), 0);
    s.PreviousPhase = s.PhaseCode;
    s.PhaseCode = next;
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
    if (s.TimerMode == 2)
        return FormatDateTime(s.DateTimePattern, clock_.now());
    const QString& separator = s.FlashSeparator ? s.ColonText : kColon;
    return PadText(s.MinuteText, s.MinutePad, 2, false) + separator + s.SecondText.trimmed();
}

void TimerEngine::ShowTime() {
    shownText_ = TimeText();
    host_.ShowTimeText(shownText_);
    if (session_.ShowMode != 1 && keys::MainBool(settings_, kTimeLabel, kCenter))
        host_.CentreTimeLabel(true);
    host_.SetApplicationTitle(host_.IsMinimised() ? shownText_ : QStringLiteral("Tickora"));
}

QString TimerEngine::Note(const QString& key) const {
    return keys::MainText(settings_, kNoteLabel, key);
}

// ---- operations ----

CommandState TimerEngine::Commands() const {
    const bool ready = state_ == State::Ready;
    const bool stopped = state_ == State::Stopped;
    const bool timing = !ready && !stopped;
    CommandState c;
    c.start = !timing;
    c.stop = timing;
    c.pause = timing;
    c.reset = timing;
    c.settings = ready;
    c.leave = !timing;
    c.adjust = !timing;
    c.startCaption = stopped ? QStringLiteral("清零") : QStringLiteral("开始");
    c.pauseCaption = state_ == State::Paused ? QStringLiteral("继续") : QStringLiteral("暂停");
    return c;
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
    if (s.TimerMode == 2)
        return;
    if (state_ == State::Stopped) {  // Clear
        s.PhaseCode = u'0';
        if (s.TimerMode == 0) {
            s.SecondText = QStringLiteral("00");
            s.MinuteText = QStringLiteral("0");
        } else {
            s.SecondText = Pad(s.StandardSeconds, QStringLiteral("0"));
            s.MinuteText = Pad(s.StandardMinutes, s.MinutePad);
        }
        SetState(State::Ready);
        host_.ApplyPhaseLooks(u'0');
        host_.ShowNote(QString());
        host_.AdvanceMarqueeAfterClear();
        ShowTime();
        return;
    }

    host_.LeaveLayoutAdjust();
    s.CountingUp = s.TimerMode == 0;
    s.PhaseCode = u'0';
    EnterPhaseWith(kSoundModeStart);
    ArmNextAlarm();
    if (s.TimerMode == 0) {
        s.Minutes = 0;
        s.Seconds = 0;
    } else {
        s.Minutes = s.StandardMinutes;
        s.Seconds = s.StandardSeconds;
        if (s.Minutes == 0 && s.Seconds == 0) {
            host_.ShowMessage(QStringLiteral("标准时间不能为零！"));
            // Reached from a reset or a stage change while timing: the tick is off now, so the controls
            // must say so.
            if (state_ != State::Ready)
                SetState(State::Ready);
            return;
        }
    }
    if (s.LogOn)
        host_.Log(QStringLiteral("开始计时,标准时间：") + shownText_);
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
    if (s.TimerMode == 2 || (state_ != State::Running && state_ != State::Paused))
        return;
    s.UseSoundFile = ReadUseSoundFile(settings_, kSoundModePause);
    if (state_ == State::Running) {
        s.ColonText = kColon;
        tick_.stop();
        ++runGeneration_;
        SetState(State::Paused);
        host_.StopMediaIfPlaying();
        if (s.UseSoundFile) {
            host_.PlayPhaseSound(u'8', true);
        } else {
            host_.QueueSpeech(QStringLiteral("pause"));
            if (s.LogOn)
                host_.Log(QStringLiteral("暂停计时."));
        }
    } else {
        SetState(State::Running);
        if (s.UseSoundFile) {
            host_.PlayPhaseSound(u'9', true);
        } else {
            host_.QueueSpeech(QStringLiteral("continue"));
            if (s.LogOn)
                host_.Log(QStringLiteral("恢复计时."));
        }
        StartTick();
    }
    ShowTime();
}

void TimerEngine::Action_stopExecute() {
    TimerSession& s = session_;
    if (s.TimerMode == 2 || (state_ != State::Running && state_ != State::Paused))
        return;
    tick_.stop();
    ++runGeneration_;
    if (s.LogOn)
        host_.Log(QStringLiteral("停止计时."));
    s.UseSoundFile = ReadUseSoundFile(settings_, kSoundModeStop);
    if (s.OverTimeMode != 1 && s.PhaseCode == u'7')
        host_.StopMediaIfPlaying();

    const QString used = QStringLiteral("实际用时:");
    const QString over = QStringLiteral("超时:");
    bool overtime = false;
    // minus = counters - standard (overtime) or standard - counters (time used), borrowing a minute.
    const auto difference = [&](int minutes, int seconds) {
        if (seconds < 0) {
            seconds += 60;
            --minutes;
        }
        s.MinuteText = Pad(minutes, s.MinutePad);
        s.SecondText = Pad(seconds, QStringLiteral("0"));
    };
    if (s.TimerMode == 1) {
        overtime = s.CountingUp;
        if (!overtime)
            difference(s.StandardMinutes - s.Minutes, s.StandardSeconds - s.Seconds);
    } else {
        const int standard = s.StandardMinutes * 60 + s.StandardSeconds;
        overtime = !(standard >= s.Minutes * 60 + s.Seconds || s.StandardMinutes + s.StandardSeconds == 0);
        if (overtime)
            difference(s.Minutes - s.StandardMinutes, s.Seconds - s.StandardSeconds);
    }
    host_.ShowNote(overtime ? Note(kTextStop2) : Note(kTextStop1));
    if (s.LogOn)
        host_.Log((overtime ? over : used) + s.MinuteText + kColon + s.SecondText);

    if (s.UseSoundFile) {
        host_.PlayPhaseSound(u'5', true);
    } else {
        host_.QueueStopSentence(s);
    }
    s.ColonText = kColon;
    ShowTime();
    SetState(State::Stopped);
    host_.FocusCommand(false);
    s.PhaseCode = u'0';
}

void TimerEngine::ResetTiming() {
    if (session_.TimerMode == 2)
        return;
    tick_.stop();
    ++runGeneration_;
    session_.PhaseCode = u'0';
    host_.ApplyPhaseLooks(u'0');
    host_.ShowNote(QString());
    FormatCounters();
    Action_startExecute();
}

// ---- stages ----

void TimerEngine::ApplyStage() {
    TimerSession& s = session_;
    const StageRecord stage = stages_.Read(stages_.CurrentStage());
    s.StandardMinutes = stage.standardMinutes;
    s.StandardSeconds = stage.standardSeconds;
    s.FinalSeconds = stage.finalOn ? stage.finalSeconds : 0;
    if (s.TimerMode == 0) {
        s.MinuteText = s.MinutePad + u'0';
        s.SecondText = QStringLiteral("00");
    } else if (s.TimerMode == 1) {
        s.SecondText = Pad(s.StandardSeconds, QStringLiteral("0"));
        s.MinuteText = Pad(s.StandardMinutes, s.MinutePad);
    }
    ShowTime();
    if (keys::MainBool(settings_, kTimeLabel, kCenter))
        host_.CentreTimeLabel(false);
    host_.ShowStageName(stage.name);
    if (s.LogOn)
        host_.Log(QStringLiteral("切换阶段为：") + stage.name);
}

void TimerEngine::SelectStage(int stage) {
    if (stage < 1 || stage > kStageCount)
        return;
    if (tick_.isActive())
        return;
    if (stages_.CurrentStage() == stage)
        return;
    stages_.SetCurrentStage(stage);
    ApplyStage();
    host_.MarkStageDefault(stage);
}
