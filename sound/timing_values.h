#pragma once
// The timing state the sounds are built from, handed over by value by whoever owns the session.
#include <QChar>

enum class CountMode { Up = 0, Down = 1, SystemTime = 2 };

struct TimingValues {
    CountMode mode = CountMode::Down;
    QChar phase = u'0';  // PhaseCode
    int minutes = 0;     // counters as the display shows them
    int seconds = 0;
    int standardMinutes = 0;
    int standardSeconds = 0;
    bool countingUp = false;  // in count-down mode: the overtime is being counted
    bool running = false;     // the main tick runs (not ready, paused or stopped)
};
