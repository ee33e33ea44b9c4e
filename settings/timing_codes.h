#pragma once
// Timer modes, overtime actions and phase codes as named values, and the snapshot of the timing state
// that the sounds are built from. The engine, the looks, the sounds and the window all speak of these,
// so they live here, below every one of them.
#include <QChar>

// [SYSTEM] jsMode.
enum class TimerMode { CountUp = 0, CountDown = 1, SystemTime = 2 };

// [SYSTEM] OverTimeMode: what happens when the standard time is used up.
enum class OvertimeAction { None = 0, Stop = 1, Reset = 2, NextStage = 3 };

// PhaseCode values. A code is one character because its digit is appended to key stems (BKC, SF,
// Text_A, ...) to pick the keys of a phase.
namespace phase {

inline constexpr QChar kStandard = u'0';
inline constexpr int kAlarms = 4;
inline constexpr QChar kStop = u'5';  // only while Stop's sound is chosen; never shown
inline constexpr QChar kFinalSeconds = u'6';
inline constexpr QChar kOvertime = u'7';
inline constexpr QChar kPause = u'8';     // only while Pause's sound is chosen; never shown
inline constexpr QChar kContinue = u'9';  // only while Continue's sound is chosen; never shown

// The code of alarm k (1..kAlarms).
constexpr QChar Alarm(int k) {
    return QChar(char16_t(kStandard.unicode() + k));
}
// k for alarm k's code, 0 for every other code.
constexpr int AlarmNumber(QChar code) {
    const int k = code.unicode() - kStandard.unicode();
    return k >= 1 && k <= kAlarms ? k : 0;
}

}  // namespace phase

// The timing state as it stands, handed over by value by whoever owns the session.
struct TimingValues {
    TimerMode mode = TimerMode::CountDown;
    QChar phase = phase::kStandard;  // PhaseCode
    int minutes = 0;                 // counters as the display shows them
    int seconds = 0;
    int standardMinutes = 0;
    int standardSeconds = 0;
    bool countingUp = false;  // in count-down mode: the overtime is being counted
    bool running = false;     // the main tick runs: timing, or the system-time clock
    int givenSeconds = 0;     // time given (+) or taken (-) in this run: the time really passed is the
                              // elapsed time the counters show plus this
};
