#pragma once
// Failed token attempts per peer: `limit` failures within `windowMs` block the peer for `windowMs` from the
// failure that reached the limit; failures while blocked are not counted, and once the block ends the count
// starts afresh. Time comes from the injected clock's monotonic reading, so tests step it instead of waiting.
//
// Contract:
//  - Only failures count: the server records one only for a token that was presented and is wrong, so a
//    request without credentials, or one a browser sent for another site, blocks nobody.
//  - A block concerns wrong tokens only: the server lets a correct token through whatever the count, so
//    others' failures from a shared address never lock the token holder out.
//  - RecordFailure tells the failure that starts a block, the one moment worth a log line.
//  - Memory is bounded: at most kMaxPeers peers are tracked; when full, the peer whose last failure is oldest
//    is forgotten first.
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
    // True when this failure starts a block.
    bool RecordFailure(const QString& peer);
    int trackedPeers() const { return int(peers_.size()); }

  private:
    struct Peer {
        std::deque<qint64> failures;  // within the window, oldest first
        qint64 blockedUntil = 0;      // monotonic ms; 0: not blocked
        qint64 last = 0;
    };
    // Drops what the clock has moved past; false when nothing of the peer is left to remember.
    bool Refresh(Peer& p, qint64 now) const;
    void MakeRoom(qint64 now);

    const Clock& clock_;
    int limit_;
    qint64 windowMs_;
    QHash<QString, Peer> peers_;
};

}  // namespace remote
