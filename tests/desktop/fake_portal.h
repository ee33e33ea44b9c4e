#pragma once
// The desktop portal's global shortcuts on a private D-Bus, for tests: a bus daemon of the test's own and a
// stand-in for org.freedesktop.portal.Desktop with GlobalShortcuts, its Request and Session objects and the
// host Registry, following the interface files of xdg-desktop-portal. It records every call and plays either
// desktop: Plasma before 6.1 (takes the shortcuts only from CreateSession's "shortcuts" option) or a later
// one (takes them from BindShortcuts).
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QMap>
#include <QObject>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QVariantMap>
#include <memory>

#include "desktop/portal/portal_dbus.h"

// A dbus-daemon of its own for the test's lifetime: no service files, so nothing is started on demand.
class PrivateBus {
  public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool running() const { return !address_.isEmpty(); }
    QString address() const { return address_; }
    // A new connection under a name of its own (closed by the bus's destructor).
    QDBusConnection connect(const QString& name);

  private:
    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

class FakePortal : public QObject {
    Q_OBJECT
  public:
    struct Options {
        bool globalShortcuts = true;  // false: a portal without the interface (GNOME before 48)
        bool registry = true;         // false: a portal before the host Registry (Debian 12's)
        bool plasmaBefore61 = false;
    };

    explicit FakePortal(const QDBusConnection& bus);
    FakePortal(const QDBusConnection& bus, Options options);
    ~FakePortal() override;

    // What the desktop answers.
    uint bindResponse = portal::kSuccess;
    QSet<QString> leftOut;                // shortcut ids the desktop does not bind
    QMap<QString, QString> userTriggers;  // the user's keys in the desktop's settings, by shortcut id

    // What it was asked.
    QStringList calls;  // "Register app.x", "CreateSession", "BindShortcuts", "ListShortcuts", "Close <path>"
    QList<QVariantMap> createOptions;
    QList<portal::Shortcuts> bindLists;
    QString session() const { return session_; }
    // The last Request object, kept on the bus until the next one.
    QString lastRequest() const { return lastRequest_; }
    // The shortcuts the open session holds (id, properties as given).
    const portal::Shortcuts& sessionShortcuts() const { return shortcuts_; }

    // What the desktop does on its own.
    void activate(const QString& id, const QString& session = {});
    void userChanges(const QString& id, const QString& triggerDescription);
    void closeSessionFromDesktop();

    // Called by the adaptors.
    QDBusObjectPath createSession(const QVariantMap& options, const QDBusMessage& message);
    QDBusObjectPath bindShortcuts(const QDBusObjectPath& session, const portal::Shortcuts& shortcuts,
                                  const QVariantMap& options, const QDBusMessage& message);
    QDBusObjectPath listShortcuts(const QDBusObjectPath& session, const QVariantMap& options,
                                  const QDBusMessage& message);
    void registerApp(const QString& appId);
    void sessionClosedByClient(const QString& path);

  signals:
    void activated(const QDBusObjectPath& session, const QString& id, qulonglong timestamp, const QVariantMap& options);
    void shortcutsChanged(const QDBusObjectPath& session, const portal::Shortcuts& shortcuts);

  private:
    QDBusObjectPath respondLater(const QDBusMessage& message, const QVariantMap& options, uint response,
                                 const QVariantMap& results);
    portal::Shortcuts described() const;
    static QString SenderElement(const QDBusMessage& message);

    QDBusConnection bus_;
    Options options_;
    QString session_;
    QObject* sessionObject_ = nullptr;
    QString lastRequest_;
    portal::Shortcuts shortcuts_;
};

// A stand-in answering from a thread of its own, for callers that block on the portal (the start-up probe).
// Nothing of it is read from the test's thread.
class PortalOnItsOwnThread {
  public:
    PortalOnItsOwnThread(const QDBusConnection& bus, FakePortal::Options options);
    ~PortalOnItsOwnThread();
    PortalOnItsOwnThread(const PortalOnItsOwnThread&) = delete;
    PortalOnItsOwnThread& operator=(const PortalOnItsOwnThread&) = delete;

  private:
    QThread thread_;
    FakePortal* portal_ = nullptr;
};
