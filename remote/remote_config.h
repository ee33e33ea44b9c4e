#pragma once
// The [Remote] settings as the server uses them, and the one place a new control token is made.
#include <QString>

class SettingsFile;

namespace remote {

struct RemoteConfig {
    bool enabled = false;
    QString listen = QStringLiteral("127.0.0.1");
    int port = 8421;  // 0: any free port (tests)
    QString tokenHash;
    bool viewNeedsToken = false;
    // HTTPS: the PEM files, resolved against the program folder; either set means TLS only.
    QString certificate;
    QString key;
    QString tlsStamp;  // the files' times and sizes: a pair made anew restarts the server

    // Not in js.ini (tests shorten or widen them).
    int maxConnections = 256;
    int reservedConnections = 32;  // lent only to requests that carry the token
    int perAddress = 16;           // per IPv4 address, or per IPv6 /64
    int requestMs = 10'000;        // a whole request, from its connection or the previous request's end
    int viewerIdleMs = 60'000;     // a viewer neither reading nor answering pings this long is closed

    bool tls() const { return !certificate.isEmpty() || !key.isEmpty(); }
    bool operator==(const RemoteConfig&) const = default;
};

// Why the server did not start: in the interface's language, and in the program's own words for the log.
struct StartFailure {
    QString shown;
    QString logged;
};

RemoteConfig ReadRemoteConfig(const SettingsFile& settings);

// A new control token: its hash is written to [Remote] TokenHash (replacing any earlier one) and the token
// is returned to be shown once. May throw SettingsWriteError.
QString IssueToken(SettingsFile& settings);

// The address a phone types: the listen address, or this machine's first LAN address when the server
// listens on every interface; https with TLS.
QString ControlUrl(const RemoteConfig& config);

// A [Remote] Certificate or Key value as a path: a bare name lives in the program folder.
QString TlsFilePath(const QString& value);

}  // namespace remote
