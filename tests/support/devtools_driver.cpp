#include "support/devtools_driver.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <csignal>

namespace {

template <class Done>
bool Until(Done done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

}  // namespace

DevToolsDriver::DevToolsDriver() {
    if (!profile_.isValid()) {
        error_ = QStringLiteral("no temporary profile folder");
        return;
    }
    browser_.setProgram(QString::fromLatin1(kBrowser));
    browser_.setArguments({QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                           QStringLiteral("--disable-gpu"), QStringLiteral("--disable-quic"),
                           QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
                           QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                           QStringLiteral("--remote-debugging-port=0"),
                           QStringLiteral("--user-data-dir=") + profile_.path(), QStringLiteral("about:blank")});
    browser_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    browser_.setStandardOutputFile(QProcess::nullDevice());
    // A group of its own: the browser's helper processes end with it.
    browser_.setChildProcessModifier([] { ::setpgid(0, 0); });
    browser_.start();
    if (!browser_.waitForStarted(10000)) {
        error_ = QStringLiteral("chromium did not start: ") + browser_.errorString();
        return;
    }
    const QString portFile = profile_.filePath(QStringLiteral("DevToolsActivePort"));
    QByteArrayList lines;
    Until(
        [&] {
            QFile f(portFile);
            if (f.open(QIODevice::ReadOnly))
                lines = f.readAll().split('\n');
            return lines.size() >= 2 && !lines[1].isEmpty();
        },
        30000);
    if (lines.size() < 2) {
        error_ = QStringLiteral("chromium wrote no DevToolsActivePort");
        return;
    }
    QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& m) {
        const QJsonObject o = QJsonDocument::fromJson(m.toUtf8()).object();
        if (o.contains(u"id"))
            replies_.insert(o[u"id"].toInt(), o);
    });
    socket_.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2")
                          .arg(QString::fromLatin1(lines[0].trimmed()), QString::fromLatin1(lines[1].trimmed()))));
    if (!Until([&] { return socket_.state() == QAbstractSocket::ConnectedState; }, 10000))
        error_ = QStringLiteral("no DevTools connection");
}

DevToolsDriver::~DevToolsDriver() {
    socket_.abort();
    if (browser_.state() != QProcess::NotRunning) {
        const qint64 pid = browser_.processId();
        if (pid > 0)
            ::kill(-pid_t(pid), SIGKILL);
        browser_.waitForFinished(5000);
    }
}

QJsonObject DevToolsDriver::Call(const QString& method, const QJsonObject& params, const QString& session,
                                 int timeoutMs) {
    const int id = nextId_++;
    QJsonObject msg{{QStringLiteral("id"), id}, {QStringLiteral("method"), method}, {QStringLiteral("params"), params}};
    if (!session.isEmpty())
        msg.insert(QStringLiteral("sessionId"), session);
    socket_.sendTextMessage(QString::fromUtf8(QJsonDocument(msg).toJson(QJsonDocument::Compact)));
    if (!Until([&] { return replies_.contains(id); }, timeoutMs))
        return {};
    return replies_.take(id);
}

bool DevToolsDriver::Open(const QUrl& url, int timeoutMs) {
    if (!ok())
        return false;
    const QJsonObject created =
        Call(QStringLiteral("Target.createTarget"), {{QStringLiteral("url"), url.toString()}}, {}, timeoutMs);
    const QString target = created[u"result"][u"targetId"].toString();
    const QJsonObject attached =
        Call(QStringLiteral("Target.attachToTarget"),
             {{QStringLiteral("targetId"), target}, {QStringLiteral("flatten"), true}}, {}, timeoutMs);
    session_ = attached[u"result"][u"sessionId"].toString();
    if (session_.isEmpty()) {
        error_ = QStringLiteral("no page session");
        return false;
    }
    // The tab shows about:blank first, which is complete at once.
    return WaitFor(QStringLiteral("location.href === '%1' && document.readyState === 'complete'")
                       .arg(url.toString(QUrl::FullyEncoded)),
                   timeoutMs);
}

QJsonValue DevToolsDriver::Eval(const QString& expression, int timeoutMs) {
    const QJsonObject r = Call(QStringLiteral("Runtime.evaluate"),
                               {{QStringLiteral("expression"), expression},
                                {QStringLiteral("returnByValue"), true},
                                {QStringLiteral("awaitPromise"), true}},
                               session_, timeoutMs);
    return r[u"result"][u"result"][u"value"];
}

bool DevToolsDriver::WaitFor(const QString& expression, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        const QJsonValue v = Eval(QStringLiteral("!!(") + expression + u')', 2000);
        if (v.toBool())
            return true;
        Until([] { return false; }, 50);
    }
    return false;
}
