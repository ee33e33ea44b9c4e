#pragma once
// The remote server's listening socket: every connection it accepts is held to the limits of
// ConnectionLimits, to a deadline for each request and to a byte budget, so a flood costs bounded memory and
// no crowd without the token keeps the token holder out. With a TLS configuration it accepts TLS only.
// Internal to remote/; lives in the server's thread.
#include <QHash>
#include <QPointer>
#include <QSslConfiguration>
#include <QTcpServer>
#include <optional>

#include "remote/connection_limits.h"

class QTcpSocket;
class QTimer;

namespace remote {

inline constexpr qint64 kMaxBytesPerConnection = 256 * 1024;  // per request (a WebSocket: until the upgrade)

class BoundedTcpServer;

// One connection's share of the limits, a child of its socket: its slot (given back when the socket goes),
// the deadline of the request under way and the bytes that request may send.
class ConnectionGuard : public QObject {
    Q_OBJECT
  public:
    static ConnectionGuard* Of(const QTcpSocket* socket);
    ~ConnectionGuard() override;

    bool onProbation() const;
    void Prove();
    // Bytes arrived; false once the request under way has sent more than kMaxBytesPerConnection.
    bool Received(qint64 bytes);
    // A whole request came: the next one on this connection gets a deadline and a byte budget of its own.
    void RequestDone();
    // The connection is a WebSocket now: no deadline; the viewers' own idle limit rules it.
    void BecameViewer();

  private:
    friend class BoundedTcpServer;
    ConnectionGuard(BoundedTcpServer& server, QTcpSocket* socket, quint64 id, int requestMs);

    QPointer<BoundedTcpServer> server_;
    quint64 id_;
    QTimer* deadline_;
    qint64 received_ = 0;
};

class BoundedTcpServer : public QTcpServer {
    Q_OBJECT
  public:
    struct Limits {
        ConnectionCaps caps;
        int requestMs = 10'000;
        std::optional<QSslConfiguration> tls;  // set: TLS only
    };

    BoundedTcpServer(Limits limits, QObject* parent);
    int open() const { return limits_.open(); }

  protected:
    void incomingConnection(qintptr descriptor) override;

  private:
    friend class ConnectionGuard;

    Limits config_;
    ConnectionLimits limits_;
    QHash<quint64, QPointer<QTcpSocket>> sockets_;
};

}  // namespace remote
