#include "osc/osc_config.h"

#include <QHostAddress>

#include "settings/key_catalogue.h"
#include "settings/settings_file.h"

namespace osc {

OscConfig ReadOscConfig(const SettingsFile& settings) {
    OscConfig c;
    c.enabled = keys::Read(settings, keys::osc::Enabled);
    c.listen = keys::Read(settings, keys::osc::Listen).trimmed();
    if (!IsListenAddress(c.listen))
        c.listen = QStringLiteral("127.0.0.1");
    c.port = keys::Read(settings, keys::osc::Port);
    if (c.port < 1 || c.port > 65535)
        c.port = kDefaultPort;
    c.allowFrom = keys::Read(settings, keys::osc::AllowFrom).trimmed();
    return c;
}

bool IsListenAddress(const QString& text) {
    return !QHostAddress(text.trimmed()).isNull();
}

}  // namespace osc
