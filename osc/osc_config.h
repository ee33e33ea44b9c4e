#pragma once
// The [Osc] settings as the listener uses them.
#include <QString>

class SettingsFile;

namespace osc {

inline constexpr int kDefaultPort = 8422;

struct OscConfig {
    bool enabled = false;
    QString listen = QStringLiteral("127.0.0.1");
    int port = kDefaultPort;  // 0: any free port (tests)
    QString allowFrom;        // as AllowList::Parse reads it
    bool operator==(const OscConfig&) const = default;
};

// An unreadable Listen or Port falls back to its default. AllowFrom is kept as written: one the allow list
// cannot read leaves the listener to loopback alone, and its link says so.
OscConfig ReadOscConfig(const SettingsFile& settings);

// Whether the listener can be told to listen on this address (an IP address, IPv4 or IPv6).
bool IsListenAddress(const QString& text);

}  // namespace osc
