#pragma once
// What a subscriber hears: the face's state as OSC messages, made with liblo.
//
//   /tickora/time s       the digits as the face shows them (a blinking separator shows as a blank)
//   /tickora/remaining i  seconds to the end of the standard time, negative in overtime (not sent for a clock)
//   /tickora/phase s      the phase code, "0" .. "9"
//   /tickora/state s      "ready", "running", "paused" or "stopped" (a count ended, not yet cleared)
//   /tickora/stage i s    the stage number and its name as shown
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "remote/remote_host.h"

namespace osc {

struct Feedback {
    QString time;
    std::optional<int> remaining;
    QString phase;
    QString state;
    int stage = 1;
    QString stageName;
    bool operator==(const Feedback&) const = default;
};

Feedback FeedbackOf(const RemoteSnapshot& snapshot);

// One datagram per message, in the order above.
std::vector<QByteArray> Datagrams(const Feedback& feedback);

}  // namespace osc
