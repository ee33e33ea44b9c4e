#include "lite/lite_engine.h"

#include <QFileInfo>

#include "engine/command_texts.h"
#include "lite/lite_keys.h"
#include "lite/lite_settings.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"
#include "settings/text_helpers.h"

namespace {
const QString kColon = QStringLiteral(":");
const QString kBlank = QStringLiteral(" ");
constexpr int kCountInterval = 500;
constexpr int kTimeOnlyShowMode = 1;  // [SYSTEM] ShowMode of the window that shows the digits alone

QString Pad(int value, const QString& fill) {
    return PadText(QString::number(value), fill, 2, false);
}
}  // namespace

LiteEngine::LiteEngine(SettingsFile& settings, LiteHost& host, const Clock& clock)
    : settings_(settings), host_(host), tick_(clock, [this] { Timer1Timer(); }) {}

// ---- settings load ----

void LiteEngine::LoadSettings() {
    LoadLiteSession(settings_, session_);
    session_.PhaseCode = phase::kStandard;
    tick_.stop();
    tick_.setInterval(kCountInterval);
    // The load centres once, whatever the length was before.
    centredLength_ = TimeText().size();
    ShowTime();
    if (session_.CentreTime)
        host_.CentreTimeLabel();
}

// ---- the tick ----

void LiteEngine::Timer1Timer() {
    LiteSession& s = session_;
    if (s.ColonText == kColon) {
        s.ColonText = kBlank;
        ShowTime();
        return;
    }
    s.ColonText = kColon;
    if (s.CountingOvertime)
        CountOvertimeSecond();
    else if (s.CountUp)
        CountUpSecond();
    else
        CountDownSecond();
}

// The display follows every counted second before any phase is entered, so a time up that stops the count
// leaves the time of that moment on the display.
void LiteEngine::CountUpSecond() {
    LiteSession& s = session_;
    if (++s.Seconds == 60) {
        s.Seconds = 0;
        if (++s.Minutes == 60)
            s.Minutes = 0;
    }
    FormatCounters();
    if (s.Seconds == s.StandardSeconds && s.Minutes == s.StandardMinutes) {
        TimeUp();
        return;
    }
    if (s.PhaseCode == phase::kFinalSeconds) {
        host_.PhaseSound(phase::kFinalSeconds);
        return;
    }
    const int standard = s.StandardMinutes * 60 + s.StandardSeconds;
    const int elapsed = s.Minutes * 60 + s.Seconds;
    if (elapsed < standard && standard <= elapsed + s.FinalSeconds) {
        s.PreviousPhase = s.PhaseCode;
        s.PhaseCode = phase::kFinalSeconds;
        EnterPhase();
        return;
    }
    if (s.Seconds == s.AlarmSeconds && s.Minutes == s.AlarmMinutes) {
        s.PhaseCode = phase::Alarm(1);
        EnterPhase();
        ArmAlarm();
    }
}

void LiteEngine::CountDownSecond() {
    LiteSession& s = session_;
    if (--s.Seconds == -1) {
        s.Seconds = 59;
        --s.Minutes;
    }
    FormatCounters();
    if (s.Seconds == 0 && s.Minutes == 0) {
        s.CountingOvertime = true;
        TimeUp();
        return;
    }
    if (s.PhaseCode == phase::kFinalSeconds) {
        host_.PhaseSound(phase::kFinalSeconds);
        return;
    }
    // A final-seconds length of 1 or 2 never starts the phase when counting down.
    if (s.FinalSeconds >= 3 && s.Minutes * 60 + s.Seconds <= s.FinalSeconds) {
        s.PreviousPhase = s.PhaseCode;
        s.PhaseCode = phase::kFinalSeconds;
        EnterPhase();
        return;
    }
    const bool armed = s.AlarmMinutes + s.AlarmSeconds != 0;
    const int elapsed = (s.StandardMinutes - s.Minutes) * 60 + s.StandardSeconds - s.Seconds;
    if (armed && elapsed == s.AlarmMinutes * 60 + s.AlarmSeconds) {
        s.PhaseCode = phase::Alarm(1);
        EnterPhase();
        // Only a marker that the alarm is behind: there is no phase "4" to enter.
        s.PhaseCode = phase::Alarm(4);
    }
}

// Past time up with the automatic stop off: only the count goes on, without a 60-minute wrap, so the stop
// summary can still tell the overtime.
void LiteEngine::CountOvertimeSecond() {
    LiteSession& s = session_;
    if (++s.Seconds == 60) {
        s.Seconds = 0;
        ++s.Minutes;
    }
    FormatCounters();
}

void LiteEngine::TimeUp() {
    LiteSession& s = session_;
    s.PreviousPhase = s.PhaseCode;
    s.PhaseCode = phase::kOvertime;
    EnterPhase();
}

// The phase entry, in one place: sound, looks and flash (not for "0"), the phase's note outside time-only
// mode, and at time up the end of the count or the overtime.
void LiteEngine::EnterPhase() {
    LiteSession& s = session_;
    const QChar code = s.PhaseCode;
    if (code != phase::kStandard) {
        host_.PhaseSound(code);
        host_.ShowPhase(code, s.PreviousPhase);
    }
    if (s.ShowMode != kTimeOnlyShowMode)
        host_.ShowNote(LitePhaseNote(settings_, code));
    if (code != phase::kOvertime)
        return;
    if (s.AutoStop) {
        Action_stopExecute();
        host_.ShowNote(keys::Read(settings_, keys::note::Text_AutoStop));
    } else {
        s.CountingOvertime = true;
        host_.ShowNote(keys::Read(settings_, keys::lite::note::Over));
    }
}

