#include "remote/remote_server.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>

#include "remote/remote_protocol.h"
#include "remote/remote_worker.h"

namespace remote {

namespace {

QLoggingCategory::CategoryFilter previousFilter = nullptr;

// Qt's HTTP server warns once for every refused WebSocket opening: a stranger could fill the system's log
// with them. The server reports its own failures.
void QuietHttpServer(QLoggingCategory* category) {
    if (previousFilter)
        previousFilter(category);
    if (qstrcmp(category->categoryName(), "qt.httpserver") == 0)
        category->setEnabled(QtWarningMsg, false);
}

}  // namespace

RemoteServer::RemoteServer(RemoteHost& host, const Clock& clock, QObject* parent)
    : QObject(parent), host_(host), clock_(clock), thread_(QStringLiteral("remote")) {
    static const bool quiet = [] {
        previousFilter = QLoggingCategory::installFilter(QuietHttpServer);
        return true;
    }();
    Q_UNUSED(quiet);
    changed_.setSingleShot(true);
    changed_.setInterval(0);
    connect(&changed_, &QTimer::timeout, this, [this] { Publish(); });
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] { Publish(); });
}

RemoteServer::~RemoteServer() {
    Stop();
}

bool RemoteServer::Start(const RemoteConfig& config, QString* error, QString* logged) {
    Stop();
    config_ = config;
    StartFailure failure;
    QPointer<RemoteServer> self(this);
    auto request = [self](quint64 id, const RemoteAction& action, const QString& peer) {
        // On the server thread: hand the action to the GUI thread.
        if (RemoteServer* s = self.data())
            QMetaObject::invokeMethod(
                s, [s, id, action, peer] { s->RunAction(id, action, peer); }, Qt::QueuedConnection);
    };
    auto log = [self](const QString& line) {
        if (RemoteServer* s = self.data())
            QMetaObject::invokeMethod(
                s, [s, line] { s->host_.Log(line); }, Qt::QueuedConnection);
    };
    thread_.Run([&] {
        worker_ = new RemoteWorker(config_, clock_, request, log);
        port_ = worker_->Listen(&failure);
        if (port_ == 0) {
            delete worker_;
            worker_ = nullptr;
        }
    });
    if (!worker_) {
        Stop();
        if (error)
            *error = failure.shown;
        if (logged)
            *logged = failure.logged;
        return false;
    }
    published_ = false;
    Publish();
    poll_.start();
    return true;
}

void RemoteServer::Stop() {
    poll_.stop();
    changed_.stop();
    thread_.Stop([this] {
        delete worker_;
        worker_ = nullptr;
    });
    port_ = 0;
}

void RemoteServer::Changed() {
    if (worker_ && !changed_.isActive())
        changed_.start();
}

void RemoteServer::Publish() {
    if (!worker_)
        return;
    const RemoteSnapshot s = host_.Snapshot();
    if (published_ && s == last_)
        return;
    last_ = s;
    published_ = true;
    const QByteArray json = SnapshotToBytes(s);
    RemoteWorker* w = worker_;
    QMetaObject::invokeMethod(
        w, [w, json] { w->SetSnapshot(json); }, Qt::QueuedConnection);
}

void RemoteServer::Answer(quint64 id, int status, const QByteArray& json) {
    if (RemoteWorker* w = worker_)
        QMetaObject::invokeMethod(
            w, [w, id, status, json] { w->Answer(id, status, json); }, Qt::QueuedConnection);
}

void RemoteServer::RunAction(quint64 id, const RemoteAction& action, const QString& peer) {
    if (!worker_)
        return;
    auto answered = std::make_shared<bool>(false);
    QPointer<RemoteServer> self(this);
    auto answer = [self, id, answered](int status, const QJsonObject& body) {
        if (*answered || !self)
            return;
        *answered = true;
        self->Answer(id, status, QJsonDocument(body).toJson(QJsonDocument::Compact));
    };
    auto done = [this, answer] {
        Publish();
        answer(200, QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("state"), SnapshotToJson(last_)}});
    };
    const RemoteOutcome check = host_.Check(action);
    if (!check.done) {
        answer(409, QJsonObject{{QStringLiteral("error"), check.refusal}});
        return;
    }
    // A log line is a record and stays in the program's own words whatever the interface language.
    host_.Log(QStringLiteral("远程操作：%1（%2）").arg(ActionName(action), peer));
    // Runs only if the action enters a nested event loop (a message box on the face).
    QTimer::singleShot(0, this, done);
    const RemoteOutcome outcome = host_.Perform(action);
    if (!self)
        return;
    if (!outcome.done)
        answer(409, QJsonObject{{QStringLiteral("error"), outcome.refusal}});
    else
        done();
}

template <class T>
T RemoteServer::AskWorker(T (RemoteWorker::*read)() const) const {
    T value{};
    if (worker_)
        QMetaObject::invokeMethod(
            worker_, [&] { value = (worker_->*read)(); }, Qt::BlockingQueuedConnection);
    return value;
}

int RemoteServer::viewerCount() const {
    return AskWorker(&RemoteWorker::viewers);
}

int RemoteServer::connectionCount() const {
    return AskWorker(&RemoteWorker::connections);
}

qint64 RemoteServer::largestViewerQueue() const {
    return AskWorker(&RemoteWorker::largestViewerQueue);
}

int RemoteServer::refusedWith(int status) const {
    int n = 0;
    if (worker_)
        QMetaObject::invokeMethod(
            worker_, [&] { n = worker_->refusedWith(status); }, Qt::BlockingQueuedConnection);
    return n;
}

}  // namespace remote
