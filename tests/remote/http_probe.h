#pragma once
// A minimal HTTP client for the remote server's tests: raw bytes out, status, head and body back.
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
inline HttpReply Raw(quint16 port, const QByteArray& request) {
    QTcpSocket s;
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

}  // namespace http_probe
