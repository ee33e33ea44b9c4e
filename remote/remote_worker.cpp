#include "remote/remote_worker.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QWebSocket>
#include <utility>

#include "remote/bounded_tcp_server.h"
#include "remote/machine_identity.h"
#include "remote/remote_protocol.h"
#include "remote/remote_token.h"
#include "remote/tls_pair.h"
#include "remote/viewer_hub.h"

namespace remote {

namespace {

QByteArray ErrorJson(const QString& error) {
    return QJsonDocument(QJsonObject{{QStringLiteral("error"), error}}).toJson(QJsonDocument::Compact);
}

// Pages need their inline script and style and a connection back to this server; nothing else.
constexpr const char* kPagePolicy =
    "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
    "connect-src 'self'; img-src data:; base-uri 'none'; form-action 'none'";

using Headers = std::vector<std::pair<QByteArray, QByteArray>>;

void Send(QHttpServerResponder& r, int status, const QByteArray& type, const QByteArray& body,
          const Headers& extra = {}) {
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

void SendJson(QHttpServerResponder& r, int status, const QByteArray& json, const Headers& extra = {}) {
    Send(r, status, "application/json; charset=utf-8", json, extra);
}

// The headers a refusal carries, by its status: what the client may do next.
Headers RefusalHeaders(int status, const QByteArray& allow) {
    switch (status) {
        case 401:
            return {{"WWW-Authenticate", "Bearer"}};
        case 405:
            return {{"Allow", allow}};
        case 429:
            return {{"Retry-After", "60"}};
        case 503:
            return {{"Retry-After", "5"}};
        default:
            return {};
    }
}

std::optional<QByteArray> QueryToken(const QHttpServerRequest& request) {
    const QString token = request.query().queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
    return token.isEmpty() ? std::nullopt : std::optional(token.toUtf8());
}

}  // namespace

RemoteWorker::RemoteWorker(RemoteConfig config, const Clock& clock, ActionRequest requestAction, LogLine log)
    : config_(std::move(config)),
      viewFailures_(clock),
      controlFailures_(clock),
      requestAction_(std::move(requestAction)),
      log_(std::move(log)),
      viewers_(new ViewerHub(config_.viewerIdleMs, this)) {
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, [this] { AcceptWebSockets(); });
}

RemoteWorker::~RemoteWorker() {
    delete viewers_;
}

int RemoteWorker::viewers() const {
    return viewers_->count();
}

int RemoteWorker::connections() const {
    return tcp_ ? tcp_->open() : 0;
}

qint64 RemoteWorker::largestViewerQueue() const {
    return viewers_->largestQueue();
}

quint16 RemoteWorker::Listen(StartFailure* failure) {
    auto fail = [failure](const QString& shown, const QString& logged) {
        if (failure)
            *failure = {shown, logged};
        return quint16(0);
    };
    const QHostAddress address(config_.listen);
    if (address.isNull())
        return fail(QStringLiteral("not an IP address: ") + config_.listen,
                    QStringLiteral("not an IP address: ") + config_.listen);
    BoundedTcpServer::Limits limits;
    limits.caps = {config_.maxConnections, config_.reservedConnections, config_.perAddress};
    limits.requestMs = config_.requestMs;
    if (config_.tls()) {
        // TLS was asked for: without a usable pair the server stays off, never plain HTTP instead.
        const TlsPair pair = LoadTlsPair(config_.certificate, config_.key);
        if (!pair.ok())
            return fail(TlsProblemText(pair, true), TlsProblemText(pair, false));
        limits.tls = pair.configuration;
    }
    tcp_ = new BoundedTcpServer(std::move(limits), this);
    if (!tcp_->listen(address, quint16(config_.port))) {
        const QString error = tcp_->errorString();
        delete tcp_;
        tcp_ = nullptr;
        return fail(error, error);
    }
    ownNames_ = MachineNames();
    bind(tcp_);
    return tcp_->serverPort();
}

RemoteWorker::Auth RemoteWorker::Authorise(Bucket bucket, QTcpSocket* socket, const std::optional<QByteArray>& token) {
    if (!token || token->isEmpty())
        return Auth::Missing;
    if (TokenMatches(config_.tokenHash, *token))
        return Auth::Ok;
    FailureLimiter& failures = bucket == Bucket::View ? viewFailures_ : controlFailures_;
    const QString key = AddressKey(socket->peerAddress());
    if (failures.Blocked(key))
        return Auth::Blocked;
    if (failures.RecordFailure(key) && log_)
        // A log line is a record and stays in the program's own words whatever the interface language.
        log_(QStringLiteral("远程访问：来自 %1 的%2口令错误次数过多，一分钟内不再受理")
                 .arg(PeerText(socket->peerAddress()),
                      bucket == Bucket::View ? QStringLiteral("查看") : QStringLiteral("遥控")));
    return Auth::Refused;
}

RemoteWorker::Refusal RemoteWorker::Gate(const QHttpServerRequest& request, Route route, QTcpSocket* socket,
                                         ConnectionGuard* guard) {
    const QByteArray host = request.value("host");
    if (!HostAllowed(host, ownNames_))
        return {421, QStringLiteral("misdirected request: use this machine's address or name")};
    const auto method = request.method();
    const bool get = method == QHttpServerRequest::Method::Get;
    const bool post = method == QHttpServerRequest::Method::Post;
    if ((route == Route::Page || route == Route::State) && !get)
        return {405, QStringLiteral("method not allowed"), false, "GET"};
    if (route == Route::Action && !post)
        return {405, QStringLiteral("method not allowed"), false, "POST"};
    const bool api = route == Route::State || route == Route::Action || route == Route::WebSocket;
    if (api && CrossSite(request.value("origin"), request.value("sec-fetch-site"), host, config_.tls()))
        return {403, QStringLiteral("cross-site request")};

    const bool probation = guard && guard->onProbation();
    const bool needed = route == Route::Action || (api && config_.viewNeedsToken);
    if (!needed && !probation)
        return {};
    const Bucket bucket = route == Route::Action ? Bucket::Control : Bucket::View;
    const std::optional<QByteArray> token =
        route == Route::WebSocket ? QueryToken(request) : BearerToken(request.value("authorization"));
    switch (api ? Authorise(bucket, socket, token) : Auth::Missing) {
        case Auth::Ok:
            if (probation)
                guard->Prove();
            return {};
        case Auth::Missing:
            if (probation)
                return {503, QStringLiteral("busy: only requests with the token are taken now"), true};
            return {401, QStringLiteral("token required")};
        case Auth::Refused:
            return {401, QStringLiteral("token required"), probation};
        case Auth::Blocked:
            return {429, QStringLiteral("too many failed attempts"), probation};
    }
    return {};
}

void RemoteWorker::Refuse(QHttpServerResponder& r, const Refusal& refusal, QTcpSocket* socket) {
    ++refused_[refusal.status];
    Headers headers = RefusalHeaders(refusal.status, refusal.allow);
    if (refusal.close)
        headers.emplace_back("Connection", "close");
    SendJson(r, refusal.status, ErrorJson(refusal.reason), headers);
    if (refusal.close)
        QMetaObject::invokeMethod(socket, &QTcpSocket::disconnectFromHost, Qt::QueuedConnection);
}

bool RemoteWorker::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    ConnectionGuard* guard = ConnectionGuard::Of(socket);
    if (guard)
        guard->RequestDone();
    const QByteArray path = request.url().path(QUrl::FullyEncoded).toLatin1();
    if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0) {
        // True hands the socket to the WebSocket server, which answers the handshake; false makes Qt call
        // missingHandler, which answers with the refusal kept here.
        const bool ws = path == "/ws";
        refusal_ = Gate(request, ws ? Route::WebSocket : Route::Unknown, socket, guard);
        if (refusal_.status == 0 && !ws)
            refusal_ = {404, QStringLiteral("not found")};
        if (refusal_.status != 0)
            return false;
        if (guard)
            guard->BecameViewer();
        return true;
    }
    const Route route = path == "/" || path == "/control"  ? Route::Page
                        : path == "/api/state"             ? Route::State
                        : path.startsWith("/api/actions/") ? Route::Action
                                                           : Route::Unknown;
    QHttpServerResponder r = makeResponder(request, socket);
    if (const Refusal refusal = Gate(request, route, socket, guard); refusal.status != 0) {
        Refuse(r, refusal, socket);
        return true;
    }
    switch (route) {
        case Route::Page:
            ServePage(r, path == "/" ? QStringLiteral(":/remote/view.html") : QStringLiteral(":/remote/control.html"),
                      path == "/");
            return true;
        case Route::State:
            SendJson(r, 200, snapshot_);
            return true;
        case Route::Action:
            ServeAction(request, r, socket);
            return true;
        default:
            return false;
    }
}

