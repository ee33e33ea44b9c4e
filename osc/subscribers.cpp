#include "osc/subscribers.h"

#include <algorithm>

#include "engine/clock.h"

namespace osc {

void Subscribers::ForgetLapsed(qint64 now) {
    std::erase_if(entries_, [now](const Entry& e) { return now - e.renewedMs >= kLapseMs; });
}

void Subscribers::Subscribe(const Endpoint& endpoint) {
    const qint64 now = clock_.monotonicMs();
    ForgetLapsed(now);
    const auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.endpoint == endpoint; });
    if (it != entries_.end()) {
        it->renewedMs = now;
        return;
    }
    if (int(entries_.size()) >= kMax)
        entries_.erase(std::min_element(entries_.begin(), entries_.end(),
                                        [](const Entry& a, const Entry& b) { return a.renewedMs < b.renewedMs; }));
    entries_.push_back({endpoint, now, std::nullopt});
}

std::vector<Endpoint> Subscribers::Everyone() {
    const qint64 now = clock_.monotonicMs();
    ForgetLapsed(now);
    std::vector<Endpoint> out;
    out.reserve(entries_.size());
    for (Entry& e : entries_) {
        e.sentMs = now;
        out.push_back(e.endpoint);
    }
    return out;
}

std::vector<Endpoint> Subscribers::Due() {
    const qint64 now = clock_.monotonicMs();
    ForgetLapsed(now);
    std::vector<Endpoint> out;
    for (Entry& e : entries_) {
        if (!e.sentMs || now - *e.sentMs >= kRefreshMs) {
            e.sentMs = now;
            out.push_back(e.endpoint);
        }
    }
    return out;
}

std::optional<qint64> Subscribers::NextDueInMs() {
    const qint64 now = clock_.monotonicMs();
    ForgetLapsed(now);
    std::optional<qint64> next;
    for (const Entry& e : entries_) {
        const qint64 in = e.sentMs ? std::max<qint64>(0, *e.sentMs + kRefreshMs - now) : 0;
        next = next ? std::min(*next, in) : in;
    }
    return next;
}

int Subscribers::size() {
    ForgetLapsed(clock_.monotonicMs());
    return int(entries_.size());
}

}  // namespace osc
