#pragma once
// What the slide-show link needs from the main window. Every call arrives on the GUI thread.
#include <QString>

// Which close-countdown formula a counted second uses.
enum class CloseCountdown { CountUp, CountDownBeforeZero, CountDownOvertime };

// The counters as the tick left them after counting a second, and the current stage's standard time.
struct CountdownCounters {
    int minutes = 0;
    int seconds = 0;
    int standardMinutes = 0;
    int standardSeconds = 0;
};

class PresentationHost {
  public:
    virtual ~PresentationHost() = default;

    // The start and stop actions, called directly (a disabled menu item does not stop them).
    virtual void StartAction() = 0;
    virtual void StopAction() = 0;
    // The start item reads "清零": timing was stopped and the start action clears the display.
    virtual bool StartReadsClear() const = 0;
    // Make stage 1..9 current exactly as its stage action does.
    virtual void SelectStage(int stage) = 0;
    virtual CountdownCounters Counters() const = 0;
    // The balloon hint at the time label.
    virtual void ShowBalloon(const QString& header, const QString& text, int timeoutMs) = 0;
    // One operation-log line; written whatever the log switch says.
    virtual void LogLine(const QString& message) = 0;
    // A slide show began: its full-screen window is coming up, and a timer floating over it raises itself.
    virtual void ShowBegan() {}
};