void RemoteWorker::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    QHttpServerResponder r = makeResponder(request, socket);
    Refusal refusal = std::exchange(refusal_, Refusal{});
    if (refusal.status == 0)
        refusal = {404, QStringLiteral("not found")};
    Refuse(r, refusal, socket);
}

void RemoteWorker::ServeAction(const QHttpServerRequest& request, QHttpServerResponder& r, QTcpSocket* socket) {
    constexpr QByteArrayView kActions("/api/actions/");
    const QByteArray path = request.url().path(QUrl::FullyEncoded).toLatin1();
    const ParsedAction parsed = ParseAction(QByteArrayView(path).sliced(kActions.size()), request.body());
    if (!parsed.action) {
        SendJson(r, parsed.status, ErrorJson(parsed.error));
        return;
    }
    if (pending_.size() >= kMaxPendingActions) {
        SendJson(r, 503, ErrorJson(QStringLiteral("busy")), {{"Retry-After", "1"}});
        return;
    }
    const quint64 id = nextId_++;
    auto p = std::make_shared<Pending>();
    p->socket = socket;
    p->responder = std::make_unique<QHttpServerResponder>(std::move(r));
    pending_.insert(id, p);
    requestAction_(id, *parsed.action, PeerText(socket->peerAddress()));
}

void RemoteWorker::ServePage(QHttpServerResponder& r, const QString& resource, bool framable) {
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly)) {
        SendJson(r, 404, ErrorJson(QStringLiteral("not found")));
        return;
    }
    Headers extra = {{"Content-Security-Policy", kPagePolicy}};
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
    viewers_->Publish(json);
}

void RemoteWorker::AcceptWebSockets() {
    while (hasPendingWebSocketConnections()) {
        // Host, Origin, path and token were checked before the handshake (Gate).
        if (QWebSocket* w = nextPendingWebSocketConnection().release())
            viewers_->Add(w);
    }
}

}  // namespace remote
