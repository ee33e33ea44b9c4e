#pragma once
// The HTTP and WebSocket side of the remote server. Lives in the server's own thread: nothing here touches
// the window. Actions go out through `requestAction` (the server posts them to the GUI thread) and come
// back through Answer; snapshots come in through SetSnapshot; log lines go out through `log`. Internal to
// remote/.
//
// Every request passes the same gate, in this order:
//  1. Host: an IP literal, localhost or this machine's own name, else 421 (DNS rebinding);
//  2. the method the path takes, else 405;
//  3. for the API and the live socket: no request a browser made for another origin (403), refused before
//     any token is looked at, so a foreign page can neither act nor run up anyone's failure count;
//  4. the token where one is needed: none given is 401 and no guess; a wrong one counts against the
//     address, apart for the view and for control (429 once blocked, one log line per block); a right one
//     always passes;
//  5. a connection lent a reserved slot (the server is full) must carry the right token, else 503.
#include <QAbstractHttpServer>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "remote/rate_limiter.h"
#include "remote/remote_config.h"
#include "remote/remote_host.h"

class QHttpServerResponder;
class QTcpSocket;

namespace remote {

class BoundedTcpServer;
class ConnectionGuard;
class ViewerHub;

inline constexpr int kMaxPendingActions = 64;

class RemoteWorker : public QAbstractHttpServer {
    Q_OBJECT
  public:
    using ActionRequest = std::function<void(quint64 id, const RemoteAction& action, const QString& peer)>;
    using LogLine = std::function<void(const QString& line)>;

    RemoteWorker(RemoteConfig config, const Clock& clock, ActionRequest requestAction, LogLine log);
    ~RemoteWorker() override;

    // The port, or 0 and why when the server cannot start (the address, the port, the TLS pair).
    quint16 Listen(StartFailure* failure);
    void SetSnapshot(const QByteArray& json);
    void Answer(quint64 id, int status, const QByteArray& json);
    int viewers() const;
    int connections() const;
    qint64 largestViewerQueue() const;
    int refusedWith(int status) const { return refused_.value(status); }

  protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

  private:
    enum class Route { Page, State, Action, WebSocket, Unknown };
    enum class Auth { Ok, Missing, Refused, Blocked };
    enum class Bucket { View, Control };
    struct Refusal {
        Refusal(int s = 0, QString r = {}, bool c = false, QByteArray a = {})
            : status(s), reason(std::move(r)), close(c), allow(std::move(a)) {}
        int status;  // 0: none
        QString reason;
        bool close;        // the connection ends after the answer
        QByteArray allow;  // for 405
    };
    Refusal Gate(const QHttpServerRequest& request, Route route, QTcpSocket* socket, ConnectionGuard* guard);
    Auth Authorise(Bucket bucket, QTcpSocket* socket, const std::optional<QByteArray>& token);
    void Refuse(QHttpServerResponder& r, const Refusal& refusal, QTcpSocket* socket);
    void ServePage(QHttpServerResponder& r, const QString& resource, bool framable);
    void ServeAction(const QHttpServerRequest& request, QHttpServerResponder& r, QTcpSocket* socket);
    void AcceptWebSockets();

    RemoteConfig config_;
    QStringList ownNames_;
    FailureLimiter viewFailures_;
    FailureLimiter controlFailures_;
    ActionRequest requestAction_;
    LogLine log_;
    BoundedTcpServer* tcp_ = nullptr;
    ViewerHub* viewers_ = nullptr;
    QByteArray snapshot_ = QByteArrayLiteral("{}");
    struct Pending {
        QPointer<QTcpSocket> socket;
        std::unique_ptr<QHttpServerResponder> responder;
    };
    QHash<quint64, std::shared_ptr<Pending>> pending_;
    quint64 nextId_ = 1;
    Refusal refusal_;  // of the WebSocket request being answered
    QHash<int, int> refused_;
};

}  // namespace remote
