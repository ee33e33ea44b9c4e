#include "desktop/portal/portal_dbus.h"

#include <QDBusMetaType>
#include <QDBusObjectPath>

namespace portal {

void RegisterTypes() {
    static const bool registered = [] {
        qDBusRegisterMetaType<Shortcut>();
        qDBusRegisterMetaType<Shortcuts>();
        return true;
    }();
    (void)registered;
}

Shortcuts ShortcutsOf(const QVariant& value) {
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        const auto argument = value.value<QDBusArgument>();
        if (argument.currentSignature() == QLatin1String("a(sa{sv})"))
            return qdbus_cast<Shortcuts>(argument);
        return {};
    }
    return value.value<Shortcuts>();
}

QVariantMap MapOf(const QVariant& value) {
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        const auto argument = value.value<QDBusArgument>();
        if (argument.currentSignature() == QLatin1String("a{sv}"))
            return qdbus_cast<QVariantMap>(argument);
        return {};
    }
    return value.toMap();
}

QString PathOf(const QVariant& value) {
    if (value.userType() == qMetaTypeId<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

}  // namespace portal
