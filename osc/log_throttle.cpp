#include "osc/log_throttle.h"

#include "engine/clock.h"

namespace osc {

QString LogThrottle::Pass(Kind kind, const QString& line) {
    State& s = states_[size_t(kind)];
    const qint64 now = clock_.monotonicMs();
    if (s.logged && now - s.lastMs < kIntervalMs) {
        ++s.heldBack;
        return {};
    }
    QString out = line;
    if (s.heldBack > 0)
        out += QStringLiteral("（此前一分钟内另有 %1 次）").arg(s.heldBack);
    s = State{true, now, 0};
    return out;
}

}  // namespace osc
