#include "osc/osc_server.h"

#include <QPointer>

#include "osc/osc_worker.h"
#include "remote/remote_protocol.h"

namespace osc {

OscServer::OscServer(RemoteHost& host, const Clock& clock, QObject* parent)
    : QObject(parent), host_(host), clock_(clock), thread_(QStringLiteral("osc")) {
    changed_.setSingleShot(true);
    changed_.setInterval(0);
    connect(&changed_, &QTimer::timeout, this, [this] { Publish(); });
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] { Publish(); });
}

OscServer::~OscServer() {
    Stop();
}

bool OscServer::Start(const OscConfig& config, QString* error, QString* allowProblem) {
    Stop();
    config_ = config;
    QString bad;
    std::optional<AllowList> allow = AllowList::Parse(config.allowFrom, &bad);
    if (!allow)
        allow = AllowList();
    if (allowProblem)
        *allowProblem = bad;
    QPointer<OscServer> self(this);
    auto request = [self](const RemoteAction& action, const QString& peer) {
        // On the listener's thread: hand the action to the GUI thread.
        if (OscServer* s = self.data())
            QMetaObject::invokeMethod(
                s, [s, action, peer] { s->RunAction(action, peer); }, Qt::QueuedConnection);
    };
    auto log = [self](const QString& line) {
        if (OscServer* s = self.data())
            QMetaObject::invokeMethod(
                s, [s, line] { s->host_.Log(line); }, Qt::QueuedConnection);
    };
    QString failure;
    thread_.Run([&] {
        worker_ = new OscWorker(config_, *allow, clock_, request, log);
        port_ = worker_->Listen(&failure);
        if (port_ == 0) {
            delete worker_;
            worker_ = nullptr;
        }
    });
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

void OscServer::Stop() {
    poll_.stop();
    changed_.stop();
    thread_.Stop([this] {
        delete worker_;
        worker_ = nullptr;
    });
    port_ = 0;
}

void OscServer::Changed() {
    if (worker_ && !changed_.isActive())
        changed_.start();
}

void OscServer::Publish() {
    if (!worker_)
        return;
    const Feedback f = FeedbackOf(host_.Snapshot());
    if (published_ && f == last_)
        return;
    last_ = f;
    published_ = true;
    OscWorker* w = worker_;
    QMetaObject::invokeMethod(
        w, [w, datagrams = Datagrams(f)]() mutable { w->SetFeedback(std::move(datagrams)); }, Qt::QueuedConnection);
}

void OscServer::RunAction(const RemoteAction& action, const QString& peer) {
    if (!worker_)
        return;
    OscWorker* w = worker_;
    QMetaObject::invokeMethod(
        w, [w] { w->ActionDone(); }, Qt::QueuedConnection);
    if (!host_.Check(action).done)
        return;
    // A log line is a record and stays in the program's own words whatever the interface language.
    host_.Log(QStringLiteral("OSC 操作：%1（%2）").arg(remote::ActionName(action), peer));
    QPointer<OscServer> self(this);
    const RemoteOutcome outcome = host_.Perform(action);
    // The action may have opened a box on the face, in whose loop the listener could have been stopped.
    if (self && outcome.done)
        Publish();
}

template <class T, class F>
T OscServer::Ask(F read) const {
    T value{};
    if (OscWorker* w = worker_)
        QMetaObject::invokeMethod(
            w, [&] { value = read(*w); }, Qt::BlockingQueuedConnection);
    return value;
}

int OscServer::subscriberCount() const {
    return Ask<int>([](OscWorker& w) { return w.subscribers(); });
}

quint64 OscServer::refusedCount() const {
    return Ask<quint64>([](OscWorker& w) { return w.refused(); });
}

quint64 OscServer::ignoredCount() const {
    return Ask<quint64>([](OscWorker& w) { return w.ignored(); });
}

}  // namespace osc
