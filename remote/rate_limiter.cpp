#include "remote/rate_limiter.h"

#include "engine/clock.h"

namespace remote {

FailureLimiter::FailureLimiter(const Clock& clock, int limit, qint64 windowMs)
    : clock_(clock), limit_(limit), windowMs_(windowMs) {}

void FailureLimiter::Expire(std::deque<qint64>& times, qint64 now) const {
    while (!times.empty() && now - times.front() >= windowMs_)
        times.pop_front();
}

bool FailureLimiter::Blocked(const QString& peer) {
    const auto it = failures_.find(peer);
    if (it == failures_.end())
        return false;
    Expire(*it, clock_.monotonicMs());
    if (it->empty()) {
        failures_.erase(it);
        return false;
    }
    return int(it->size()) >= limit_;
}

void FailureLimiter::RecordFailure(const QString& peer) {
    const qint64 now = clock_.monotonicMs();
    if (!failures_.contains(peer) && failures_.size() >= kMaxPeers) {
        auto oldest = failures_.begin();
        for (auto it = failures_.begin(); it != failures_.end(); ++it) {
            Expire(*it, now);
            if (it->empty() || (!oldest->empty() && it->back() < oldest->back()))
                oldest = it;
            if (it->empty())
                break;
        }
        failures_.erase(oldest);
    }
    std::deque<qint64>& times = failures_[peer];
    Expire(times, now);
    times.push_back(now);
    // Only the newest `limit` failures can decide a block.
    while (int(times.size()) > limit_)
        times.pop_front();
}

}  // namespace remote
