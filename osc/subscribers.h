#pragma once
// The senders that asked for feedback (/tickora/subscribe), with their lapse and refresh times. Time comes
// from the injected clock; the worker thread owns the list.
//
// Contract:
//  - Subscribe adds an endpoint or renews it; a renewal keeps its refresh time. A subscription lapses
//    kLapseMs after its last renewal and is forgotten by the next call that looks at the list.
//  - At most kMax endpoints: a new one beyond that pushes out the one renewed longest ago.
//  - Everyone() is for a change of state: every live endpoint, all counted as sent now. Due() is for the
//    refresh: the live endpoints sent nothing for kRefreshMs (a new one at once), counted as sent now.
//    NextDueInMs() says when Due() will next have something: the worker's timer follows it.
#include <QHostAddress>
#include <optional>
#include <vector>

class Clock;

namespace osc {

struct Endpoint {
    QHostAddress address;
    quint16 port = 0;
    bool operator==(const Endpoint& o) const { return port == o.port && address.isEqual(o.address); }
};

class Subscribers {
  public:
    static constexpr int kMax = 32;
    static constexpr qint64 kLapseMs = 60'000;
    static constexpr qint64 kRefreshMs = 1'000;

    explicit Subscribers(const Clock& clock) : clock_(clock) {}

    void Subscribe(const Endpoint& endpoint);
    std::vector<Endpoint> Everyone();
    std::vector<Endpoint> Due();
    // Milliseconds until the next endpoint falls due (0: one is due now); nothing when there is nobody.
    std::optional<qint64> NextDueInMs();
    int size();
    void Clear() { entries_.clear(); }

  private:
    struct Entry {
        Endpoint endpoint;
        qint64 renewedMs = 0;
        std::optional<qint64> sentMs;
    };
    void ForgetLapsed(qint64 now);

    const Clock& clock_;
    std::vector<Entry> entries_;
};

}  // namespace osc
