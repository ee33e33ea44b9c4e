#pragma once
// Who may hold the server's connections: a cap per address, a cap in all, and a reserve lent only to
// requests that carry the token, so no crowd without the token can keep the token holder out. Pure
// bookkeeping, no sockets: the TCP server asks it at every accept and tells it every close.
//
// Contract:
//  - Admit: a newcomer from an address already holding `perAddress` connections is refused. Otherwise it
//    joins the general pool while that has room (`total` - `reserved`), else it is lent a reserved slot on
//    probation: its first request must carry a valid token (Prove) or the server closes it.
//  - A full reserve makes room by evicting a probationer of the address that holds the most of them (its
//    oldest), and only when that address holds more than the newcomer's: a crowd from few addresses cannot
//    push out a single newcomer, and proven connections are never evicted.
//  - Every admitted id is Released exactly once; counts never go below zero.
#include <QHash>
#include <QHostAddress>
#include <QString>
#include <deque>
#include <optional>

namespace remote {

// The unit the limits count: an IPv4 address, or the /64 network of an IPv6 address (one machine on an IPv6
// LAN can take any number of addresses within its /64). IPv4-mapped IPv6 addresses count as the IPv4 one.
QString AddressKey(const QHostAddress& address);
// The address as the log shows it: IPv4-mapped ones as plain IPv4.
QString PeerText(const QHostAddress& address);

struct ConnectionCaps {
    int total = 256;
    int reserved = 32;
    int perAddress = 16;
};

class ConnectionLimits {
  public:
    enum class Admission { Refused, Admitted, Probation };
    struct Ticket {
        Admission admission = Admission::Refused;
        quint64 id = 0;                // 0 when refused
        std::optional<quint64> evict;  // a probationer to close first
    };

    explicit ConnectionLimits(ConnectionCaps caps) : caps_(caps) {}

    Ticket Admit(const QString& key);
    void Prove(quint64 id);
    void Release(quint64 id);
    bool OnProbation(quint64 id) const;
    int open() const { return int(slots_.size()); }
    int openFrom(const QString& key) const { return perKey_.value(key); }

  private:
    struct Slot {
        QString key;
        bool reserve = false;
        bool proven = false;
    };
    std::optional<quint64> Evictable(const QString& newcomer) const;

    ConnectionCaps caps_;
    QHash<quint64, Slot> slots_;
    QHash<QString, int> perKey_;
    QHash<QString, std::deque<quint64>> probation_;  // per address, oldest first
    int general_ = 0;
    int reserve_ = 0;
    quint64 next_ = 1;
};

}  // namespace remote
