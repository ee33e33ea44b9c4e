#include "osc/allow_list.h"

namespace osc {

QHostAddress Plain(const QHostAddress& address) {
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    if (mapped)
        return QHostAddress(v4);
    QHostAddress plain = address;
    plain.setScopeId(QString());
    return plain;
}

std::optional<AllowList> AllowList::Parse(QStringView text, QString* badEntry) {
    AllowList list;
    for (QStringView entry : text.split(u',')) {
        entry = entry.trimmed();
        if (entry.isEmpty())
            continue;
        std::pair<QHostAddress, int> range;
        if (const qsizetype slash = entry.indexOf(u'/'); slash >= 0) {
            // Qt also reads shortened networks ("10/8", "/8"); a user's entry names the whole address.
            if (!QHostAddress(entry.first(slash).toString()).isNull())
                range = QHostAddress::parseSubnet(entry.toString());
        } else {
            const QHostAddress address(entry.toString());
            range = {address, address.protocol() == QAbstractSocket::IPv4Protocol ? 32 : 128};
        }
        if (range.first.isNull() || range.second < 0) {
            if (badEntry)
                *badEntry = entry.toString();
            return std::nullopt;
        }
        // A mapped IPv4 address is listed as the IPv4 address it stands for.
        const QHostAddress plain = Plain(range.first);
        if (plain.protocol() == QAbstractSocket::IPv4Protocol && range.first.protocol() != plain.protocol())
            range = {plain, std::max(0, range.second - 96)};
        list.ranges_.push_back({plain, range.second});
    }
    return list;
}

bool AllowList::Allows(const QHostAddress& sender) const {
    const QHostAddress plain = Plain(sender);
    if (plain.isLoopback())
        return true;
    for (const auto& [network, prefix] : ranges_)
        if (plain.isInSubnet(network, prefix))
            return true;
    return false;
}

}  // namespace osc
