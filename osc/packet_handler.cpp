#include "osc/packet_handler.h"

namespace osc {

namespace {

QString Peer(const QHostAddress& from) {
    return Plain(from).toString();
}

}  // namespace

PacketHandler::PacketHandler(AllowList allow, const Clock& clock)
    : allow_(std::move(allow)), subscribers_(clock), throttle_(clock) {}

PacketHandler::Outcome PacketHandler::Handle(QByteArrayView packet, const QHostAddress& from, quint16 port) {
    Outcome out;
    if (!allow_.Allows(from)) {
        ++refused_;
        out.log = throttle_.Pass(LogThrottle::Kind::RefusedSender,
                                 QStringLiteral("OSC 已拒绝：%1 不在允许的来源中").arg(Peer(from)));
        return out;
    }
    const Decoded d = Decode(packet);
    if (d.verdict != Verdict::Command) {
        ++ignored_;
        out.log = throttle_.Pass(LogThrottle::Kind::BadPacket,
                                 QStringLiteral("OSC 已忽略：%1（%2）").arg(Describe(d), Peer(from)));
        return out;
    }
    if (d.subscribe) {
        const Endpoint endpoint{Plain(from), d.replyPort ? quint16(d.replyPort) : port};
        subscribers_.Subscribe(endpoint);
        out.subscribed = endpoint;
        return out;
    }
    out.action = d.action;
    return out;
}

QString PacketHandler::Busy(const QHostAddress& from) {
    ++ignored_;
    return throttle_.Pass(LogThrottle::Kind::Busy,
                          QStringLiteral("OSC 已忽略：操作太密，来不及执行（%1）").arg(Peer(from)));
}

}  // namespace osc
