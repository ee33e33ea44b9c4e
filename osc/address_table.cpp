#include "osc/address_table.h"

#include <lo/lo.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <memory>

#include "osc/lo_args.h"
#include "remote/remote_protocol.h"

namespace osc {

namespace {

// clang-format off
constexpr Route kRoutes[] = {
    {"/tickora/start",            "",  "start",            nullptr},
    {"/tickora/pause",            "",  "pause",            nullptr},
    {"/tickora/stop",             "",  "stop",             nullptr},
    {"/tickora/reset",            "",  "reset",            nullptr},
    {"/tickora/stage",            "i", "stage/",           nullptr},
    {"/tickora/adjust",           "i", "adjust",           "seconds"},
    {"/tickora/mute",             "",  "mute",             nullptr},
    {"/tickora/announce",         "",  "announce",         nullptr},
    {"/tickora/message",          "s", "message",          "text"},
    {"/tickora/marquee/next",     "",  "marquee/next",     nullptr},
    {"/tickora/marquee/previous", "",  "marquee/previous", nullptr},
    {"/tickora/countdown-to",     "s", "countdown-to",     "at"},
    {"/tickora/flash",            "",  "flash",            nullptr},
    {"/tickora/blackout",         "i", "blackout",         "on:bool"},
    {"/tickora/subscribe",        "",  nullptr,            nullptr},
    {"/tickora/subscribe",        "i", nullptr,            nullptr},
};
// clang-format on

constexpr QByteArrayView kBundle("#bundle");

// Untrusted text for a log line: printable, one line, bounded.
QString Printable(const char* text, qsizetype max) {
    QString out = QString::fromUtf8(text).left(max);
    for (QChar& c : out)
        if (!c.isPrint())
            c = u'?';
    return out;
}

struct MessageDeleter {
    void operator()(lo_message m) const { lo_message_free(m); }
};
using Message = std::unique_ptr<std::remove_pointer_t<lo_message>, MessageDeleter>;

// The action the row names, checked by the HTTP API's own rules.
std::optional<RemoteAction> ActionOf(const Route& route, lo_arg** argv) {
    QByteArray name(route.action);
    const char* types = route.types;
    int arg = 0;
    if (name.endsWith('/')) {
        if (types[0] != LO_INT32)
            return std::nullopt;
        name += QByteArray::number(IntArg(argv[arg++]));
    }
    QJsonObject body;
    const QList<QByteArray> fields = route.fields ? QByteArray(route.fields).split(',') : QList<QByteArray>();
    for (const QByteArray& field : fields) {
        const QList<QByteArray> parts = field.trimmed().split(':');
        const QString key = QString::fromLatin1(parts.first());
        const bool asBool = parts.size() > 1 && parts[1] == "bool";
        switch (types[arg]) {
            case LO_INT32:
                if (asBool)
                    body.insert(key, IntArg(argv[arg]) != 0);
                else
                    body.insert(key, IntArg(argv[arg]));
                break;
            case LO_STRING:
                body.insert(key, QString::fromUtf8(StringArg(argv[arg])));
                break;
            default:
                return std::nullopt;
        }
        ++arg;
    }
    const QByteArray json = body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
    return remote::ParseAction(name, json).action;
}

QString ExpectedTypes(const QString& address) {
    QStringList sigs;
    for (const Route& r : kRoutes)
        if (address == QLatin1StringView(r.address))
            sigs << (r.types[0] ? QString::fromLatin1(r.types) : QStringLiteral("无参数"));
    return sigs.join(QStringLiteral(" 或 "));
}

}  // namespace

std::span<const Route> Routes() {
    return kRoutes;
}

Decoded Decode(QByteArrayView packet) {
    Decoded d;
    d.size = packet.size();
    if (packet.size() > kMaxPacketBytes) {
        d.verdict = Verdict::Oversized;
        return d;
    }
    if (packet.startsWith(kBundle)) {
        d.verdict = Verdict::Bundle;
        return d;
    }
    // liblo's readers take a writable pointer: they get a copy.
    QByteArray bytes = packet.toByteArray();
    int result = 0;
    const Message message(bytes.isEmpty() ? nullptr
                                          : lo_message_deserialise(bytes.data(), size_t(bytes.size()), &result));
    const char* path = message ? lo_get_path(bytes.data(), bytes.size()) : nullptr;
    if (!message || !path) {
        d.verdict = Verdict::Malformed;
        return d;
    }
    d.address = Printable(path, 80);
    const char* types = lo_message_get_types(message.get());
    d.types = Printable(types, 16);
    lo_arg** argv = lo_message_get_argv(message.get());
    bool known = false;
    for (const Route& route : kRoutes) {
        if (qstrcmp(path, route.address) != 0)
            continue;
        known = true;
        if (qstrcmp(types, route.types) != 0)
            continue;
        if (!route.action) {
            const int port = types[0] == LO_INT32 ? IntArg(argv[0]) : 0;
            if (port < 0 || port > 65535 || (types[0] == LO_INT32 && port == 0)) {
                d.verdict = Verdict::OutOfRange;
                return d;
            }
            d.verdict = Verdict::Command;
            d.subscribe = true;
            d.replyPort = port;
            return d;
        }
        d.action = ActionOf(route, argv);
        d.verdict = d.action ? Verdict::Command : Verdict::OutOfRange;
        return d;
    }
    d.verdict = known ? Verdict::WrongArguments : Verdict::UnknownAddress;
    return d;
}

QString Describe(const Decoded& d) {
    switch (d.verdict) {
        case Verdict::Command:
            return {};
        case Verdict::Oversized:
            return QStringLiteral("数据包超过 %1 字节").arg(kMaxPacketBytes);
        case Verdict::Bundle:
            return QStringLiteral("不接受 bundle（带时间标记的包）");
        case Verdict::Malformed:
            return QStringLiteral("无法解析的数据包（%1 字节）").arg(d.size);
        case Verdict::UnknownAddress:
            return QStringLiteral("未知地址 %1").arg(d.address);
        case Verdict::WrongArguments:
            return QStringLiteral("%1 的参数类型应为 %2，收到 %3")
                .arg(d.address, ExpectedTypes(d.address), d.types.isEmpty() ? QStringLiteral("无参数") : d.types);
        case Verdict::OutOfRange:
            return QStringLiteral("%1 的参数超出范围").arg(d.address);
    }
    return {};
}

}  // namespace osc
