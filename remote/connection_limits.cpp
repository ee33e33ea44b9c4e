#include "remote/connection_limits.h"

#include <algorithm>

namespace remote {

QString AddressKey(const QHostAddress& address) {
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    if (mapped)
        return QHostAddress(v4).toString();
    if (address.protocol() != QAbstractSocket::IPv6Protocol || address.isLoopback())
        return address.toString();
    Q_IPV6ADDR bytes = address.toIPv6Address();
    std::fill(std::begin(bytes.c) + 8, std::end(bytes.c), quint8(0));
    return QHostAddress(bytes).toString() + QStringLiteral("/64");
}

QString PeerText(const QHostAddress& address) {
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    return mapped ? QHostAddress(v4).toString() : address.toString();
}

std::optional<quint64> ConnectionLimits::Evictable(const QString& newcomer) const {
    const QString* most = nullptr;
    qsizetype count = 0;
    for (auto it = probation_.begin(); it != probation_.end(); ++it)
        if (qsizetype(it->size()) > count) {
            count = qsizetype(it->size());
            most = &it.key();
        }
    if (!most || count <= qsizetype(probation_.value(newcomer).size()))
        return std::nullopt;
    return probation_.value(*most).front();
}

ConnectionLimits::Ticket ConnectionLimits::Admit(const QString& key) {
    Ticket t;
    if (perKey_.value(key) >= caps_.perAddress)
        return t;
    Slot slot{key, false, false};
    if (general_ < caps_.total - caps_.reserved) {
        ++general_;
        t.admission = Admission::Admitted;
    } else {
        if (reserve_ >= caps_.reserved) {
            t.evict = Evictable(key);
            if (!t.evict)
                return t;
            Release(*t.evict);
        }
        ++reserve_;
        slot.reserve = true;
        t.admission = Admission::Probation;
    }
    t.id = next_++;
    slots_.insert(t.id, slot);
    ++perKey_[key];
    if (slot.reserve)
        probation_[key].push_back(t.id);
    return t;
}

void ConnectionLimits::Prove(quint64 id) {
    const auto it = slots_.find(id);
    if (it == slots_.end() || it->proven)
        return;
    it->proven = true;
    if (!it->reserve)
        return;
    auto p = probation_.find(it->key);
    if (p == probation_.end())
        return;
    std::erase(*p, id);
    if (p->empty())
        probation_.erase(p);
}

void ConnectionLimits::Release(quint64 id) {
    const auto it = slots_.find(id);
    if (it == slots_.end())
        return;
    if (it->reserve) {
        --reserve_;
        if (auto p = probation_.find(it->key); p != probation_.end()) {
            std::erase(*p, id);
            if (p->empty())
                probation_.erase(p);
        }
    } else {
        --general_;
    }
    if (--perKey_[it->key] <= 0)
        perKey_.remove(it->key);
    slots_.erase(it);
}

bool ConnectionLimits::OnProbation(quint64 id) const {
    const auto it = slots_.find(id);
    return it != slots_.end() && it->reserve && !it->proven;
}

}  // namespace remote
