#include "engine/tick_driver.h"

#include <algorithm>

#include "engine/clock.h"

TickDriver::TickDriver(const Clock& clock, Handler handler, QObject* parent)
    : QObject(parent), clock_(clock), handler_(std::move(handler)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TickDriver::onTimeout);
}

void TickDriver::start(int intervalMs, bool catchUp) {
    interval_ = intervalMs > 0 ? intervalMs : 1;
    catchUp_ = catchUp;
    active_ = true;
    ++generation_;
    origin_ = clock_.monotonicMs();
    done_ = 0;
    scheduleNext();
}

void TickDriver::stop() {
    active_ = false;
    ++generation_;
    timer_.stop();
}

void TickDriver::onTimeout() {
    if (!active_)
        return;
    const quint64 generation = generation_;
    const qint64 due = (clock_.monotonicMs() - origin_) / interval_;
    if (!catchUp_ && due > done_ + 1)
        done_ = due - 1;
    // One handler run per elapsed interval; stop() or start() from inside the handler ends the loop.
    while (done_ < due && generation == generation_) {
        ++done_;
        ++runs_;
        handler_();
    }
    if (generation == generation_ && active_)
        scheduleNext();
}

void TickDriver::scheduleNext() {
    const qint64 deadline = origin_ + (done_ + 1) * interval_;
    const qint64 wait = deadline - clock_.monotonicMs();
    timer_.start(static_cast<int>(std::max<qint64>(0, wait)));
}
