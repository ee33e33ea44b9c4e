#pragma once
// Where the engine reads time. Two readings: the local wall-clock date-time (what the display and the
// log show, and what AutoAdjust follows) and a monotonic millisecond count that never jumps (what the
// tick deadlines follow). Tests inject a manual clock.
#include <QDateTime>
#include <QElapsedTimer>

class Clock {
  public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;       // local date-time
    virtual qint64 monotonicMs() const = 0;  // milliseconds since an arbitrary fixed origin
};

class SystemClock final : public Clock {
  public:
    SystemClock() { started_.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 monotonicMs() const override { return started_.elapsed(); }

  private:
    QElapsedTimer started_;  // monotonic on Linux (CLOCK_MONOTONIC)
};
