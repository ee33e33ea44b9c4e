#include "remote/rate_limiter.h"

#include "engine/clock.h"

namespace remote {

FailureLimiter::FailureLimiter(const Clock& clock, int limit, qint64 windowMs)
    : clock_(clock), limit_(limit), windowMs_(windowMs) {}

bool FailureLimiter::Refresh(Peer& p, qint64 now) const {
    if (p.blockedUntil != 0 && now >= p.blockedUntil) {
        p.blockedUntil = 0;
        p.failures.clear();
    }
    while (!p.failures.empty() && now - p.failures.front() >= windowMs_)
        p.failures.pop_front();
    return p.blockedUntil != 0 || !p.failures.empty();
}

bool FailureLimiter::Blocked(const QString& peer) {
    const auto it = peers_.find(peer);
    if (it == peers_.end())
        return false;
    if (!Refresh(*it, clock_.monotonicMs())) {
        peers_.erase(it);
        return false;
    }
    return it->blockedUntil != 0;
}

void FailureLimiter::MakeRoom(qint64 now) {
    auto oldest = peers_.end();
    for (auto it = peers_.begin(); it != peers_.end();) {
        if (!Refresh(*it, now)) {
            it = peers_.erase(it);
            return;
        }
        if (oldest == peers_.end() || it->last < oldest->last)
            oldest = it;
        ++it;
    }
    if (oldest != peers_.end())
        peers_.erase(oldest);
}

bool FailureLimiter::RecordFailure(const QString& peer) {
    const qint64 now = clock_.monotonicMs();
    if (!peers_.contains(peer) && peers_.size() >= kMaxPeers)
        MakeRoom(now);
    Peer& p = peers_[peer];
    Refresh(p, now);
    p.last = now;
    if (p.blockedUntil != 0)
        return false;
    p.failures.push_back(now);
    if (int(p.failures.size()) < limit_)
        return false;
    p.failures.clear();
    p.blockedUntil = now + windowMs_;
    return true;
}

}  // namespace remote
