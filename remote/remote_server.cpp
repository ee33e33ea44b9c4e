#include "remote/remote_server.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include "remote/remote_protocol.h"
#include "remote/remote_worker.h"

namespace remote {

RemoteServer::RemoteServer(RemoteHost& host, const Clock& clock, QObject* parent)
    : QObject(parent), host_(host), clock_(clock) {
    thread_.setObjectName(QStringLiteral("remote"));
    changed_.setSingleShot(true);
    changed_.setInterval(0);
    connect(&changed_, &QTimer::timeout, this, [this] { Publish(); });
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] { Publish(); });
}

RemoteServer::~RemoteServer() {
    Stop();
}

bool RemoteServer::Start(const RemoteConfig& config, QString* error) {
    Stop();
    config_ = config;
    thread_.start();
    anchor_ = new QObject;
    anchor_->moveToThread(&thread_);
    QString failure;
    QPointer<RemoteServer> self(this);
    auto request = [self](quint64 id, const RemoteAction& action, const QString& peer) {
        // On the server thread: hand the action to the GUI thread.
        if (RemoteServer* s = self.data())
            QMetaObject::invokeMethod(
                s, [s, id, action, peer] { s->RunAction(id, action, peer); }, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(
        anchor_,
        [&] {
            worker_ = new RemoteWorker(config_, clock_, request);
            port_ = worker_->Listen(&failure);
            if (port_ == 0) {
                delete worker_;
                worker_ = nullptr;
            }
        },
        Qt::BlockingQueuedConnection);
    if (!worker_) {
        Stop();
        if (error)
            *error = failure;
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
    if (anchor_) {
        QMetaObject::invokeMethod(
            anchor_,
            [this] {
                delete worker_;
                worker_ = nullptr;
                delete anchor_;
            },
            Qt::BlockingQueuedConnection);
        anchor_ = nullptr;
    }
    thread_.quit();
    thread_.wait();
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

int RemoteServer::viewerCount() const {
    int n = 0;
    if (worker_)
        QMetaObject::invokeMethod(
            worker_, [&] { n = worker_->viewers(); }, Qt::BlockingQueuedConnection);
    return n;
}

int RemoteServer::connectionCount() const {
    int n = 0;
    if (worker_)
        QMetaObject::invokeMethod(
            worker_, [&] { n = worker_->connections(); }, Qt::BlockingQueuedConnection);
    return n;
}

}  // namespace remote
