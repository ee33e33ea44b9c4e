#pragma once
// The OSC addresses Tickora obeys, as one table, and the reading of one packet against it. Free of sockets,
// so it can be tested and fuzzed; liblo parses the packet, nothing here reads OSC bytes by hand.
//
// Contract:
//  - Decode takes untrusted bytes of any length and content and never throws. A packet longer than
//    kMaxPacketBytes, a bundle, a packet liblo cannot parse, an address not in the table, arguments whose
//    type tags match none of the address's rows, or values the named action refuses (a stage beyond 9, a
//    zero adjustment, an empty message) give a verdict other than Command and never an action.
//  - An action row names the action as the HTTP API does ("stage/", "adjust"); its arguments reach that
//    API's own argument rules, so both ways in accept exactly the same values.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <span>

#include "remote/remote_host.h"

namespace osc {

inline constexpr int kMaxPacketBytes = 2048;

struct Route {
    const char* address;
    const char* types;   // the exact OSC type tags of the arguments ("" none, "i" one int32, "s" one string)
    const char* action;  // the HTTP API's action name; ending in '/', the first argument completes it
                         // ("stage/3"); nullptr: a subscription to feedback
    const char* fields;  // the JSON fields the (other) arguments fill, comma-separated, in order; nullptr: none.
                         // "on:bool": an int argument fills it as true (non-zero) or false
};

// Every row, in the order a reader of the guide meets them.
std::span<const Route> Routes();

enum class Verdict { Command, Oversized, Bundle, Malformed, UnknownAddress, WrongArguments, OutOfRange };

struct Decoded {
    Verdict verdict = Verdict::Malformed;
    std::optional<RemoteAction> action;  // Command: the action to run
    bool subscribe = false;              // Command: a request for feedback
    int replyPort = 0;                   // subscribe: where to (0: the sender's own port)
    QString address;                     // the packet's address, made printable, when it has one
    QString types;                       // its type tags as received
    qsizetype size = 0;                  // its length in bytes
};

Decoded Decode(QByteArrayView packet);

// The operation log's words for a packet that was not obeyed (without the sender).
QString Describe(const Decoded& decoded);

}  // namespace osc
