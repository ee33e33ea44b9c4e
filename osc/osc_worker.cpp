#include "osc/osc_worker.h"

namespace osc {

OscWorker::OscWorker(const OscConfig& config, AllowList allow, const Clock& clock, ActionRequest requestAction,
                     LogRequest requestLog)
    : config_(config),
      handler_(std::move(allow), clock),
      requestAction_(std::move(requestAction)),
      requestLog_(std::move(requestLog)) {
    refresh_.setSingleShot(true);
    // "At least once a second" is a promise to the desk: the refresh may not come late.
    refresh_.setTimerType(Qt::PreciseTimer);
    connect(&refresh_, &QTimer::timeout, this, [this] { Refresh(); });
    connect(&socket_, &QUdpSocket::readyRead, this, [this] { ReadPending(); });
}

quint16 OscWorker::Listen(QString* error) {
    QHostAddress address(config_.listen);
    // "::" means every interface to a user, IPv4 senders included: the dual-stack socket.
    if (address == QHostAddress(QHostAddress::AnyIPv6))
        address = QHostAddress::Any;
    if (!socket_.bind(address, quint16(config_.port))) {
        if (error)
            *error = socket_.errorString();
        return 0;
    }
    return socket_.localPort();
}

void OscWorker::ReadPending() {
    QByteArray buffer(kMaxPacketBytes + 1, Qt::Uninitialized);
    while (socket_.hasPendingDatagrams()) {
        QHostAddress from;
        quint16 port = 0;
        // A longer datagram arrives cut to one byte over the limit: enough for it to be refused as too long.
        const qint64 n = socket_.readDatagram(buffer.data(), buffer.size(), &from, &port);
        if (n < 0)
            break;
        const PacketHandler::Outcome out = handler_.Handle(QByteArrayView(buffer.constData(), n), from, port);
        if (!out.log.isEmpty())
            requestLog_(out.log);
        if (out.action) {
            if (pending_ >= kMaxPendingActions) {
                if (const QString line = handler_.Busy(from); !line.isEmpty())
                    requestLog_(line);
                continue;
            }
            ++pending_;
            requestAction_(*out.action, Plain(from).toString());
        }
        if (out.subscribed)
            Refresh();  // the new subscriber is due at once; a renewal changes nothing
    }
}

void OscWorker::SetFeedback(std::vector<QByteArray> datagrams) {
    feedback_ = std::move(datagrams);
    SendTo(handler_.subscribers().Everyone());
    ArmRefresh();
}

void OscWorker::ActionDone() {
    if (pending_ > 0)
        --pending_;
}

void OscWorker::Refresh() {
    SendTo(handler_.subscribers().Due());
    ArmRefresh();
}

void OscWorker::ArmRefresh() {
    const std::optional<qint64> next = handler_.subscribers().NextDueInMs();
    if (!next) {
        refresh_.stop();
        return;
    }
    refresh_.start(int(*next));
}

void OscWorker::SendTo(const std::vector<Endpoint>& endpoints) {
    if (feedback_.empty())
        return;
    for (const Endpoint& e : endpoints)
        for (const QByteArray& datagram : feedback_)
            socket_.writeDatagram(datagram, e.address, e.port);
}

}  // namespace osc
