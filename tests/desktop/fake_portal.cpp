#include "desktop/fake_portal.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QFile>
#include <QTimer>

namespace {

const QString kPath = QLatin1String(portal::kPath);

// Only what a session bus needs; no service folders, so a missing portal stays missing.
const char kBusConfig[] =
    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
    "<busconfig>\n"
    "  <type>session</type>\n"
    "  <listen>unix:dir=%1</listen>\n"
    "  <auth>EXTERNAL</auth>\n"
    "  <policy context=\"default\">\n"
    "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
    "    <allow eavesdrop=\"true\"/>\n"
    "    <allow own=\"*\"/>\n"
    "  </policy>\n"
    "</busconfig>\n";

}  // namespace

// What Qt D-Bus exports for the stand-in.
namespace fake_portal_adaptors {

class GlobalShortcutsAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ version)
  public:
    explicit GlobalShortcutsAdaptor(FakePortal* portal) : QDBusAbstractAdaptor(portal), portal_(portal) {
        connect(portal, &FakePortal::activated, this, &GlobalShortcutsAdaptor::Activated);
        connect(portal, &FakePortal::shortcutsChanged, this, &GlobalShortcutsAdaptor::ShortcutsChanged);
    }
    uint version() const { return 1; }

  public slots:
    QDBusObjectPath CreateSession(const QVariantMap& options, const QDBusMessage& message) {
        return portal_->createSession(options, message);
    }
    QDBusObjectPath BindShortcuts(const QDBusObjectPath& session_handle, const portal::Shortcuts& shortcuts,
                                  const QString& /*parent_window*/, const QVariantMap& options,
                                  const QDBusMessage& message) {
        return portal_->bindShortcuts(session_handle, shortcuts, options, message);
    }
    QDBusObjectPath ListShortcuts(const QDBusObjectPath& session_handle, const QVariantMap& options,
                                  const QDBusMessage& message) {
        return portal_->listShortcuts(session_handle, options, message);
    }

  signals:
    void Activated(const QDBusObjectPath& session_handle, const QString& shortcut_id, qulonglong timestamp,
                   const QVariantMap& options);
    void Deactivated(const QDBusObjectPath& session_handle, const QString& shortcut_id, qulonglong timestamp,
                     const QVariantMap& options);
    void ShortcutsChanged(const QDBusObjectPath& session_handle, const portal::Shortcuts& shortcuts);

  private:
    FakePortal* portal_;
};

class RegistryAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.host.portal.Registry")
    Q_PROPERTY(uint version READ version)
  public:
    explicit RegistryAdaptor(FakePortal* portal) : QDBusAbstractAdaptor(portal), portal_(portal) {}
    uint version() const { return 1; }

  public slots:
    void Register(const QString& app_id, const QVariantMap& /*options*/) { portal_->registerApp(app_id); }

  private:
    FakePortal* portal_;
};

class RequestAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")
  public:
    explicit RequestAdaptor(QObject* request) : QDBusAbstractAdaptor(request) {}

  public slots:
    void Close() {}

  signals:
    void Response(uint response, const QVariantMap& results);
};

class SessionAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Session")
    Q_PROPERTY(uint version READ version)
  public:
    SessionAdaptor(QObject* session, FakePortal* portal, QString path)
        : QDBusAbstractAdaptor(session), portal_(portal), path_(std::move(path)) {}
    uint version() const { return 1; }

  public slots:
    void Close() { portal_->sessionClosedByClient(path_); }

  signals:
    void Closed(const QVariantMap& details);

  private:
    FakePortal* portal_;
    QString path_;
};

}  // namespace fake_portal_adaptors

using namespace fake_portal_adaptors;

PrivateBus::PrivateBus() {
    if (!dir_.isValid())
        return;
    QFile config(dir_.filePath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly))
        return;
    config.write(QString::fromLatin1(kBusConfig).arg(dir_.path()).toUtf8());
    config.close();
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--print-address=1"),
                   QStringLiteral("--nofork"), QStringLiteral("--nopidfile")});
    if (!daemon_.waitForStarted(5000))
        return;
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateBus::~PrivateBus() {
    for (const QString& name : std::as_const(names_))
        QDBusConnection::disconnectFromBus(name);
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.terminate();
        daemon_.waitForFinished(5000);
    }
}

QDBusConnection PrivateBus::connect(const QString& name) {
    const QString unique = name + QString::number(reinterpret_cast<quintptr>(this), 16);
    names_ << unique;
    return QDBusConnection::connectToBus(address_, unique);
}

FakePortal::FakePortal(const QDBusConnection& bus) : FakePortal(bus, Options{}) {}

FakePortal::FakePortal(const QDBusConnection& bus, Options options) : bus_(bus), options_(options) {
    portal::RegisterTypes();
    // The adaptors' methods name the list by its alias; Qt D-Bus looks parameter types up by name.
    qRegisterMetaType<portal::Shortcuts>("portal::Shortcuts");
    if (options_.globalShortcuts)
        new GlobalShortcutsAdaptor(this);
    if (options_.registry)
        new RegistryAdaptor(this);
    bus_.registerObject(kPath, this, QDBusConnection::ExportAdaptors);
    bus_.registerService(QLatin1String(portal::kService));
}

FakePortal::~FakePortal() {
    bus_.unregisterService(QLatin1String(portal::kService));
    bus_.unregisterObject(kPath, QDBusConnection::UnregisterTree);
}

QString FakePortal::SenderElement(const QDBusMessage& message) {
    QString sender = message.service();
    sender.remove(0, 1);
    sender.replace(u'.', u'_');
    return sender;
}

