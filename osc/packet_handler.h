#pragma once
// What the OSC listener does with one datagram, without the socket: the sender checked against the allow
// list, the packet read against the address table, subscriptions recorded, trouble counted and logged at
// most once a minute for each kind. The worker thread owns one; the fuzz target drives one directly.
//
// Contract: Handle never throws and never acts for a sender the allow list refuses (such a packet is not
// even parsed). An Outcome carries at most one of an action (to run on the GUI thread) and a new or renewed
// subscription (to be sent the state now); `log` is a line for the operation log or empty.
#include <QByteArrayView>
#include <QHostAddress>
#include <QString>
#include <optional>

#include "osc/address_table.h"
#include "osc/allow_list.h"
#include "osc/log_throttle.h"
#include "osc/subscribers.h"

class Clock;

namespace osc {

class PacketHandler {
  public:
    PacketHandler(AllowList allow, const Clock& clock);

    struct Outcome {
        std::optional<RemoteAction> action;
        std::optional<Endpoint> subscribed;
        QString log;
    };
    Outcome Handle(QByteArrayView packet, const QHostAddress& from, quint16 port);
    // An obeyed action that found the queue to the GUI thread full: dropped, counted, the log line if due.
    QString Busy(const QHostAddress& from);

    Subscribers& subscribers() { return subscribers_; }
    quint64 refused() const { return refused_; }  // packets from senders not allowed
    quint64 ignored() const { return ignored_; }  // allowed senders' packets not obeyed

  private:
    AllowList allow_;
    Subscribers subscribers_;
    LogThrottle throttle_;
    quint64 refused_ = 0;
    quint64 ignored_ = 0;
};

}  // namespace osc
