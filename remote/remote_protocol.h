#pragma once
// The remote server's wire format, free of sockets so it can be tested and fuzzed: the state as JSON, the
// action paths and bodies, and the Authorization header.
//
// Contract:
//  - Every parser takes untrusted bytes of any length and content and never throws; what it does not
//    accept gives a status (400, 404, 413) and a short reason, never a partial action.
//  - Action paths are matched exactly against a fixed list; nothing of a path is ever used as a file name.
#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "remote/remote_host.h"

namespace remote {

inline constexpr int kMaxBodyBytes = 4096;
inline constexpr int kMaxMessageChars = 200;
inline constexpr int kMaxAdjustSeconds = 6 * 3600;

QJsonObject SnapshotToJson(const RemoteSnapshot& s);
QByteArray SnapshotToBytes(const RemoteSnapshot& s);  // compact JSON text

struct ParsedAction {
    std::optional<RemoteAction> action;
    int status = 200;  // 400 bad body, 404 unknown action, 413 body too large
    QString error;
};
// name: the path after "/api/actions/" ("start", "stage/3", "marquee/next", ...); body: the request body.
ParsedAction ParseAction(QByteArrayView name, QByteArrayView body);
// The path name of an action as ParseAction reads it ("stage/3" for stage 3): the operation log's word.
QString ActionName(const RemoteAction& action);

// The token of "Authorization: Bearer <token>"; nothing for any other form.
std::optional<QByteArray> BearerToken(QByteArrayView header);

// Whether a WebSocket's Origin may connect: none (a non-browser client), or this server's own origin: the
// scheme it speaks (https with TLS) and the same host:port the request went to.
bool OriginAllowed(const QString& origin, const QString& hostHeader, bool secure = false);

// Whether the Host header names this machine: an IP literal (any port), "localhost", or one of ownNames
// (lower case, as MachineNames gives them); letter case and one trailing dot do not matter. Anything else
// (a name of someone else's that resolves here: DNS rebinding) is answered 421.
bool HostAllowed(QByteArrayView hostHeader, const QStringList& ownNames);

// Whether a browser sent the request for a page of another origin: an Origin other than this server's own,
// or Sec-Fetch-Site naming another site (a page on another port of the same host is "same-site"). Clients
// that send neither header (curl, scripts, button panels) are not cross-site.
bool CrossSite(QByteArrayView origin, QByteArrayView fetchSite, QByteArrayView hostHeader, bool secure);

}  // namespace remote
