#pragma once
// One log line a minute at most for each kind of trouble, so a misconfigured desk or a flood of junk cannot
// fill the operation log. Time comes from the injected clock.
//
// Contract: the first occurrence of a kind is let through at once; later ones within kIntervalMs of the last
// line let through are only counted, and the next line let through says how many were left out.
#include <QString>
#include <array>

class Clock;

namespace osc {

class LogThrottle {
  public:
    static constexpr qint64 kIntervalMs = 60'000;
    enum class Kind { RefusedSender, BadPacket, Busy, Count };

    explicit LogThrottle(const Clock& clock) : clock_(clock) {}

    // The line to write now, or an empty text when it is held back.
    QString Pass(Kind kind, const QString& line);

  private:
    struct State {
        bool logged = false;
        qint64 lastMs = 0;
        int heldBack = 0;
    };
    const Clock& clock_;
    std::array<State, size_t(Kind::Count)> states_{};
};

}  // namespace osc
