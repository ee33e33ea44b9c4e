#include "remote/remote_worker.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <utility>

#include "remote/remote_protocol.h"
#include "remote/remote_token.h"

namespace remote {

namespace {

QByteArray ErrorJson(const QString& error) {
    return QJsonDocument(QJsonObject{{QStringLiteral("error"), error}}).toJson(QJsonDocument::Compact);
}

// Pages need their inline script and style and a connection back to this server; nothing else.
constexpr const char* kPagePolicy =
    "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
    "connect-src 'self'; img-src data:; base-uri 'none'; form-action 'none'";

void Send(QHttpServerResponder& r, int status, const QByteArray& type, const QByteArray& body,
          const std::vector<std::pair<QByteArray, QByteArray>>& extra = {}) {
    r.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(status));
    r.writeHeader("Content-Type", type);
    r.writeHeader("Content-Length", QByteArray::number(body.size()));
    r.writeHeader("Cache-Control", "no-store");
    r.writeHeader("X-Content-Type-Options", "nosniff");
    r.writeHeader("Referrer-Policy", "no-referrer");
    for (const auto& [k, v] : extra)
        r.writeHeader(k, v);
    r.writeBody(body);
}

void SendJson(QHttpServerResponder& r, int status, const QByteArray& json,
              const std::vector<std::pair<QByteArray, QByteArray>>& extra = {}) {
    Send(r, status, "application/json; charset=utf-8", json, extra);
}

QString PeerOf(const QHostAddress& address) {
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    return mapped ? QHostAddress(v4).toString() : address.toString();
}

}  // namespace

void BoundedTcpServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    if (open_ >= kMaxConnections) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    ++open_;
    // Counted through a child: the HTTP server cuts every connection of the socket itself at an upgrade.
    connect(new QObject(socket), &QObject::destroyed, this, [this] { --open_; });
    // Runs before the HTTP server's own reader, which takes everything available; at a WebSocket upgrade the
    // server cuts every connection of the socket, this one too, which ends both limits below.
    auto received = std::make_shared<qint64>(0);
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->setInterval(idleMs_);
    auto reader = std::make_shared<QMetaObject::Connection>();
    *reader = connect(socket, &QTcpSocket::readyRead, socket, [socket, received, idle] {
        *received += socket->bytesAvailable();
        if (*received > kMaxBytesPerConnection)
            socket->abort();
        else
            idle->start();
    });
    connect(idle, &QTimer::timeout, socket, [socket, reader] {
        if (*reader)
            socket->abort();
    });
    idle->start();
    addPendingConnection(socket);
}

RemoteWorker::RemoteWorker(RemoteConfig config, const Clock& clock, ActionRequest requestAction)
    : config_(std::move(config)), limiter_(clock), requestAction_(std::move(requestAction)) {
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, [this] { AcceptWebSockets(); });
}

RemoteWorker::~RemoteWorker() {
    for (QWebSocket* w : viewers_) {
        w->disconnect(this);
        w->abort();
        delete w;
    }
}

quint16 RemoteWorker::Listen(QString* error) {
    const QHostAddress address(config_.listen);
    if (address.isNull()) {
        if (error)
            *error = QStringLiteral("not an IP address: ") + config_.listen;
        return 0;
    }
    tcp_ = new BoundedTcpServer(config_.idleMs, this);
    if (!tcp_->listen(address, quint16(config_.port))) {
        if (error)
            *error = tcp_->errorString();
        delete tcp_;
        tcp_ = nullptr;
        return 0;
    }
    bind(tcp_);
    return tcp_->serverPort();
}

RemoteWorker::Auth RemoteWorker::Authorise(const QString& peer, const std::optional<QByteArray>& token) {
    if (limiter_.Blocked(peer))
        return Auth::Blocked;
    if (token && TokenMatches(config_.tokenHash, *token))
        return Auth::Ok;
    limiter_.RecordFailure(peer);
    return Auth::Refused;
}

