#pragma once
// One call of a portal method that answers through a Request object: the call returns at once with the
// request's path and the outcome follows in its Response signal.
//
// Contract:
//  - A fresh handle_token is put into the call's options (its last argument) and the Response signal of the
//    path the portal will choose for it is subscribed to before the call goes out, so no answer is missed.
//    Should the portal name another path (portals older than 0.9), that one is followed instead.
//  - `done` runs exactly once, on the thread of the object's event loop: with the response code and results,
//    or with kOtherError and the D-Bus error's message under "error" when the call itself failed.
//  - The object deletes itself after `done`; deleting it (or its parent) before then drops the answer.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

class PortalRequest : public QObject {
    Q_OBJECT
  public:
    using Done = std::function<void(uint response, const QVariantMap& results)>;

    // `call` holds every argument but the options; `options` get the handle_token and go last.
    static PortalRequest* Send(const QDBusConnection& bus, QDBusMessage call, QVariantMap options, Done done,
                               QObject* parent);

    // The path the portal gives the request of `token` for this connection's unique name.
    static QString RequestPath(const QDBusConnection& bus, const QString& token);

    // Ends the request as failed now (the portal went away and will not answer).
    void abandon();

  private slots:
    void onResponse(const QDBusMessage& message);

  private:
    PortalRequest(const QDBusConnection& bus, Done done, QObject* parent);
    void follow(const QString& path);
    void finish(uint response, const QVariantMap& results);

    QDBusConnection bus_;
    Done done_;
    QString path_;
};
