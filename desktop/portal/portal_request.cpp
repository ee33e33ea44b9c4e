#include "desktop/portal/portal_request.h"

#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QRandomGenerator>

#include "desktop/portal/portal_dbus.h"

PortalRequest::PortalRequest(const QDBusConnection& bus, Done done, QObject* parent)
    : QObject(parent), bus_(bus), done_(std::move(done)) {}

QString PortalRequest::RequestPath(const QDBusConnection& bus, const QString& token) {
    QString sender = bus.baseService();
    if (sender.startsWith(u':'))
        sender.remove(0, 1);
    sender.replace(u'.', u'_');
    return QLatin1String(portal::kPath) + QStringLiteral("/request/") + sender + u'/' + token;
}

PortalRequest* PortalRequest::Send(const QDBusConnection& bus, QDBusMessage call, QVariantMap options, Done done,
                                   QObject* parent) {
    auto* request = new PortalRequest(bus, std::move(done), parent);
    // Unique within the process and not guessable by another client.
    const QString token =
        QStringLiteral("tickora%1")
            .arg(static_cast<qulonglong>(QRandomGenerator::global()->generate64()), 16, 16, QChar(u'0'));
    options.insert(QStringLiteral("handle_token"), token);
    request->follow(RequestPath(bus, token));
    call << options;

    auto* watcher = new QDBusPendingCallWatcher(request->bus_.asyncCall(call), request);
    connect(watcher, &QDBusPendingCallWatcher::finished, request, [request](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isError()) {
            request->finish(
                portal::kOtherError,
                {{QStringLiteral("error"), reply.error().name() + QStringLiteral(": ") + reply.error().message()}});
        } else if (reply.value().path() != request->path_) {
            request->follow(reply.value().path());
        }
    });
    return request;
}

void PortalRequest::follow(const QString& path) {
    const QString service = QLatin1String(portal::kService);
    const QString interface = QLatin1String(portal::kRequest);
    const QString signal = QStringLiteral("Response");
    if (!path_.isEmpty())
        bus_.disconnect(service, path_, interface, signal, this, SLOT(onResponse(QDBusMessage)));
    path_ = path;
    bus_.connect(service, path_, interface, signal, this, SLOT(onResponse(QDBusMessage)));
}

void PortalRequest::onResponse(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    if (args.size() < 2)
        return;
    finish(args[0].toUInt(), portal::MapOf(args[1]));
}

void PortalRequest::abandon() {
    finish(portal::kOtherError, {{QStringLiteral("error"), QStringLiteral("the portal went away")}});
}

void PortalRequest::finish(uint response, const QVariantMap& results) {
    if (!done_)
        return;
    bus_.disconnect(QLatin1String(portal::kService), path_, QLatin1String(portal::kRequest), QStringLiteral("Response"),
                    this, SLOT(onResponse(QDBusMessage)));
    const Done done = std::move(done_);
    done_ = nullptr;
    deleteLater();
    done(response, results);
}