// The single alarm; its code is pending from the start on, as the full edition's first alarm is.
void LiteEngine::ArmAlarm() {
    LiteSession& s = session_;
    s.AlarmMinutes = keys::Read(settings_, keys::lite::time::Time_M_A11);
    s.AlarmSeconds = keys::Read(settings_, keys::lite::time::Time_S_A11);
    if (s.PhaseCode != phase::Alarm(1)) {
        s.PreviousPhase = s.PhaseCode;
        s.PhaseCode = phase::Alarm(1);
    }
}

// ---- the time text ----

void LiteEngine::FormatCounters() {
    session_.SecondText = Pad(session_.Seconds, QStringLiteral("0"));
    session_.MinuteText = Pad(session_.Minutes, session_.MinutePad);
    ShowTime();
}

QString LiteEngine::TimeText() const {
    const LiteSession& s = session_;
    const QString& separator = s.FlashSeparator ? s.ColonText : kColon;
    return PadText(s.MinuteText, s.MinutePad, 2, false) + separator + s.SecondText.trimmed();
}

void LiteEngine::ShowTime() {
    const QString text = TimeText();
    host_.ShowTimeText(text);
    // By characters, not width: a proportional font's digits then do not move the label every second.
    if (session_.ShowMode != kTimeOnlyShowMode && session_.CentreTime && text.size() != centredLength_) {
        centredLength_ = text.size();
        host_.CentreTimeLabel();
    }
    host_.SetApplicationTitle(host_.IsMinimised() ? text : command_text::Shown(lite_text::kProgramTitle));
}

// ---- operations ----

CommandState LiteEngine::Commands() const {
    // The lite edition has no reset item.
    return CommandsFor(state_ == State::Ready, state_ == State::Stopped, state_ == State::Paused, false);
}

void LiteEngine::SetState(State state) {
    state_ = state;
    host_.SetCommands(Commands());
}

void LiteEngine::PlayStartSound() {
    const QString name = keys::Read(settings_, keys::At(keys::sound::SF, phase::kStandard));
    if (name.isEmpty())
        return;
    const QString file = ResolveFileName(name, ProgramDir());
    if (QFileInfo(file).isFile())
        host_.PlayStartSound(file);
}

void LiteEngine::Action_startExecute() {
    LiteSession& s = session_;
    if (state_ == State::Stopped) {  // Clear
        s.PhaseCode = phase::kStandard;
        if (s.CountUp) {
            s.SecondText = QStringLiteral("00");
            s.MinuteText = QStringLiteral("0");
        } else {
            s.SecondText = Pad(s.StandardSeconds, QStringLiteral("0"));
            s.MinuteText = Pad(s.StandardMinutes, s.MinutePad);
        }
        SetState(State::Ready);
        host_.ApplyPhaseLooks(phase::kStandard);
        host_.ShowNote(QString());
        ShowTime();
        return;
    }
    if (state_ != State::Ready)
        return;

    host_.LeaveLayoutAdjust();
    PlayStartSound();
    s.CountingOvertime = false;
    s.PreviousPhase = s.PhaseCode;
    s.PhaseCode = phase::kStandard;
    EnterPhase();
    ArmAlarm();
    if (s.CountUp) {
        s.Minutes = 0;
        s.Seconds = 0;
    } else {
        s.Minutes = s.StandardMinutes;
        s.Seconds = s.StandardSeconds;
        if (s.Minutes == 0 && s.Seconds == 0) {
            host_.ShowMessage(QCoreApplication::translate("Tickora", kZeroStandardTimeMessage));
            return;
        }
    }
    // The first second is counted one whole second after the start, whatever the separator showed.
    s.ColonText = kColon;
    SetState(State::Running);
    host_.FocusCommand(true);
    tick_.start(kCountInterval, true);
    ShowTime();
}

void LiteEngine::Action_pauseExecute() {
    if (state_ == State::Running) {
        session_.ColonText = kColon;
        tick_.stop();
        SetState(State::Paused);
    } else if (state_ == State::Paused) {
        SetState(State::Running);
        tick_.start(kCountInterval, true);
    } else {
        return;
    }
    ShowTime();
}

void LiteEngine::Action_stopExecute() {
    LiteSession& s = session_;
    if (state_ != State::Running && state_ != State::Paused)
        return;
    tick_.stop();

    // minutes:seconds of a difference, borrowing a minute.
    const auto show = [&](int minutes, int seconds) {
        if (seconds < 0) {
            seconds += 60;
            --minutes;
        }
        s.MinuteText = Pad(minutes, s.MinutePad);
        s.SecondText = Pad(seconds, QStringLiteral("0"));
    };
    bool overtime = false;
    if (!s.CountUp) {
        overtime = s.CountingOvertime;
        if (!overtime)
            show(s.StandardMinutes - s.Minutes, s.StandardSeconds - s.Seconds);
    } else {
        const int standard = s.StandardMinutes * 60 + s.StandardSeconds;
        overtime = !(standard >= s.Minutes * 60 + s.Seconds || s.StandardMinutes + s.StandardSeconds == 0);
        if (overtime)
            show(s.Minutes - s.StandardMinutes, s.Seconds - s.StandardSeconds);
    }
    host_.ShowNote(keys::Read(settings_, overtime ? keys::note::Text_Stop2 : keys::note::Text_Stop1));

    s.ColonText = kColon;
    ShowTime();
    SetState(State::Stopped);
    host_.FocusCommand(false);
    s.PhaseCode = phase::kStandard;
}
