#pragma once
// The periodic tick behind Timer1. Deadlines are absolute on the monotonic clock (origin + k * interval),
// so waiting never adds up to drift. When the event loop delivers the timeout late, the handler runs once
// for every interval that has passed, so a consumer that counts on every second tick loses nothing.
// The handler may stop or restart the driver; the remaining due ticks are then dropped.
#include <QObject>
#include <QTimer>
#include <functional>

class Clock;

class TickDriver : public QObject {
    Q_OBJECT
  public:
    using Handler = std::function<void()>;
    TickDriver(const Clock& clock, Handler handler, QObject* parent = nullptr);

    // Starts (or restarts) with the first deadline one interval from now. catchUp false: a late timeout
    // runs the handler once (the system-time clock only has to show the present).
    void start(int intervalMs, bool catchUp = true);
    void stop();
    bool isActive() const { return active_; }
    int interval() const { return interval_; }
    void setInterval(int intervalMs) { interval_ = intervalMs; }

    // The timer's slot, public so tests can call it after moving a manual clock.
    void onTimeout();

    qint64 handlerRuns() const { return runs_; }

  private:
    void scheduleNext();

    const Clock& clock_;
    Handler handler_;
    QTimer timer_;
    int interval_ = 500;
    bool catchUp_ = true;
    bool active_ = false;
    qint64 origin_ = 0;
    qint64 done_ = 0;         // intervals handled since origin_
    quint64 generation_ = 0;  // changes on every start/stop
    qint64 runs_ = 0;
};
