#pragma once
// What the remote server needs from the program: a picture of the face as it stands and the named actions.
// The main window implements it. Every call arrives on the GUI thread; the server never touches the window
// from its own thread.
#include <QChar>
#include <QString>
#include <QTime>
#include <optional>

// The face as the time display shows it, and the controls' enabled state.
struct RemoteSnapshot {
    QString timeText;              // the digits exactly as shown (a blinking separator shows as a blank)
    QString steadyTimeText;        // the same without the blink
    std::optional<int> remaining;  // seconds to the end of the standard time, negative beyond; none: clock
    QChar phase = u'0';
    QString state = QStringLiteral("stopped");  // "running", "paused" or "stopped"
    int timerMode = 1;                          // 0 count up, 1 count down, 2 system time
    int stage = 1;
    QString stageName;
    QString note;
    QString title1;
    QString title2;
    QString marquee;
    QString digitColour = QStringLiteral("#ffffff");  // "#rrggbb"
    QString backgroundStart = QStringLiteral("#000000");
    QString backgroundStop = QStringLiteral("#000000");
    bool muted = false;
    // What the operator's menu allows now.
    bool canStart = true;
    bool canPause = false;
    bool canStop = false;
    bool canReset = false;
    QString startCaption;
    QString pauseCaption;
    // The room: the end of a count to a time of day ("16:30:00"), the schedule line (seconds behind,
    // negative ahead; "behind", "ahead" or "onTime") while it is on, the blackout and the attention flash.
    std::optional<QString> endsAt;
    std::optional<int> offsetSeconds;
    QString offsetText;
    QString offsetLook;
    bool blackout = false;
    bool flashing = false;
    bool operator==(const RemoteSnapshot&) const = default;
};

enum class RemoteActionKind {
    Start,
    Pause,
    Stop,
    Reset,
    Stage,
    Mute,
    Announce,
    MarqueeNext,
    MarqueePrevious,
    Message,
    Adjust,
    CountDownTo,
    Flash,
    Blackout
};

struct RemoteAction {
    RemoteActionKind kind = RemoteActionKind::Start;
    int stage = 0;    // Stage: 1..9
    int seconds = 0;  // Adjust: non-zero, bounded
    QString text;     // Message: one line, bounded
    QTime at = {};    // CountDownTo: a valid time of day
    bool on = false;  // Blackout: the state asked for, when onGiven; else a toggle
    bool onGiven = false;
    bool operator==(const RemoteAction&) const = default;
};

// A refused action carries the reason shown to the remote user, as the greyed menu item would tell.
struct RemoteOutcome {
    bool done = true;
    QString refusal;
};

class RemoteHost {
  public:
    virtual ~RemoteHost() = default;
    virtual RemoteSnapshot Snapshot() const = 0;
    // Whether the menu would run the action now (its item enabled), with the reason when not.
    virtual RemoteOutcome Check(const RemoteAction& action) const = 0;
    // Runs a checked action through the same named handler the menu runs; an action only the engine can
    // judge (a time adjustment) may still be refused here. May open a modal box on the face (a stop
    // summary): the server answers the remote user meanwhile.
    virtual RemoteOutcome Perform(const RemoteAction& action) = 0;
    // One operation-log line; the host decides whether the log is on.
    virtual void Log(const QString& message) = 0;
};
