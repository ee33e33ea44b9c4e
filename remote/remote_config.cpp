#include "remote/remote_config.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInterface>

#include "remote/remote_token.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"
#include "settings/text_helpers.h"

namespace remote {

RemoteConfig ReadRemoteConfig(const SettingsFile& settings) {
    RemoteConfig c;
    c.enabled = keys::Read(settings, keys::remote::Enabled);
    c.listen = keys::Read(settings, keys::remote::Listen).trimmed();
    if (c.listen.isEmpty())
        c.listen = QStringLiteral("127.0.0.1");
    c.port = keys::Read(settings, keys::remote::Port);
    if (c.port < 1 || c.port > 65535)
        c.port = 8421;
    c.tokenHash = keys::Read(settings, keys::remote::TokenHash).trimmed().toLower();
    c.viewNeedsToken = keys::Read(settings, keys::remote::ViewNeedsToken);
    c.certificate = TlsFilePath(keys::Read(settings, keys::remote::Certificate));
    c.key = TlsFilePath(keys::Read(settings, keys::remote::Key));
    for (const QString& f : {c.certificate, c.key}) {
        const QFileInfo info(f);
        if (!f.isEmpty() && info.exists())
            c.tlsStamp +=
                QString::number(info.lastModified().toMSecsSinceEpoch()) + u'/' + QString::number(info.size()) + u';';
    }
    return c;
}

QString TlsFilePath(const QString& value) {
    const QString v = value.trimmed();
    return v.isEmpty() ? QString() : ResolveFileName(v, ProgramDir());
}

QString IssueToken(SettingsFile& settings) {
    const QString token = NewToken();
    keys::Write(settings, keys::remote::TokenHash, HashToken(token.toLatin1()));
    return token;
}

QString ControlUrl(const RemoteConfig& config) {
    QHostAddress address(config.listen);
    if (address == QHostAddress::Any || address == QHostAddress::AnyIPv4 || address == QHostAddress::AnyIPv6) {
        address = QHostAddress::LocalHost;
        for (const QHostAddress& a : QNetworkInterface::allAddresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback() && !a.isLinkLocal()) {
                address = a;
                break;
            }
    }
    QString host = address.isNull() ? config.listen : address.toString();
    if (address.protocol() == QAbstractSocket::IPv6Protocol)
        host = u'[' + host + u']';
    return QStringLiteral("%1://%2:%3/control")
        .arg(config.tls() ? QStringLiteral("https") : QStringLiteral("http"), host)
        .arg(config.port);
}

}  // namespace remote
