// What a hostile client can send, against the real server on loopback: whole HTTP requests (Qt's parser, then
// the Host, origin, token and route checks) and WebSocket frames after a proper opening. The first byte picks
// the channel: 0 a request as is; 1 a WebSocket with the rest sent as is; 2 a WebSocket with the rest cut
// into frames by this harness (per frame: a byte with the opcode in its low nibble and FIN in 0x10, a length
// byte (0..63), the payload). The server must neither crash nor stop answering: every 256 inputs a plain
// request must still get its answer.
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

#include "remote/fake_remote_host.h"
#include "remote/http_probe.h"
#include "remote/remote_server.h"
#include "remote/remote_token.h"
#include "support/manual_clock.h"

namespace {

constexpr const char* kToken = "fuzz-token";

struct World {
    World() : app(argc, argv), server(host, clock) {
        remote::RemoteConfig config;
        config.port = 0;
        config.tokenHash = remote::HashToken(kToken);
        config.requestMs = 300;  // an input that stops half-way ends soon
        if (!server.Start(config))
            __builtin_trap();
        port = server.port();
    }
    int argc = 1;
    char name[8] = "fuzz";
    char* argv[2] = {name, nullptr};
    QCoreApplication app;
    ManualClock clock;
    FakeRemoteHost host;
    remote::RemoteServer server;
    quint16 port = 0;
};

World& TheWorld() {
    static World* world = new World;  // lives to the end: the server's thread never outlives it
    return *world;
}

QByteArray Framed(QByteArrayView rest) {
    QByteArray out;
    static constexpr unsigned char kMask[4] = {0x12, 0x34, 0x56, 0x78};
    while (rest.size() >= 2) {
        const quint8 head = quint8(rest[0]);
        const qsizetype len = std::min<qsizetype>(quint8(rest[1]) % 64, rest.size() - 2);
        out += char(((head & 0x10) ? 0x80 : 0x00) | (head & 0x0f));
        out += char(0x80 | len);
        out.append(reinterpret_cast<const char*>(kMask), 4);
        for (qsizetype i = 0; i < len; ++i)
            out += char(quint8(rest[2 + i]) ^ kMask[i % 4]);
        rest = rest.sliced(2 + len);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = TheWorld();
    static unsigned inputs = 0;
    if (size == 0)
        return 0;
    const QByteArrayView rest(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const int channel = data[0] % 3;
    {
        http_probe::RawClient client(w.port);
        if (channel == 0) {
            client.Send(rest);
        } else {
            client.Send(http_probe::WebSocketRequest(w.port));
            if (client.ReceiveStatus(2000) == 101)
                client.Send(channel == 1 ? rest.toByteArray() : Framed(rest));
        }
        client.ShutdownWrite();
        client.ClosedWithin(1000);
    }
    // Actions the input asked for reach the (fake) window here.
    QCoreApplication::processEvents();
    if (++inputs % 256 == 0) {
        const http_probe::HttpReply r = http_probe::Raw(w.port, "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        if (r.status != 200)
            __builtin_trap();
    }
    return 0;
}
