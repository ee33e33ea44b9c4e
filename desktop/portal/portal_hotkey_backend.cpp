#include "desktop/portal/portal_hotkey_backend.h"

#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QSet>

#include "desktop/portal/portal_request.h"
#include "desktop/portal/portal_trigger.h"

namespace {

const QString kService = QLatin1String(portal::kService);
const QString kPath = QLatin1String(portal::kPath);

void WhenAnswered(const QDBusPendingCall& call, QObject* context, std::function<void()> next) {
    auto* watcher = new QDBusPendingCallWatcher(call, context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [next = std::move(next)](QDBusPendingCallWatcher* w) {
                         w->deleteLater();
                         next();
                     });
}

}  // namespace

PortalHotkeyBackend::PortalHotkeyBackend(const QDBusConnection& bus, const QString& appId, QObject* parent)
    : QObject(parent), bus_(bus), appId_(appId) {
    portal::RegisterTypes();
    flush_.setSingleShot(true);
    flush_.setInterval(0);
    connect(&flush_, &QTimer::timeout, this, &PortalHotkeyBackend::bindNow);
    const QString interface = QLatin1String(portal::kGlobalShortcuts);
    bus_.connect(kService, kPath, interface, QStringLiteral("Activated"), this, SLOT(onActivated(QDBusMessage)));
    bus_.connect(kService, kPath, interface, QStringLiteral("ShortcutsChanged"), this,
                 SLOT(onShortcutsChanged(QDBusMessage)));
    watcher_ = new QDBusServiceWatcher(kService, bus_, QDBusServiceWatcher::WatchForUnregistration, this);
    connect(watcher_, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        followSession(false);
        session_.clear();
        boundList_.clear();
        failAll();
        // Requests under way get no answer now: end them as failures so the next bind can start.
        for (PortalRequest* request : findChildren<PortalRequest*>(Qt::FindDirectChildrenOnly))
            request->abandon();
    });
}

PortalHotkeyBackend::~PortalHotkeyBackend() {
    flush_.stop();
    closeSession();
}

uint PortalHotkeyBackend::OfferedVersion(const QDBusConnection& bus, int timeoutMs) {
    if (!bus.isConnected())
        return 0;
    QDBusMessage get =
        QDBusMessage::createMethodCall(kService, kPath, QLatin1String(portal::kProperties), QStringLiteral("Get"));
    get << QLatin1String(portal::kGlobalShortcuts) << QStringLiteral("version");
    const QDBusMessage reply = bus.call(get, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return 0;
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toUInt();
}

QString PortalHotkeyBackend::SessionToken(const QString& appId) {
    // A token is one element of an object path: letters, digits and underscores only.
    QString token = appId;
    for (QChar& c : token) {
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'_')
            c = u'_';
    }
    return token.isEmpty() ? QStringLiteral("tickora") : token;
}

int PortalHotkeyBackend::addAtom(const QString& name) {
    for (auto it = hotkeys_.cbegin(); it != hotkeys_.cend(); ++it) {
        if (it->atom == name)
            return it.key();
    }
    const int id = ++lastAtom_;
    hotkeys_[id].atom = name;
    hotkeys_[id].name = name;
    return id;
}

// The desktop keeps the shortcut's entry and the user's choice for it; the identifier stays the name's.
void PortalHotkeyBackend::deleteAtom(int) {}

void PortalHotkeyBackend::describeHotkey(int id, const QString& name, const QString& description) {
    const auto it = hotkeys_.find(id);
    if (it == hotkeys_.end())
        return;
    it->name = name;
    it->description = description;
}

bool PortalHotkeyBackend::registerHotkey(int id, int key, Qt::KeyboardModifiers modifiers) {
    const auto it = hotkeys_.find(id);
    if (it == hotkeys_.end())
        return false;
    it->wish = Wish{key, modifiers};
    schedule();
    return true;
}

void PortalHotkeyBackend::unregisterHotkey(int id) {
    const auto it = hotkeys_.find(id);
    if (it == hotkeys_.end() || !it->wish)
        return;
    it->wish.reset();
    schedule();
}

