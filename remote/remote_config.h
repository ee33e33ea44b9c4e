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
    // Not in js.ini: a plain HTTP connection silent this long is closed (tests shorten it).
    int idleMs = 10'000;
    bool operator==(const RemoteConfig&) const = default;
};

RemoteConfig ReadRemoteConfig(const SettingsFile& settings);

// A new control token: its hash is written to [Remote] TokenHash (replacing any earlier one) and the token
// is returned to be shown once. May throw SettingsWriteError.
QString IssueToken(SettingsFile& settings);

// The address a phone types: the listen address, or this machine's first LAN address when the server
// listens on every interface.
QString ControlUrl(const RemoteConfig& config);

}  // namespace remote
