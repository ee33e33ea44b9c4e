#include "present/impress/call_watchdog.h"

CallWatchdog::CallWatchdog(std::function<void()> onExpired)
    : onExpired_(std::move(onExpired)), thread_([this](std::stop_token stop) { Run(stop); }) {}

CallWatchdog::~CallWatchdog() {
    thread_.request_stop();
    changed_.notify_all();
}

CallWatchdog::Section::Section(CallWatchdog& watchdog, std::chrono::milliseconds deadline) : watchdog_(watchdog) {
    watchdog_.Arm(deadline);
}

CallWatchdog::Section::~Section() {
    watchdog_.Disarm();
}

void CallWatchdog::Arm(std::chrono::milliseconds deadline) {
    {
        std::lock_guard lock(mutex_);
        deadline_ = Clock::now() + deadline;
    }
    changed_.notify_all();
}

void CallWatchdog::Disarm() {
    {
        std::lock_guard lock(mutex_);
        deadline_.reset();
    }
    changed_.notify_all();
}

void CallWatchdog::Run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        if (!deadline_) {
            changed_.wait(lock, stop, [this] { return deadline_.has_value(); });
            continue;
        }
        const Clock::time_point due = *deadline_;
        // Wakes early when the section ends or a new one begins.
        if (changed_.wait_until(lock, stop, due, [this, due] { return deadline_ != due; }))
            continue;
        if (stop.stop_requested() || deadline_ != due)
            continue;
        expired_ = true;
        deadline_.reset();
        lock.unlock();
        onExpired_();
        return;
    }
}