std::optional<QString> PortalHotkeyBackend::boundTrigger(int id) const {
    const auto it = hotkeys_.constFind(id);
    if (it == hotkeys_.cend() || !it->wish || !it->bound)
        return std::nullopt;
    return it->trigger;
}

portal::Shortcuts PortalHotkeyBackend::wantedShortcuts() const {
    portal::Shortcuts shortcuts;
    for (const Hotkey& h : hotkeys_) {
        if (!h.wish)
            continue;
        QVariantMap properties{{QStringLiteral("description"), h.description.isEmpty() ? h.name : h.description}};
        // Without a preferred key the shortcut is still listed, for the user to give it one in the desktop.
        if (const std::optional<QString> trigger = PortalTrigger(h.wish->key, h.wish->modifiers))
            properties.insert(QStringLiteral("preferred_trigger"), *trigger);
        shortcuts.append({h.name, properties});
    }
    return shortcuts;
}

void PortalHotkeyBackend::schedule() {
    flush_.start();
}

void PortalHotkeyBackend::bindNow() {
    if (busy_) {
        dirty_ = true;
        return;
    }
    if (!session_.isEmpty() && wantedShortcuts() == boundList_)
        return;
    busy_ = true;
    dirty_ = false;
    auto afterRegistry = [this] {
        auto create = [this] {
            const portal::Shortcuts wanted = wantedShortcuts();
            if (wanted.isEmpty()) {
                settle();
                return;
            }
            createSession(wanted);
        };
        if (session_.isEmpty()) {
            create();
            return;
        }
        // The next session takes the same token: the earlier one must be gone first.
        followSession(false);
        QDBusMessage close = QDBusMessage::createMethodCall(kService, session_, QLatin1String(portal::kSession),
                                                            QStringLiteral("Close"));
        session_.clear();
        boundList_.clear();
        for (Hotkey& h : hotkeys_) {
            h.bound = false;
            h.trigger.reset();
        }
        WhenAnswered(bus_.asyncCall(close), this, create);
    };
    if (registryTried_) {
        afterRegistry();
        return;
    }
    registryTried_ = true;
    QDBusMessage registry = portalCall(portal::kRegistry, "Register");
    registry << appId_ << QVariantMap{};
    WhenAnswered(bus_.asyncCall(registry), this, afterRegistry);
}

void PortalHotkeyBackend::createSession(const portal::Shortcuts& shortcuts) {
    const QVariantMap options{
        {QStringLiteral("session_handle_token"), SessionToken(appId_)},
        {QStringLiteral("shortcuts"), QVariant::fromValue(shortcuts)},
    };
    PortalRequest::Send(
        bus_, portalCall(portal::kGlobalShortcuts, "CreateSession"), options,
        [this, shortcuts](uint response, const QVariantMap& results) {
            session_ = response == portal::kSuccess ? portal::PathOf(results.value(QStringLiteral("session_handle")))
                                                    : QString();
            if (session_.isEmpty()) {
                QList<int> ids;
                for (const portal::Shortcut& s : shortcuts)
                    ids << idOfName(s.first);
                fail(ids);
                settle();
                return;
            }
            followSession(true);
            bindShortcuts(shortcuts);
        },
        this);
}

void PortalHotkeyBackend::bindShortcuts(const portal::Shortcuts& shortcuts) {
    QDBusMessage call = portalCall(portal::kGlobalShortcuts, "BindShortcuts");
    call << QVariant::fromValue(QDBusObjectPath(session_)) << QVariant::fromValue(shortcuts) << QString();
    PortalRequest::Send(
        bus_, call, {},
        [this, shortcuts](uint response, const QVariantMap& results) {
            QSet<QString> taken;
            const bool listed = results.contains(QStringLiteral("shortcuts"));
            const portal::Shortcuts bound = portal::ShortcutsOf(results.value(QStringLiteral("shortcuts")));
            for (const portal::Shortcut& s : bound)
                taken.insert(s.first);
            QList<int> refused;
            for (const portal::Shortcut& s : shortcuts) {
                const int id = idOfName(s.first);
                if (id == 0)
                    continue;
                if (response == portal::kSuccess && (!listed || taken.contains(s.first)))
                    hotkeys_[id].bound = true;
                else
                    refused << id;
            }
            if (response != portal::kSuccess) {
                closeSession();
                fail(refused);
                settle();
                return;
            }
            boundList_ = shortcuts;
            takeTriggers(bound);
            fail(refused);
            listShortcuts();
        },
        this);
}

