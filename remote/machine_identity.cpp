#include "remote/machine_identity.h"

#include <QHostInfo>
#include <QNetworkInterface>

namespace remote {

QStringList MachineNames() {
    QStringList names;
    const QString host = QHostInfo::localHostName().trimmed().toLower();
    if (host.isEmpty() || host == u"localhost")
        return names;
    names << host;
    const QString bare = host.section(u'.', 0, 0);
    names << bare << bare + QStringLiteral(".local");
    const QString domain = QHostInfo::localDomainName().trimmed().toLower();
    if (!domain.isEmpty())
        names << bare + u'.' + domain;
    names.removeDuplicates();
    return names;
}

QList<QHostAddress> MachineAddresses() {
    QList<QHostAddress> out;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        if (!(i.flags() & QNetworkInterface::IsUp))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries()) {
            QHostAddress a = e.ip();
            if (a.isNull() || (a.protocol() == QAbstractSocket::IPv6Protocol && a.isLinkLocal()))
                continue;
            a.setScopeId(QString());
            if (!out.contains(a))
                out << a;
        }
    }
    return out;
}

}  // namespace remote
