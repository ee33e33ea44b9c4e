#include "remote/bounded_tcp_server.h"

#include <QSslSocket>
#include <QTimer>

namespace remote {

ConnectionGuard::ConnectionGuard(BoundedTcpServer& server, QTcpSocket* socket, quint64 id, int requestMs)
    : QObject(socket), server_(&server), id_(id), deadline_(new QTimer(this)) {
    deadline_->setSingleShot(true);
    deadline_->setInterval(requestMs);
    // Started at the accept and restarted only by a whole request: a byte now and then buys nothing.
    connect(deadline_, &QTimer::timeout, socket, &QTcpSocket::abort);
    deadline_->start();
}

ConnectionGuard::~ConnectionGuard() {
    if (server_) {
        server_->limits_.Release(id_);
        server_->sockets_.remove(id_);
    }
}

ConnectionGuard* ConnectionGuard::Of(const QTcpSocket* socket) {
    return socket ? socket->findChild<ConnectionGuard*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool ConnectionGuard::onProbation() const {
    return server_ && server_->limits_.OnProbation(id_);
}

void ConnectionGuard::Prove() {
    if (server_)
        server_->limits_.Prove(id_);
}

bool ConnectionGuard::Received(qint64 bytes) {
    received_ += bytes;
    return received_ <= kMaxBytesPerConnection;
}

void ConnectionGuard::RequestDone() {
    received_ = 0;
    deadline_->start();
}

void ConnectionGuard::BecameViewer() {
    deadline_->stop();
}

BoundedTcpServer::BoundedTcpServer(Limits limits, QObject* parent)
    : QTcpServer(parent), config_(std::move(limits)), limits_(config_.caps) {}

void BoundedTcpServer::incomingConnection(qintptr descriptor) {
    QSslSocket* tls = config_.tls ? new QSslSocket(this) : nullptr;
    QTcpSocket* socket = tls ? tls : new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    const ConnectionLimits::Ticket ticket = limits_.Admit(AddressKey(socket->peerAddress()));
    if (ticket.admission == ConnectionLimits::Admission::Refused) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    if (ticket.evict)
        if (QTcpSocket* evicted = sockets_.take(*ticket.evict))
            evicted->abort();
    sockets_.insert(ticket.id, socket);
    auto* guard = new ConnectionGuard(*this, socket, ticket.id, config_.requestMs);
    // Runs before the HTTP server's own reader, which takes everything available. At a WebSocket upgrade the
    // HTTP server cuts every connection of the socket, this one too: the frame limits take over.
    connect(socket, &QTcpSocket::readyRead, guard, [socket, guard] {
        if (!guard->Received(socket->bytesAvailable()))
            socket->abort();
    });
    if (tls) {
        // Plain HTTP, or anything else that is not a TLS handshake, ends here: never a fallback.
        connect(tls, &QAbstractSocket::errorOccurred, tls, [tls](QAbstractSocket::SocketError e) {
            if (e == QAbstractSocket::SslHandshakeFailedError || e == QAbstractSocket::SslInternalError ||
                e == QAbstractSocket::SslInvalidUserDataError)
                tls->abort();
        });
        tls->setSslConfiguration(*config_.tls);
        tls->startServerEncryption();
    }
    addPendingConnection(socket);
}

}  // namespace remote
