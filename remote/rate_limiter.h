#pragma once
// Failed authentications per peer address in a sliding window: after `limit` failures within `windowMs`
// the peer is blocked until its oldest failure leaves the window. Time comes from the injected clock's
// monotonic reading, so tests step it instead of waiting.
//
// Contract: memory is bounded: at most kMaxPeers addresses are tracked; when full, the peer whose last
// failure is oldest is forgotten first. A success does not clear failures (a guesser gains nothing by
// mixing in its own valid requests, and a holder of the token does not fail).
#include <QHash>
#include <QString>
#include <deque>

class Clock;

namespace remote {

class FailureLimiter {
  public:
    static constexpr int kMaxPeers = 1024;

    FailureLimiter(const Clock& clock, int limit = 10, qint64 windowMs = 60'000);

    bool Blocked(const QString& peer);
    void RecordFailure(const QString& peer);
    int trackedPeers() const { return int(failures_.size()); }

  private:
    void Expire(std::deque<qint64>& times, qint64 now) const;

    const Clock& clock_;
    int limit_;
    qint64 windowMs_;
    QHash<QString, std::deque<qint64>> failures_;
};

}  // namespace remote
