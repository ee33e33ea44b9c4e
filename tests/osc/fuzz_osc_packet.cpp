// Any datagram, from any sender, goes through the OSC handler (and so liblo's parser) without crashing,
// hanging or reading out of bounds; what it obeys stays within the named actions' bounds, and nobody
// outside the allow list is obeyed or answered.
// Input: one byte for the sender and the clock, one for the form of the rest: raw bytes, or a message made
// with liblo from the rest (an address of the table or not, arguments of any type and value), so the fuzzer
// reaches the table's rows without a corpus of binary packets.
#include <lo/lo.h>

#include <QByteArray>
#include <QHostAddress>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/clock.h"
#include "osc/packet_handler.h"
#include "remote/remote_protocol.h"

namespace {

class StepClock final : public Clock {
  public:
    QDateTime now() const override { return {}; }
    qint64 monotonicMs() const override { return ms; }
    qint64 ms = 0;
};

// A message from the fuzzer's bytes: an address (mostly the table's), then arguments until the bytes run out.
QByteArray Made(const uint8_t* data, size_t size) {
    size_t at = 0;
    auto take = [&](size_t n) -> const uint8_t* {
        if (at + n > size)
            return nullptr;
        at += n;
        return data + at - n;
    };
    const std::span<const osc::Route> routes = osc::Routes();
    const uint8_t* pick = take(1);
    const char* path = pick && *pick < routes.size() ? routes[*pick].address : "/tickora/unknown";
    lo_message m = lo_message_new();
    while (const uint8_t* type = take(1)) {
        const uint8_t* v = nullptr;
        switch (*type % 7) {
            case 0:
                if ((v = take(4))) {
                    int32_t i;
                    std::memcpy(&i, v, 4);
                    lo_message_add_int32(m, i);
                }
                break;
            case 1:
                if ((v = take(4))) {
                    float f;
                    std::memcpy(&f, v, 4);
                    lo_message_add_float(m, f);
                }
                break;
            case 2: {
                const uint8_t* n = take(1);
                const size_t len = n ? *n : 0;
                if ((v = take(len)))
                    lo_message_add_string(m, QByteArray(reinterpret_cast<const char*>(v), qsizetype(len)).constData());
                break;
            }
            case 3:
                if ((v = take(8))) {
                    int64_t h;
                    std::memcpy(&h, v, 8);
                    lo_message_add_int64(m, h);
                }
                break;
            case 4:
                lo_message_add_true(m);
                break;
            case 5:
                lo_message_add_nil(m);
                break;
            default:
                lo_message_add_symbol(m, "s");
        }
    }
    QByteArray out(qsizetype(lo_message_length(m, path)), Qt::Uninitialized);
    lo_message_serialise(m, path, out.data(), nullptr);
    lo_message_free(m);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static StepClock clock;
    static osc::PacketHandler handler(*osc::AllowList::Parse(QStringLiteral("192.168.1.0/24, fd00::/64")), clock);
    static const QHostAddress senders[] = {
        QHostAddress(QStringLiteral("127.0.0.1")), QHostAddress(QStringLiteral("::ffff:192.168.1.9")),
        QHostAddress(QStringLiteral("fd00::5")), QHostAddress(QStringLiteral("10.0.0.1")),
        QHostAddress(QStringLiteral("2001:db8::1"))};
    if (size < 2)
        return 0;
    const QHostAddress& from = senders[data[0] % 5];
    const bool allowed = data[0] % 5 < 3;
    clock.ms += data[0] * 300;
    const QByteArray made = data[1] % 2 ? Made(data + 2, size - 2) : QByteArray();
    const QByteArrayView packet =
        data[1] % 2 ? QByteArrayView(made)
                    : QByteArrayView(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));
    const quint64 refusedBefore = handler.refused();
    const osc::PacketHandler::Outcome out = handler.Handle(packet, from, quint16(1000 + data[0]));
    if (!allowed && (out.action || out.subscribed || handler.refused() != refusedBefore + 1))
        __builtin_trap();
    if (out.action && out.subscribed)
        __builtin_trap();
    if (out.action) {
        const RemoteAction& a = *out.action;
        if (a.kind == RemoteActionKind::Stage && (a.stage < 1 || a.stage > 9))
            __builtin_trap();
        if (a.kind == RemoteActionKind::Adjust &&
            (a.seconds == 0 || a.seconds > remote::kMaxAdjustSeconds || a.seconds < -remote::kMaxAdjustSeconds))
            __builtin_trap();
        if (a.kind == RemoteActionKind::Message &&
            (a.text.isEmpty() || a.text.size() > remote::kMaxMessageChars || a.text.contains(u'\n')))
            __builtin_trap();
    }
    if (out.subscribed && out.subscribed->port == 0)
        __builtin_trap();
    if (handler.subscribers().size() > osc::Subscribers::kMax)
        __builtin_trap();
    if (out.log.size() > 400)
        __builtin_trap();
    return 0;
}
