#pragma once
// Ends calls the office does not answer. A worker arms a deadline around each exchange with the office;
// when a deadline passes while still armed, the expiry handler runs once, on the watchdog's own thread,
// so a hung office cannot keep the handler from running. After that the watchdog stays expired.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class CallWatchdog {
  public:
    using Clock = std::chrono::steady_clock;

    explicit CallWatchdog(std::function<void()> onExpired);
    ~CallWatchdog();
    CallWatchdog(const CallWatchdog&) = delete;
    CallWatchdog& operator=(const CallWatchdog&) = delete;

    bool Expired() const { return expired_; }

    // Armed for its lifetime.
    class Section {
      public:
        Section(CallWatchdog& watchdog, std::chrono::milliseconds deadline);
        ~Section();
        Section(const Section&) = delete;
        Section& operator=(const Section&) = delete;

      private:
        CallWatchdog& watchdog_;
    };

  private:
    void Arm(std::chrono::milliseconds deadline);
    void Disarm();
    void Run(std::stop_token stop);

    std::function<void()> onExpired_;
    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::optional<Clock::time_point> deadline_;
    std::atomic<bool> expired_{false};
    std::jthread thread_;  // last: starts once the rest exists
};