QDBusObjectPath FakePortal::respondLater(const QDBusMessage& message, const QVariantMap& options, uint response,
                                         const QVariantMap& results) {
    const QString path = kPath + QStringLiteral("/request/") + SenderElement(message) + u'/' +
                         options.value(QStringLiteral("handle_token")).toString();
    if (!lastRequest_.isEmpty())
        bus_.unregisterObject(lastRequest_);
    auto* request = new QObject(this);
    auto* adaptor = new RequestAdaptor(request);
    bus_.registerObject(path, request, QDBusConnection::ExportAdaptors);
    lastRequest_ = path;
    // The answer follows the method's reply, as the portal's does.
    QTimer::singleShot(0, request, [adaptor, response, results] { emit adaptor->Response(response, results); });
    return QDBusObjectPath(path);
}

QDBusObjectPath FakePortal::createSession(const QVariantMap& options, const QDBusMessage& message) {
    calls << QStringLiteral("CreateSession");
    createOptions << options;
    const QString path = kPath + QStringLiteral("/session/") + SenderElement(message) + u'/' +
                         options.value(QStringLiteral("session_handle_token")).toString();
    if (path == session_)
        return respondLater(message, options, portal::kOtherError, {});  // that session is still open
    session_ = path;
    sessionObject_ = new QObject(this);
    new SessionAdaptor(sessionObject_, this, path);
    bus_.registerObject(path, sessionObject_, QDBusConnection::ExportAdaptors);
    shortcuts_ =
        options_.plasmaBefore61 ? portal::ShortcutsOf(options.value(QStringLiteral("shortcuts"))) : portal::Shortcuts{};
    // A string, not an object path: what xdg-desktop-portal 1.16 sends, whatever its interface file says.
    return respondLater(message, options, portal::kSuccess, {{QStringLiteral("session_handle"), path}});
}

QDBusObjectPath FakePortal::bindShortcuts(const QDBusObjectPath& session, const portal::Shortcuts& shortcuts,
                                          const QVariantMap& options, const QDBusMessage& message) {
    calls << QStringLiteral("BindShortcuts");
    bindLists << shortcuts;
    if (session.path() != session_ || session_.isEmpty()) {
        message.setDelayedReply(true);
        bus_.send(message.createErrorReply(QDBusError::AccessDenied, QStringLiteral("Invalid session")));
        return {};
    }
    if (!options_.plasmaBefore61)
        shortcuts_ = shortcuts;
    if (bindResponse != portal::kSuccess) {
        shortcuts_.clear();
        return respondLater(message, options, bindResponse, {});
    }
    portal::Shortcuts kept;
    for (const portal::Shortcut& s : std::as_const(shortcuts_)) {
        if (!leftOut.contains(s.first))
            kept << s;
    }
    shortcuts_ = kept;
    return respondLater(message, options, portal::kSuccess,
                        {{QStringLiteral("shortcuts"), QVariant::fromValue(described())}});
}

QDBusObjectPath FakePortal::listShortcuts(const QDBusObjectPath& session, const QVariantMap& options,
                                          const QDBusMessage& message) {
    calls << QStringLiteral("ListShortcuts");
    if (session.path() != session_)
        return respondLater(message, options, portal::kOtherError, {});
    return respondLater(message, options, portal::kSuccess,
                        {{QStringLiteral("shortcuts"), QVariant::fromValue(described())}});
}

void FakePortal::registerApp(const QString& appId) {
    calls << QStringLiteral("Register ") + appId;
}

void FakePortal::sessionClosedByClient(const QString& path) {
    calls << QStringLiteral("Close ") + path;
    if (path != session_)
        return;
    bus_.unregisterObject(path);
    sessionObject_->deleteLater();
    sessionObject_ = nullptr;
    session_.clear();
    shortcuts_.clear();
}

portal::Shortcuts FakePortal::described() const {
    portal::Shortcuts list;
    for (const portal::Shortcut& s : shortcuts_) {
        const QString preferred = s.second.value(QStringLiteral("preferred_trigger")).toString();
        list.append({s.first,
                     {{QStringLiteral("description"), s.second.value(QStringLiteral("description"))},
                      {QStringLiteral("trigger_description"), userTriggers.value(s.first, preferred)}}});
    }
    return list;
}

void FakePortal::activate(const QString& id, const QString& session) {
    emit activated(QDBusObjectPath(session.isEmpty() ? session_ : session), id, 1234, {});
}

void FakePortal::userChanges(const QString& id, const QString& triggerDescription) {
    userTriggers.insert(id, triggerDescription);
    emit shortcutsChanged(QDBusObjectPath(session_), described());
}

void FakePortal::closeSessionFromDesktop() {
    if (!sessionObject_)
        return;
    QDBusMessage closed =
        QDBusMessage::createSignal(session_, QLatin1String(portal::kSession), QStringLiteral("Closed"));
    closed << QVariantMap{};
    bus_.send(closed);
    // The signal goes out from the object's path: it leaves the bus only afterwards.
    QTimer::singleShot(0, sessionObject_, [this, object = sessionObject_, path = session_] {
        bus_.unregisterObject(path);
        object->deleteLater();
    });
    sessionObject_ = nullptr;
    session_.clear();
    shortcuts_.clear();
}

PortalOnItsOwnThread::PortalOnItsOwnThread(const QDBusConnection& bus, FakePortal::Options options) {
    thread_.start();
    portal_ = new FakePortal(bus, options);
    portal_->moveToThread(&thread_);
}

PortalOnItsOwnThread::~PortalOnItsOwnThread() {
    QMetaObject::invokeMethod(
        portal_, [portal = portal_] { delete portal; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

#include "fake_portal.moc"