bool RemoteWorker::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    const QString peer = PeerOf(socket->peerAddress());
    if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0) {
        // True hands the socket to the WebSocket server, which answers the handshake; false makes Qt call
        // missingHandler, which answers with the refusal kept here.
        refusal_ = CheckWebSocket(request, peer);
        return refusal_.status == 0;
    }
    QHttpServerResponder r = makeResponder(request, socket);
    const QByteArray path = request.url().path(QUrl::FullyEncoded).toLatin1();
    const bool get = request.method() == QHttpServerRequest::Method::Get;
    const bool post = request.method() == QHttpServerRequest::Method::Post;
    auto refuse = [&](Auth a) {
        if (a == Auth::Blocked)
            SendJson(r, 429, ErrorJson(QStringLiteral("too many failed attempts")), {{"Retry-After", "60"}});
        else
            SendJson(r, 401, ErrorJson(QStringLiteral("token required")), {{"WWW-Authenticate", "Bearer"}});
    };

    if (path == "/" || path == "/control") {
        if (!get)
            SendJson(r, 405, ErrorJson(QStringLiteral("method not allowed")), {{"Allow", "GET"}});
        else
            ServePage(r, path == "/" ? QStringLiteral(":/remote/view.html") : QStringLiteral(":/remote/control.html"),
                      path == "/");
        return true;
    }
    if (path == "/api/state") {
        if (!get) {
            SendJson(r, 405, ErrorJson(QStringLiteral("method not allowed")), {{"Allow", "GET"}});
            return true;
        }
        if (config_.viewNeedsToken) {
            if (const Auth a = Authorise(peer, BearerToken(request.value("authorization"))); a != Auth::Ok) {
                refuse(a);
                return true;
            }
        }
        SendJson(r, 200, snapshot_);
        return true;
    }
    constexpr QByteArrayView kActions("/api/actions/");
    if (path.startsWith(kActions)) {
        if (!post) {
            SendJson(r, 405, ErrorJson(QStringLiteral("method not allowed")), {{"Allow", "POST"}});
            return true;
        }
        if (const Auth a = Authorise(peer, BearerToken(request.value("authorization"))); a != Auth::Ok) {
            refuse(a);
            return true;
        }
        const ParsedAction parsed = ParseAction(QByteArrayView(path).sliced(kActions.size()), request.body());
        if (!parsed.action) {
            SendJson(r, parsed.status, ErrorJson(parsed.error));
            return true;
        }
        if (pending_.size() >= kMaxPendingActions) {
            SendJson(r, 503, ErrorJson(QStringLiteral("busy")), {{"Retry-After", "1"}});
            return true;
        }
        const quint64 id = nextId_++;
        auto p = std::make_shared<Pending>();
        p->socket = socket;
        p->responder = std::make_unique<QHttpServerResponder>(std::move(r));
        pending_.insert(id, p);
        requestAction_(id, *parsed.action, peer);
        return true;
    }
    return false;
}

void RemoteWorker::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    QHttpServerResponder r = makeResponder(request, socket);
    const Refusal refusal = std::exchange(refusal_, Refusal{});
    if (refusal.status != 0)
        SendJson(r, refusal.status, ErrorJson(refusal.reason));
    else
        SendJson(r, 404, ErrorJson(QStringLiteral("not found")));
}

RemoteWorker::Refusal RemoteWorker::CheckWebSocket(const QHttpServerRequest& request, const QString& peer) {
    const QByteArray host = request.value("host");
    if (!OriginAllowed(QString::fromUtf8(request.value("origin")), QString::fromLatin1(host)))
        return {403, QStringLiteral("origin not allowed")};
    if (request.url().path() != u"/ws")
        return {404, QStringLiteral("not found")};
    if (config_.viewNeedsToken) {
        const QString token = request.query().queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
        switch (Authorise(peer, token.isEmpty() ? std::nullopt : std::optional(token.toUtf8()))) {
            case Auth::Ok:
                break;
            case Auth::Refused:
                return {401, QStringLiteral("token required")};
            case Auth::Blocked:
                return {429, QStringLiteral("too many failed attempts")};
        }
    }
    return {};
}

void RemoteWorker::ServePage(QHttpServerResponder& r, const QString& resource, bool framable) {
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly)) {
        SendJson(r, 404, ErrorJson(QStringLiteral("not found")));
        return;
    }
    std::vector<std::pair<QByteArray, QByteArray>> extra = {{"Content-Security-Policy", kPagePolicy}};
    if (!framable)
        extra.emplace_back("X-Frame-Options", "DENY");
    Send(r, 200, "text/html; charset=utf-8", f.readAll(), extra);
}

void RemoteWorker::Answer(quint64 id, int status, const QByteArray& json) {
    const auto p = pending_.take(id);
    if (!p || !p->socket || p->socket->state() != QAbstractSocket::ConnectedState)
        return;
    SendJson(*p->responder, status, json);
}

void RemoteWorker::SetSnapshot(const QByteArray& json) {
    snapshot_ = json;
    const QString text = QString::fromUtf8(json);
    const std::vector<QWebSocket*> viewers = viewers_;
    for (QWebSocket* w : viewers) {
        // A viewer that does not read gets no unbounded backlog.
        if (w->bytesToWrite() > kMaxViewerBacklog)
            w->abort();
        else
            w->sendTextMessage(text);
    }
}

void RemoteWorker::AcceptWebSockets() {
    while (hasPendingWebSocketConnections()) {
        QWebSocket* w = nextPendingWebSocketConnection().release();
        if (!w)
            continue;
        // Host, Origin, path and token were checked before the handshake (CheckWebSocket).
        w->setParent(this);
        w->setMaxAllowedIncomingFrameSize(1024);
        w->setMaxAllowedIncomingMessageSize(1024);
        viewers_.push_back(w);
        connect(w, &QWebSocket::disconnected, this, [this, w] { DropViewer(w); });
        w->sendTextMessage(QString::fromUtf8(snapshot_));
    }
}

void RemoteWorker::DropViewer(QWebSocket* w) {
    std::erase(viewers_, w);
    w->deleteLater();
}

}  // namespace remote
