#pragma once
// A minimal HTTP client for the remote server's tests: raw bytes out, status, head and body back; and a
// blocking socket of the test's own for what QTcpSocket would do on its own (reading ahead).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

namespace http_probe {

struct HttpReply {
    int status = 0;
    QByteArray head;
    QByteArray body;
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    bool hasHeader(const QByteArray& line) const { return head.toLower().contains(line.toLower()); }
};

// Runs the event loop (the server answers actions through it) until done() or the time is up.
template <class Done>
inline bool Pump(Done done, int ms = 5000) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// One request over a raw socket, so a path reaches the server exactly as written.
inline HttpReply Raw(quint16 port, const QByteArray& request, const QHostAddress& from = {}) {
    QTcpSocket s;
    if (!from.isNull())
        s.bind(from);
    s.connectToHost(QHostAddress::LocalHost, port);
    Pump(
        [&] { return s.state() == QAbstractSocket::ConnectedState || s.state() == QAbstractSocket::UnconnectedState; });
    if (s.state() != QAbstractSocket::ConnectedState)
        return {};  // nothing listens
    s.write(request);
    QByteArray data;
    auto complete = [&] {
        data += s.readAll();
        const qsizetype end = data.indexOf("\r\n\r\n");
        if (end < 0)
            return s.state() != QAbstractSocket::ConnectedState;
        const QByteArray head = data.left(end).toLower();
        const qsizetype at = head.indexOf("content-length:");
        if (at < 0)
            return true;
        const qsizetype eol = head.indexOf("\r\n", at);
        const int length = head.mid(at + 15, eol < 0 ? -1 : eol - at - 15).trimmed().toInt();
        return data.size() >= end + 4 + length;
    };
    Pump(complete);
    HttpReply r;
    const qsizetype end = data.indexOf("\r\n\r\n");
    r.head = data.left(end);
    r.body = end < 0 ? QByteArray() : data.mid(end + 4);
    const QList<QByteArray> statusLine = data.left(data.indexOf("\r\n")).split(' ');
    r.status = statusLine.size() > 1 ? statusLine[1].toInt() : 0;
    return r;
}

// A plain blocking client socket: it reads only when told to (a viewer that stops reading), and it can come
// from any loopback address (127.0.0.2 is another peer to the server).
class RawClient {
  public:
    explicit RawClient(quint16 port, const char* from = "127.0.0.1") {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &local.sin_addr);
        sockaddr_in remote{};
        remote.sin_family = AF_INET;
        remote.sin_port = htons(port);
        ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            ::connect(fd_, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
            Close();
        }
    }
    ~RawClient() { Close(); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool open() const { return fd_ >= 0; }
    bool Send(QByteArrayView bytes) {
        return open() && ::send(fd_, bytes.data(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }
    // Nothing more will be sent: the server reads the end of the stream.
    void ShutdownWrite() {
        if (open())
            ::shutdown(fd_, SHUT_WR);
    }
    // What arrives within ms (less once the server closes); closed() tells which.
    QByteArray Receive(int ms) {
        QByteArray got;
        QDeadlineTimer deadline(ms);
        while (open() && !closed_ && !deadline.hasExpired())
            got += ReadOnce(deadline);
        return got;
    }
    // Reads until the head of an HTTP answer is in; its status (0 when none came).
    int ReceiveStatus(int ms) {
        QByteArray got;
        QDeadlineTimer deadline(ms);
        while (open() && !got.contains("\r\n\r\n") && !closed_ && !deadline.hasExpired())
            got += ReadOnce(deadline);
        const QList<QByteArray> line = got.left(got.indexOf("\r\n")).split(' ');
        return line.size() > 1 ? line[1].toInt() : 0;
    }
    // Whether the server closes the connection within ms (what it sends meanwhile is read and dropped).
    bool ClosedWithin(int ms) {
        Receive(ms);
        return closed_ || !open();
    }
    bool closed() const { return closed_; }

  private:
    // One read of what is there, waiting for it until the deadline.
    QByteArray ReadOnce(const QDeadlineTimer& deadline) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, int(std::max<qint64>(0, deadline.remainingTime()))) <= 0)
            return {};
        char buffer[65536];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) {
            closed_ = true;
            return {};
        }
        return QByteArray(buffer, n);
    }
    void Close() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
    bool closed_ = false;
};

// The opening of a WebSocket as a browser sends it.
inline QByteArray WebSocketRequest(quint16 port, const QByteArray& query = {}, const QByteArray& extra = {}) {
    return "GET /ws" + query + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
           "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
           "Sec-WebSocket-Version: 13\r\n" +
           extra + "\r\n";
}

}  // namespace http_probe