void PortalHotkeyBackend::listShortcuts() {
    QDBusMessage call = portalCall(portal::kGlobalShortcuts, "ListShortcuts");
    call << QVariant::fromValue(QDBusObjectPath(session_));
    PortalRequest::Send(
        bus_, call, {},
        [this](uint response, const QVariantMap& results) {
            if (response == portal::kSuccess)
                takeTriggers(portal::ShortcutsOf(results.value(QStringLiteral("shortcuts"))));
            settle();
        },
        this);
}

void PortalHotkeyBackend::settle() {
    busy_ = false;
    if (dirty_)
        schedule();
}

void PortalHotkeyBackend::closeSession() {
    if (session_.isEmpty())
        return;
    followSession(false);
    bus_.send(
        QDBusMessage::createMethodCall(kService, session_, QLatin1String(portal::kSession), QStringLiteral("Close")));
    session_.clear();
    boundList_.clear();
}

void PortalHotkeyBackend::followSession(bool on) {
    if (session_.isEmpty())
        return;
    const QString interface = QLatin1String(portal::kSession);
    const QString signal = QStringLiteral("Closed");
    if (on)
        bus_.connect(kService, session_, interface, signal, this, SLOT(onSessionClosed(QDBusMessage)));
    else
        bus_.disconnect(kService, session_, interface, signal, this, SLOT(onSessionClosed(QDBusMessage)));
}

void PortalHotkeyBackend::takeTriggers(const portal::Shortcuts& shortcuts) {
    for (const portal::Shortcut& s : shortcuts) {
        const int id = idOfName(s.first);
        const auto key = QStringLiteral("trigger_description");
        if (id != 0 && s.second.contains(key))
            hotkeys_[id].trigger = s.second.value(key).toString();
    }
}

void PortalHotkeyBackend::fail(const QList<int>& ids) {
    QList<int> failed;
    for (int id : ids) {
        const auto it = hotkeys_.find(id);
        if (it == hotkeys_.end() || !it->wish)
            continue;
        it->wish.reset();
        it->bound = false;
        it->trigger.reset();
        failed << id;
    }
    if (!failed.isEmpty())
        notifyFailed(failed);
}

void PortalHotkeyBackend::failAll() {
    QList<int> ids;
    for (auto it = hotkeys_.cbegin(); it != hotkeys_.cend(); ++it)
        ids << it.key();
    fail(ids);
}

int PortalHotkeyBackend::idOfName(const QString& name) const {
    for (auto it = hotkeys_.cbegin(); it != hotkeys_.cend(); ++it) {
        if (it->name == name)
            return it.key();
    }
    return 0;
}

void PortalHotkeyBackend::onActivated(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    if (args.size() < 2 || session_.isEmpty() || portal::PathOf(args[0]) != session_)
        return;
    const int id = idOfName(args[1].toString());
    if (id != 0 && hotkeys_.value(id).wish)
        notifyPressed(id);
}

void PortalHotkeyBackend::onShortcutsChanged(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    if (args.size() < 2 || session_.isEmpty() || portal::PathOf(args[0]) != session_)
        return;
    takeTriggers(portal::ShortcutsOf(args[1]));
}

void PortalHotkeyBackend::onSessionClosed(const QDBusMessage&) {
    followSession(false);
    session_.clear();
    boundList_.clear();
    failAll();
}

QDBusMessage PortalHotkeyBackend::portalCall(const char* interface, const char* method) const {
    return QDBusMessage::createMethodCall(kService, kPath, QLatin1String(interface), QLatin1String(method));
}
