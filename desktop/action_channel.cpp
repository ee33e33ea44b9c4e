#include "desktop/action_channel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

namespace action_channel {

namespace {

QString RuntimeFolder() {
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && QDir(xdg).exists())
        return xdg;
    // Qt makes it owner-only (0700) when it creates it.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString Translated(const char* text) {
    return QCoreApplication::translate("Tickora", text);
}

}  // namespace

QString SocketPath(const QString& edition) {
    return QDir(RuntimeFolder()).filePath(edition + QStringLiteral("-actions"));
}

Server::Server(const QString& edition, Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
    const QString path = SocketPath(edition);
    // A live instance answers a connection: its channel stays its own. (An owner-only socket is made aside
    // and renamed into place, so listening alone would replace it.)
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(500)) {
        error_ = QStringLiteral("another instance holds %1").arg(path);
        return;
    }
    QLocalServer::removeServer(path);  // left by an instance that crashed
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(path)) {
        error_ = server_.errorString();
        return;
    }
    connect(&server_, &QLocalServer::newConnection, this, &Server::Accept);
}

void Server::Accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A client that never finishes its line is dropped at the deadline.
        QTimer::singleShot(kDeadlineMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxLine)
                    socket->abort();
                return;
            }
            const QString name = QString::fromUtf8(socket->readLine(kMaxLine + 1)).trimmed();
            QPointer<QLocalSocket> alive(socket);
            // The action may open a modal box (a stop summary): the answer waits for it.
            const QString refusal = handler_(name);
            if (!alive)
                return;
            socket->write(refusal.isEmpty() ? QByteArray("ok\n") : "error: " + refusal.toUtf8() + '\n');
            socket->disconnectFromServer();
        });
    }
}

int Send(const QString& edition, const QString& name, QString* message) {
    if (name.isEmpty() || name.contains(u'\n') || name.toUtf8().size() > kMaxLine) {
        *message = Translated(QT_TRANSLATE_NOOP("Tickora", "动作名称无效"));
        return 1;
    }
    QLocalSocket socket;
    socket.connectToServer(SocketPath(edition));
    if (!socket.waitForConnected(kDeadlineMs)) {
        *message = Translated(QT_TRANSLATE_NOOP("Tickora", "没有正在运行的%1")).arg(edition);
        return 1;
    }
    socket.write(name.toUtf8() + '\n');
    socket.flush();
    QElapsedTimer waited;
    waited.start();
    while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState && waited.elapsed() < 60'000)
        socket.waitForReadyRead(1000);
    const QString answer = QString::fromUtf8(socket.readLine(kMaxLine + 64)).trimmed();
    if (answer == QLatin1String("ok"))
        return 0;
    *message = answer.isEmpty() ? Translated(QT_TRANSLATE_NOOP("Tickora", "运行中的程序没有应答")) : answer;
    return 1;
}

bool ActionRequested(int argc, char* argv[], QString* name) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--action") {
            *name = i + 1 < argc ? QString::fromLocal8Bit(argv[i + 1]) : QString();
            return true;
        }
        if (arg.startsWith("--action=")) {
            *name = QString::fromLocal8Bit(arg.mid(9));
            return true;
        }
    }
    return false;
}

}  // namespace action_channel
