#pragma once
// Names and types of the desktop portal's D-Bus interfaces shared by the global-shortcuts client and its tests.
#include <QDBusArgument>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

namespace portal {

inline constexpr char kService[] = "org.freedesktop.portal.Desktop";
inline constexpr char kPath[] = "/org/freedesktop/portal/desktop";
inline constexpr char kGlobalShortcuts[] = "org.freedesktop.portal.GlobalShortcuts";
inline constexpr char kRequest[] = "org.freedesktop.portal.Request";
inline constexpr char kSession[] = "org.freedesktop.portal.Session";
inline constexpr char kRegistry[] = "org.freedesktop.host.portal.Registry";
inline constexpr char kProperties[] = "org.freedesktop.DBus.Properties";

// Request::Response codes.
inline constexpr uint kSuccess = 0;
inline constexpr uint kCancelled = 1;
inline constexpr uint kOtherError = 2;

// a(sa{sv}): shortcut id and its properties ("description", "preferred_trigger" going out,
// "description", "trigger_description" coming back).
using Shortcut = QPair<QString, QVariantMap>;
using Shortcuts = QList<Shortcut>;

// Makes Shortcuts known to Qt D-Bus; safe to call more than once.
void RegisterTypes();

// A value received inside a variant or message: a(sa{sv}) arrives as a QDBusArgument until cast.
Shortcuts ShortcutsOf(const QVariant& value);
QVariantMap MapOf(const QVariant& value);
// An object path sent as "o" or, by some versions, as "s".
QString PathOf(const QVariant& value);

}  // namespace portal
