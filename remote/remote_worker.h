#pragma once
// The HTTP and WebSocket side of the remote server. Lives in the server's own thread: nothing here touches
// the window. Actions go out through `requestAction` (the server posts them to the GUI thread) and come
// back through Answer; snapshots come in through SetSnapshot. Internal to remote/.
#include <QAbstractHttpServer>
#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QWebSocket>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "remote/rate_limiter.h"
#include "remote/remote_config.h"
#include "remote/remote_host.h"

class QHttpServerResponder;
class QTcpSocket;

namespace remote {

inline constexpr int kMaxConnections = 256;
inline constexpr qint64 kMaxBytesPerConnection = 256 * 1024;
inline constexpr int kMaxPendingActions = 64;
inline constexpr qint64 kMaxViewerBacklog = 256 * 1024;

// Accepts at most kMaxConnections sockets at a time (WebSockets included) and closes plain HTTP
// connections that send too much or stay silent too long, so a flood costs bounded memory.
class BoundedTcpServer : public QTcpServer {
    Q_OBJECT
  public:
    BoundedTcpServer(int idleMs, QObject* parent) : QTcpServer(parent), idleMs_(idleMs) {}
    int open() const { return open_; }

  protected:
    void incomingConnection(qintptr descriptor) override;

  private:
    int idleMs_;
    int open_ = 0;
};

class RemoteWorker : public QAbstractHttpServer {
    Q_OBJECT
  public:
    using ActionRequest = std::function<void(quint64 id, const RemoteAction& action, const QString& peer)>;

    RemoteWorker(RemoteConfig config, const Clock& clock, ActionRequest requestAction);
    ~RemoteWorker() override;

    // 0 and an error text when the address cannot be listened on.
    quint16 Listen(QString* error);
    void SetSnapshot(const QByteArray& json);
    void Answer(quint64 id, int status, const QByteArray& json);
    int viewers() const { return int(viewers_.size()); }
    int connections() const { return tcp_ ? tcp_->open() : 0; }

  protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

  private:
    enum class Auth { Ok, Refused, Blocked };
    struct Refusal {
        int status = 0;  // 0: none
        QString reason;
    };
    Refusal CheckWebSocket(const QHttpServerRequest& request, const QString& peer);
    Auth Authorise(const QString& peer, const std::optional<QByteArray>& token);
    void ServePage(QHttpServerResponder& r, const QString& resource, bool framable);
    void ServeAction(const QHttpServerRequest& request, QTcpSocket* socket, const QString& peer, QByteArrayView name);
    void AcceptWebSockets();
    void DropViewer(QWebSocket* socket);

    RemoteConfig config_;
    FailureLimiter limiter_;
    ActionRequest requestAction_;
    BoundedTcpServer* tcp_ = nullptr;
    QByteArray snapshot_ = QByteArrayLiteral("{}");
    std::vector<QWebSocket*> viewers_;
    struct Pending {
        QPointer<QTcpSocket> socket;
        std::unique_ptr<QHttpServerResponder> responder;
    };
    QHash<quint64, std::shared_ptr<Pending>> pending_;
    quint64 nextId_ = 1;
    Refusal refusal_;  // of the WebSocket request being answered
};

}  // namespace remote
