// Any action path, body and header text parses without crashing, hanging or reading out of bounds, an
// accepted action stays within its bounds, and an accepted Host names no other place.
#include <QByteArrayView>
#include <cstddef>
#include <cstdint>

#include "remote/remote_protocol.h"
#include "remote/remote_token.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView all(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // First line: the action name; the rest: the body (and, in turn, every header parser).
    const qsizetype nl = all.indexOf('\n');
    const QByteArrayView name = nl < 0 ? all : all.first(nl);
    const QByteArrayView body = nl < 0 ? QByteArrayView() : all.sliced(nl + 1);
    const remote::ParsedAction p = remote::ParseAction(name, body);
    if (p.action) {
        const RemoteAction& a = *p.action;
        if (a.kind == RemoteActionKind::Stage && (a.stage < 1 || a.stage > 9))
            __builtin_trap();
        if (a.kind == RemoteActionKind::Adjust &&
            (a.seconds == 0 || a.seconds > remote::kMaxAdjustSeconds || a.seconds < -remote::kMaxAdjustSeconds))
            __builtin_trap();
        if (a.kind == RemoteActionKind::Message &&
            (a.text.isEmpty() || a.text.size() > remote::kMaxMessageChars || a.text.contains(u'\n')))
            __builtin_trap();
        (void)remote::ActionName(a);
    } else if (p.status != 400 && p.status != 404 && p.status != 413) {
        __builtin_trap();
    }
    (void)remote::BearerToken(all);
    (void)remote::OriginAllowed(QString::fromUtf8(name), QString::fromUtf8(body));
    (void)remote::TokenMatches(QString::fromLatin1(name), body);
    // The Host and cross-site checks: a Host they accept names this machine and nothing else.
    if (remote::HostAllowed(name, {QStringLiteral("stage-pc")})) {
        const QByteArray h = name.toByteArray().trimmed().toLower();
        if (h.contains('/') || h.contains('@') || h.contains(' ') || h.contains("example"))
            __builtin_trap();
    }
    (void)remote::CrossSite(name, body, name, !body.isEmpty());
    return 0;
}
