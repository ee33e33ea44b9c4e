// The real server on loopback: HTTP with raw sockets (so a path reaches it unnormalised) and WebSockets.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHostInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QWebSocket>
#include <memory>

#include "remote/bounded_tcp_server.h"
#include "remote/fake_remote_host.h"
#include "remote/http_probe.h"
#include "remote/remote_protocol.h"
#include "remote/remote_server.h"
#include "remote/remote_token.h"
#include "remote/viewer_hub.h"
#include "support/manual_clock.h"

using namespace remote;
using namespace http_probe;

class RemoteServerTest : public ::testing::Test {
  protected:
    // Port 0 lets the system choose a free port, so the real one is read back from the server
    // after Start. The config is given only the token's hash, while the fixture keeps the plain
    // token to send. Tests that change the config call Start again and re-read port for the same
    // reason.
    void SetUp() override {
        token = NewToken().toLatin1();
        config.port = 0;
        config.tokenHash = HashToken(token);
        ASSERT_TRUE(server.Start(config));
        port = server.port();
    }

    // Builds the request by hand so the path, Host and extra headers reach the server exactly as
    // written. An empty hostHeader means the loopback address with this port. The extra headers
    // are pasted in raw, so each must end with CRLF. A bearer is sent only when non-empty, so an
    // empty one tests a request with no credentials at all. Only POST gets Content-Type and a
    // Content-Length sized from body, so an empty body sends a length of 0.
    HttpReply Request(const QByteArray& method, const QByteArray& path, const QByteArray& bearer = {},
                      const QByteArray& body = {}, const QByteArray& hostHeader = {}, const QByteArray& extra = {}) {
        QByteArray req = method + ' ' + path + " HTTP/1.1\r\nHost: " +
                         (hostHeader.isEmpty() ? "127.0.0.1:" + QByteArray::number(port) : hostHeader) + "\r\n" + extra;
        if (!bearer.isEmpty())
            req += "Authorization: Bearer " + bearer + "\r\n";
        if (method == "POST")
            req += "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
        return Raw(port, req + "\r\n" + body);
    }
    // Every action call carries the fixture's valid token; tests of wrong or missing tokens go
    // through Request instead.
    HttpReply Post(const QByteArray& action, const QByteArray& body = {}) {
        return Request("POST", "/api/actions/" + action, token, body);
    }

    ManualClock clock;
    FakeRemoteHost host;
    // Declared after host and clock because members are built in declaration order and the server
    // is constructed from both; it is also destroyed before them.
    RemoteServer server{host, clock};
    RemoteConfig config;
    QByteArray token;
    quint16 port = 0;
};

TEST_F(RemoteServerTest, PagesAndStateAreOpenToViewers) {
    host.state.timeText = QStringLiteral("05:00");
    host.state.title1 = QStringLiteral("决赛");
    server.Publish();
    const HttpReply view = Request("GET", "/");
    EXPECT_EQ(view.status, 200);
    EXPECT_TRUE(view.hasHeader("content-type: text/html"));
    EXPECT_TRUE(view.hasHeader("content-security-policy:"));
    EXPECT_TRUE(view.body.contains("<html"));
    const HttpReply control = Request("GET", "/control");
    EXPECT_EQ(control.status, 200);
    EXPECT_TRUE(control.hasHeader("x-frame-options: deny"));
    // Pump repeats the GET until the published time shows, so the check holds whenever the new
    // state becomes visible.
    ASSERT_TRUE(Pump([&] { return Request("GET", "/api/state").json()[u"time"].toString() == u"05:00"; }));
    const HttpReply state = Request("GET", "/api/state");
    EXPECT_EQ(state.status, 200);
    EXPECT_EQ(state.json()[u"title1"].toString(), u"决赛");
    EXPECT_EQ(state.json()[u"state"].toString(), u"stopped");
}

TEST_F(RemoteServerTest, PathsOutsideTheFixedListAreNotFound) {
    // Traversals, encoded traversals, a double slash, resource-style paths and page files under
    // other names: none may be served. The check on "root:" also makes sure no system file content
    // comes back in the body.
    const QByteArray paths[] = {
        "/../../etc/passwd",         "/%2e%2e/%2e%2e/etc/passwd", "/view.html",   "/remote/view.html",  "//etc/passwd",
        "/control/../../etc/passwd", "/api/state/../../x",        "/api/actions", "/:/remote/view.html"};
    for (const QByteArray& p : paths) {
        const HttpReply r = Request("GET", p);
        EXPECT_EQ(r.status, 404) << p.toStdString();
        EXPECT_FALSE(r.body.contains("root:")) << p.toStdString();
    }
    // Known paths with the wrong method answer 405, unlike unknown paths, and an unknown action
    // name is 404 even with a valid token.
    EXPECT_EQ(Request("GET", "/api/actions/start").status, 405);
    EXPECT_EQ(Request("POST", "/api/state", token).status, 405);
    EXPECT_EQ(Post("bogus").status, 404);
}

TEST_F(RemoteServerTest, ControlNeedsTheToken) {
    struct Case {
        QByteArray header;
        int status;
    } cases[] = {{"", 401}, {"wrong", 401}, {token.toUpper() + "x", 401}};
    for (const Case& c : cases)
        EXPECT_EQ(Request("POST", "/api/actions/start", c.header).status, c.status);
    // A Basic credential in place of Bearer is refused too, and the 401 names the Bearer scheme in
    // its challenge.
    const HttpReply basic = Raw(port,
                                "POST /api/actions/start HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Basic "
                                "eDp5\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(basic.status, 401);
    EXPECT_TRUE(basic.hasHeader("www-authenticate: bearer"));
    // A refused request leaves no trace on the host: no action and no log line.
    EXPECT_TRUE(host.performed.empty());
    EXPECT_TRUE(host.log.isEmpty());
}

TEST_F(RemoteServerTest, ActionsRunLogAndAnswerAsTheMenuWould) {
    const HttpReply start = Post("start");
    ASSERT_EQ(start.status, 200) << start.body.toStdString();
    EXPECT_EQ(start.json()[u"state"][u"state"].toString(), u"running");
    ASSERT_EQ(host.performed.size(), 1u);
    EXPECT_EQ(host.performed[0].kind, RemoteActionKind::Start);
    ASSERT_EQ(host.log.size(), 1);
    // The log line names the action and the client's address, but never the token.
    EXPECT_TRUE(host.log[0].contains(u"start")) << host.log[0].toStdString();
    EXPECT_TRUE(host.log[0].contains(u"127.0.0.1"));
    EXPECT_FALSE(host.log[0].contains(QString::fromLatin1(token))) << "the token is never logged";

    // Starting while already running is refused with 409 and the reason as the error text; nothing
    // is performed or logged.
    const HttpReply again = Post("start");
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.json()[u"error"].toString(), u"running");
    EXPECT_EQ(host.performed.size(), 1u);
    EXPECT_EQ(host.log.size(), 1) << "a refused action is not logged";

    // Steps run in order on one session started above: start leaves it running, pause gives
    // paused, pause again gives running, stage/3 is refused while running, stop gives stopped, a
    // second stop and a reset are refused, then stage/3 succeeds while stopped. A body that is not
    // valid JSON is a 400.
    struct Step {
        QByteArray action;
        QByteArray body;
        int status;
        QString state;
    } steps[] = {
        {"pause", {}, 200, QStringLiteral("paused")},
        {"pause", {}, 200, QStringLiteral("running")},
        {"stage/3", {}, 409, {}},
        {"stop", {}, 200, QStringLiteral("stopped")},
        {"stop", {}, 409, {}},
        {"reset", {}, 409, {}},
        {"stage/3", {}, 200, QStringLiteral("stopped")},
        {"message", R"({"text":"请结束"})", 200, QStringLiteral("stopped")},
        {"message", R"({"text":)", 400, {}},
        {"adjust", R"({"seconds":-10})", 200, QStringLiteral("stopped")},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.action.toStdString());
        const HttpReply r = Post(s.action, s.body);
        EXPECT_EQ(r.status, s.status) << r.body.toStdString();
        // A success carries the new state under "state"; every refusal carries a non-empty
        // "error".
        if (s.status == 200) {
            EXPECT_EQ(r.json()[u"state"][u"state"].toString(), s.state);
        } else {
            EXPECT_FALSE(r.json()[u"error"].toString().isEmpty());
        }
    }
    EXPECT_EQ(host.state.stage, 3);
    EXPECT_EQ(host.state.marquee, u"请结束");
    // Setting the fake's refusal text makes its adjust fail, and the server turns that into a 409
    // whose error is the host's text unchanged.
    host.adjustRefusal = QStringLiteral("no time to adjust");
    const HttpReply refused = Post("adjust", R"({"seconds":60})");
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.json()[u"error"].toString(), u"no time to adjust");
}

// The room's actions: their state comes back in the answer, and a count the engine refuses only when asked
// (the time has passed) is a 409 with its reason, not a 200.
TEST_F(RemoteServerTest, RoomActionsAnswerWithTheirStateOrTheEnginesRefusal) {
    // key and value have defaults, so a step given only a status checks nothing in the answer.
    struct Step {
        QByteArray action;
        QByteArray body;
        int status;
        const char* key = nullptr;  // in the answer's state
        QJsonValue value = {};
    } steps[] = {
        {"countdown-to", R"({"at":"16:30"})", 200, "endsAt", QStringLiteral("16:30:00")},
        {"countdown-to", R"({"at":"24:00"})", 400},
        {"blackout", {}, 200, "blackout", true},
        {"blackout", {}, 200, "blackout", false},
        {"blackout", R"({"on":true})", 200, "blackout", true},
        {"blackout", R"({"on":true})", 200, "blackout", true},
        {"blackout", R"({"on":"off"})", 400},
        {"blackout", R"({"on":false})", 200, "blackout", false},
        {"flash", {}, 200, "flashing", true},
    };
    // Blackout with no body toggles, with a boolean "on" sets it and stays set when repeated, and
    // with a non-boolean "on" is a 400. A countdown target comes back with seconds added, and
    // 24:00 is out of range.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.action.toStdString() + " " + s.body.toStdString());
        const HttpReply r = Post(s.action, s.body);
        ASSERT_EQ(r.status, s.status) << r.body.toStdString();
        if (s.key) {
            EXPECT_EQ(r.json()[u"state"][QLatin1StringView(s.key)], s.value);
        }
    }
    // This refusal is logged, unlike the refused start: the log grows by one line, and its text
    // before the full-width parenthesis is the action and its argument.
    host.countToRefusal = QStringLiteral("16:30 has passed");
    const qsizetype logged = host.log.size();
    const HttpReply refused = Post("countdown-to", R"({"at":"16:30"})");
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.json()[u"error"].toString(), u"16:30 has passed");
    EXPECT_EQ(host.log.size(), logged + 1);
    EXPECT_EQ(host.log.last().left(host.log.last().indexOf(u'（')), u"远程操作：countdown-to 16:30");
}

// Wrong tokens block their address, with one log line per block; the right token is never refused for them.
TEST_F(RemoteServerTest, WrongTokensBlockTheAddressNotTheToken) {
    // Ten wrong tokens from one address are each a 401; the eleventh attempt is a 429 with
    // Retry-After, and nothing is performed.
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(Request("POST", "/api/actions/start", "guess" + QByteArray::number(i)).status, 401);
    const HttpReply blocked = Request("POST", "/api/actions/start", "guess10");
    EXPECT_EQ(blocked.status, 429);
    EXPECT_TRUE(blocked.hasHeader("retry-after:"));
    EXPECT_TRUE(host.performed.empty());
    // Pump waits for the block's log line instead of expecting it at once.
    ASSERT_TRUE(Pump([&] { return !host.log.isEmpty(); }));
    ASSERT_EQ(host.log.size(), 1);
    EXPECT_TRUE(host.log[0].contains(u"127.0.0.1")) << host.log[0].toStdString();
    EXPECT_TRUE(host.log[0].contains(u"遥控")) << host.log[0].toStdString();
    EXPECT_FALSE(host.log[0].contains(u"guess")) << "no token is logged, not even a wrong one";
    // While the address is blocked, the right token still works, a further wrong one is still 429,
    // and the state view stays open. The log ends with two lines: the block's and the start's.
    EXPECT_EQ(Post("start").status, 200) << "the holder of the token is let through";
    EXPECT_EQ(Request("POST", "/api/actions/start", "guess11").status, 429);
    EXPECT_EQ(Request("GET", "/api/state").status, 200) << "the view stays open";
    EXPECT_EQ(host.log.size(), 2) << "one line per block, and the action's own";
}

TEST_F(RemoteServerTest, ViewCanRequireTheToken) {
    // With viewNeedsToken the state needs the bearer token, but the HTML page stays open.
    config.viewNeedsToken = true;
    ASSERT_TRUE(server.Start(config));
    port = server.port();
    EXPECT_EQ(Request("GET", "/api/state").status, 401);
    EXPECT_EQ(Request("GET", "/api/state", token).status, 200);
    EXPECT_EQ(Request("GET", "/").status, 200) << "the page itself holds nothing";

    QWebSocket anonymous;
    bool closed = false;
    // Either a disconnect or a socket error counts as closed, whichever way the refusal shows up
    // on the client.
    QObject::connect(&anonymous, &QWebSocket::disconnected, [&] { closed = true; });
    QObject::connect(&anonymous, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), [&] { closed = true; });
    anonymous.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
    EXPECT_TRUE(Pump([&] { return closed; }));
    QWebSocket viewer;
    QStringList got;
    QObject::connect(&viewer, &QWebSocket::textMessageReceived, [&](const QString& m) { got << m; });
    // The WebSocket carries the token as a query parameter; a first message proves it was
    // accepted.
    viewer.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws?token=%2").arg(port).arg(QString::fromLatin1(token))));
    EXPECT_TRUE(Pump([&] { return !got.isEmpty(); }));
}

TEST_F(RemoteServerTest, WebSocketViewersGetEveryChange) {
    QWebSocket viewer;
    QStringList got;
    QObject::connect(&viewer, &QWebSocket::textMessageReceived, [&](const QString& m) { got << m; });
    viewer.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
    // On connect the viewer is sent the current state once, before any change.
    ASSERT_TRUE(Pump([&] { return got.size() == 1; }));
    // "04 58" differs from the next value only in its separator, so any change of a character must
    // be sent, not only a new time.
    for (const char* t : {"04:59", "04 58", "04:58"}) {
        host.state.timeText = QString::fromLatin1(t);
        host.state.phase = u'1';
        server.Changed();
        ASSERT_TRUE(Pump([&] {
            return QJsonDocument::fromJson(got.last().toUtf8()).object()[u"time"].toString() == QLatin1String(t);
        }));
    }
    const int before = int(got.size());
    server.Changed();  // nothing changed: nothing sent
    // A predicate that is never true makes Pump just run the event loop for 100 ms, long enough
    // for a stray message to arrive.
    Pump([] { return false; }, 100);
    EXPECT_EQ(got.size(), before);
    EXPECT_EQ(QJsonDocument::fromJson(got.last().toUtf8()).object()[u"phase"].toString(), u"1");
    EXPECT_EQ(server.viewerCount(), 1);
    viewer.close();
    // Closing the client frees both its viewer entry and its connection.
    EXPECT_TRUE(Pump([&] { return server.viewerCount() == 0 && server.connectionCount() == 0; }));
}

TEST_F(RemoteServerTest, WebSocketsFromForeignPagesOrPathsAreClosed) {
    struct Case {
        QString path;
        QString origin;
    } cases[] = {{QStringLiteral("/ws"), QStringLiteral("http://evil.example")},
                 {QStringLiteral("/ws"), QStringLiteral("http://127.0.0.1:1")},
                 {QStringLiteral("/other"), QString()}};
    for (const Case& c : cases) {
        // The constructor argument sets the Origin header. A foreign site, a loopback origin on
        // another port, and a path other than /ws are each closed without a single message.
        QWebSocket ws(c.origin);
        bool closed = false;
        int messages = 0;
        QObject::connect(&ws, &QWebSocket::disconnected, [&] { closed = true; });
        QObject::connect(&ws, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), [&] { closed = true; });
        QObject::connect(&ws, &QWebSocket::textMessageReceived, [&] { ++messages; });
        ws.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(port).arg(c.path)));
        EXPECT_TRUE(Pump([&] { return closed; })) << c.origin.toStdString();
        EXPECT_EQ(messages, 0);
    }
}

TEST_F(RemoteServerTest, SilentConnectionsCloseButViewersStay) {
    // With a 300 ms request limit, a TCP connection that never sends is closed. The 400 ms wait
    // after that shows the upgraded viewer is not held to the limit and still gets updates.
    config.requestMs = 300;
    ASSERT_TRUE(server.Start(config));
    port = server.port();
    QWebSocket viewer;
    int messages = 0;
    bool viewerClosed = false;
    QObject::connect(&viewer, &QWebSocket::textMessageReceived, [&] { ++messages; });
    QObject::connect(&viewer, &QWebSocket::disconnected, [&] { viewerClosed = true; });
    viewer.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
    ASSERT_TRUE(Pump([&] { return messages == 1; }));
    QTcpSocket silent;
    silent.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(Pump([&] { return silent.state() == QAbstractSocket::ConnectedState; }));
    EXPECT_TRUE(Pump([&] { return silent.state() == QAbstractSocket::UnconnectedState; }, 3000));
    Pump([] { return false; }, 400);
    EXPECT_FALSE(viewerClosed);
    host.state.note = QStringLiteral("still here");
    server.Changed();
    EXPECT_TRUE(Pump([&] { return messages == 2; }));
}

// When the general slots are full, the last ones are lent only to requests that carry the token: a crowd
// without it keeps nobody with it out.
TEST_F(RemoteServerTest, ReservedSlotsAreForRequestsWithTheToken) {
    // Eight slots with three reserved leave five general ones, and three per address caps any one
    // source.
    config.maxConnections = 8;
    config.reservedConnections = 3;
    config.perAddress = 3;
    config.requestMs = 600'000;  // silent sockets are the point here
    ASSERT_TRUE(server.Start(config));
    port = server.port();
    std::vector<std::unique_ptr<RawClient>> crowd;
    // join opens a raw client from the given source address and waits until the server counts it.
    // It returns false if the count does not rise within two seconds.
    auto join = [&](const char* from) {
        const int expected = server.connectionCount() + 1;
        crowd.push_back(std::make_unique<RawClient>(port, from));
        return Pump([&] { return server.connectionCount() == expected; }, 2000);
    };
    // The general pool (five): three from one address, two from another.
    for (const char* from : {"127.0.0.11", "127.0.0.11", "127.0.0.11", "127.0.0.12", "127.0.0.12"})
        ASSERT_TRUE(join(from)) << from;
    // The general pool is full now; a fourth client from the first address exceeds the per-address
    // cap and is closed.
    RawClient fourth(port, "127.0.0.11");
    EXPECT_TRUE(fourth.ClosedWithin(2000)) << "three per address";
    // A newcomer without the token is lent a reserved slot and sent away at its first request.
    RawClient browser(port, "127.0.0.13");
    // A new address is still taken into a reserved slot, bringing the count to 6. Its tokenless
    // request is answered 503 and closed, which brings the count back to 5.
    ASSERT_TRUE(Pump([&] { return server.connectionCount() == 6; }, 2000));
    browser.Send("GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(browser.ReceiveStatus(2000), 503);
    EXPECT_TRUE(browser.ClosedWithin(2000));
    ASSERT_TRUE(Pump([&] { return server.connectionCount() == 5; }, 2000)) << "its slot is free again";
    // The reserve held by a silent crowd: a newcomer with the token still gets in.
    ASSERT_TRUE(join("127.0.0.12"));
    for (const char* from : {"127.0.0.15", "127.0.0.15"})
        ASSERT_TRUE(join(from)) << from;
    ASSERT_EQ(server.connectionCount(), 8);
    const QByteArray control = "POST /api/actions/start HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
                               "\r\nContent-Length: 0\r\n\r\n";
    // Even with all eight slots held, a connection from a fresh address carrying the token gets
    // its action performed.
    EXPECT_EQ(Raw(port, control, QHostAddress(QStringLiteral("127.0.0.14"))).status, 200);
    EXPECT_EQ(host.performed.size(), 1u);
    // Destroying the clients closes their sockets, after which the server drains to zero and
    // serves normally.
    crowd.clear();
    EXPECT_TRUE(Pump([&] { return server.connectionCount() == 0; }));
    EXPECT_EQ(Request("GET", "/api/state").status, 200) << "the server serves again";
}

TEST_F(RemoteServerTest, OversizedRequestsAreCut) {
    // The body is 1 KB over the per-connection byte limit. Whatever the server answers, it is not
    // a success and the message action never runs.
    const QByteArray big(int(kMaxBytesPerConnection) + 1024, 'a');
    const HttpReply r =
        Raw(port, "POST /api/actions/message HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
                      "\r\nContent-Length: " + QByteArray::number(big.size()) + "\r\n\r\n" + big);
    EXPECT_NE(r.status, 200);
    EXPECT_TRUE(host.performed.empty());
}

TEST(RemoteServerStart, AnAddressInUseOrNotAnAddressFails) {
    ManualClock clock;
    FakeRemoteHost host;
    RemoteServer first(host, clock), second(host, clock);
    RemoteConfig c;
    c.port = 0;
    // The first server binds a free port, and the second is then pointed at that same port.
    ASSERT_TRUE(first.Start(c));
    c.port = first.port();
    QString error;
    // Binding a port that is already in use fails with an error text and leaves the server not
    // running.
    EXPECT_FALSE(second.Start(c, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(second.running());
    // A listen value that is a host name rather than an address fails with an error that names it.
    c.listen = QStringLiteral("my-laptop");
    EXPECT_FALSE(second.Start(c, &error));
    EXPECT_TRUE(error.contains(u"my-laptop"));
}

// A POST without credentials is nobody's guess: any page on any site can make a browser send one.
TEST_F(RemoteServerTest, TokenlessRequestsDoNotLockOutTheHolder) {
    // Twenty tokenless POSTs, twice the ten wrong tokens that trigger a block, still leave the
    // holder of the token served.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(Request("POST", "/api/actions/start").status, 401) << i;
    EXPECT_EQ(Post("start").status, 200);
}

// What a page of another origin makes the browser send is refused before any token is looked at.
TEST_F(RemoteServerTest, CrossSiteRequestsAreRefusedAndNotCounted) {
    const QByteArray self = "Origin: http://127.0.0.1:" + QByteArray::number(port) + "\r\n";
    // Each header alone marks a request as cross-site: a foreign host, an opaque null origin,
    // loopback on another port, the same host and port under https, or a Sec-Fetch-Site other than
    // same-origin.
    const QByteArray foreign[] = {
        "Origin: http://evil.example\r\n", "Origin: null\r\n",
        "Origin: http://127.0.0.1:1\r\n",  "Origin: https://127.0.0.1:" + QByteArray::number(port) + "\r\n",
        "Sec-Fetch-Site: cross-site\r\n",  "Sec-Fetch-Site: same-site\r\n"};
    // Three rounds send eighteen POSTs with a wrong token, more than the ten that block an
    // address; the 401 after them shows none reached the token check. GETs of the state are
    // refused too.
    for (int round = 0; round < 3; ++round)
        for (const QByteArray& h : foreign) {
            EXPECT_EQ(Request("POST", "/api/actions/start", "guess", {}, {}, h).status, 403) << h.toStdString();
            EXPECT_EQ(Request("GET", "/api/state", {}, {}, {}, h).status, 403) << h.toStdString();
        }
    EXPECT_EQ(Request("POST", "/api/actions/start", "guess").status, 401) << "nothing was counted";
    // The server's own origin together with same-origin is let through.
    EXPECT_EQ(Request("POST", "/api/actions/start", token, {}, {}, self + "Sec-Fetch-Site: same-origin\r\n").status,
              200);
    // Only API requests are refused: a page load marked cross-site still opens.
    EXPECT_EQ(Request("GET", "/control", {}, {}, {}, "Sec-Fetch-Site: cross-site\r\n").status, 200)
        << "a link from another site still opens the page";
}

// A stale token in a view tab (reconnecting every two seconds) blocks the view, never control.
TEST_F(RemoteServerTest, ViewFailuresAreCountedApartFromControl) {
    config.viewNeedsToken = true;
    ASSERT_TRUE(server.Start(config));
    port = server.port();
    // Fifteen WebSocket upgrades with a stale token. The early ones are 401, and once the view's
    // count blocks the address, the later ones may be 429.
    for (int i = 0; i < 15; ++i) {
        RawClient tab(port);
        ASSERT_TRUE(tab.Send(WebSocketRequest(port, "?token=old")));
        const int status = tab.ReceiveStatus(3000);
        EXPECT_TRUE(status == 401 || status == 429) << status;
    }
    // Control's wrong token is a 401, not a 429, so the view failures were not counted toward
    // control's block.
    EXPECT_EQ(Request("POST", "/api/actions/start", "typo").status, 401) << "control's count is its own";
    EXPECT_EQ(Post("start").status, 200);
}

// DNS rebinding: a name of the attacker's that resolves to this machine reaches nothing.
TEST_F(RemoteServerTest, ForeignHostNamesAreMisdirected) {
    const QByteArray p = QByteArray::number(port);
    // A foreign name with and without the port, and a name that embeds the loopback address as a
    // label. Each answers 421 for the API, the page and control, and no action runs.
    for (const QByteArray& name :
         QByteArrayList{"attacker.example:" + p, "attacker.example", "127.0.0.1.nip.example:" + p}) {
        EXPECT_EQ(Request("GET", "/api/state", {}, {}, name).status, 421) << name.toStdString();
        EXPECT_EQ(Request("GET", "/", {}, {}, name).status, 421) << name.toStdString();
        EXPECT_EQ(Request("POST", "/api/actions/start", token, {}, name).status, 421) << name.toStdString();
    }
    EXPECT_TRUE(host.performed.empty());
    // A raw WebSocket upgrade with a foreign Host and Origin is refused the same way; its key
    // header is a fixed value.
    RawClient rebound(port);
    rebound.Send("GET /ws HTTP/1.1\r\nHost: attacker.example:" + p + "\r\nOrigin: http://attacker.example:" + p +
                 "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                 "Sec-WebSocket-Version: 13\r\n\r\n");
    EXPECT_EQ(rebound.ReceiveStatus(3000), 421);
    // Accepted names: loopback in IPv4 and IPv6 form, localhost in any letter case and with a
    // trailing dot, an address literal even on another port, and the machine's own name bare or
    // with .local.
    for (const QByteArray& name :
         QByteArrayList{"127.0.0.1:" + p, "[::1]:" + p, "localhost:" + p, "LocalHost.", "192.168.1.20:8421",
                        QHostInfo::localHostName().toUtf8(), QHostInfo::localHostName().toUtf8() + ".local:" + p})
        EXPECT_EQ(Request("GET", "/api/state", {}, {}, name).status, 200) << name.toStdString();
}

TEST_F(RemoteServerTest, OneAddressHoldsAtMostSixteenConnections) {
    std::vector<std::unique_ptr<RawClient>> held;
    // Sixteen raw connections from the default source address are all counted.
    for (int i = 0; i < 16; ++i) {
        held.push_back(std::make_unique<RawClient>(port));
        ASSERT_TRUE(held.back()->open());
    }
    ASSERT_TRUE(Pump([&] { return server.connectionCount() == 16; }));
    // A seventeenth from the same address is closed and the count stays 16, while a client from
    // another loopback address still gets its tokened action done.
    RawClient seventeenth(port);
    EXPECT_TRUE(seventeenth.ClosedWithin(2000)) << "the seventeenth is refused";
    EXPECT_EQ(server.connectionCount(), 16);
    const QByteArray control = "POST /api/actions/start HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
                               "\r\nContent-Length: 0\r\n\r\n";
    EXPECT_EQ(Raw(port, control, QHostAddress(QStringLiteral("127.0.0.2"))).status, 200)
        << "another address still controls";
}

// A client that trickles its request a byte at a time is cut when the request's time is up, however
// busy it keeps the line.
TEST_F(RemoteServerTest, ARequestHasADeadlineNotAnIdleTimer) {
    config.requestMs = 400;
    ASSERT_TRUE(server.Start(config));
    port = server.port();
    RawClient slow(port);
    // The request never finishes because it lacks the blank line, so only a deadline can end it.
    // At up to 50 ms per byte, its 153 bytes would take over 7 s, far past the 400 ms limit. The
    // loop stops when a send fails or the socket closes within one byte's wait.
    const QByteArray request = "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " + QByteArray(100, 'x');
    qsizetype sent = 0;
    while (sent < request.size() && slow.Send(request.mid(sent, 1)) && !slow.ClosedWithin(50))
        ++sent;
    EXPECT_TRUE(slow.closed());
    // If the deadline cut the socket, sent stopped short of the full length.
    EXPECT_LT(sent, request.size()) << "the trickle was never cut";
}

namespace {
// The payloads of the text frames in what a server sent (unmasked, as servers send them).
QList<QByteArray> Frames(const QByteArray& data) {
    // The first byte's low four bits are the opcode and the second byte's low seven bits the
    // length. A length of 126 means a 16-bit big-endian length follows (header of 4 bytes), and
    // 127 means a 64-bit one (header of 10). No mask key is read. For example, 0x81 0x05 is a text
    // frame of five bytes after a 2-byte header. A frame cut off at the end is dropped, and only
    // opcode 1 is kept.
    QList<QByteArray> out;
    qsizetype at = 0;
    while (at + 2 <= data.size()) {
        const quint8 op = quint8(data[at]) & 0x0f;
        qint64 len = quint8(data[at + 1]) & 0x7f;
        qsizetype head = 2;
        if (len == 126) {
            if (at + 4 > data.size())
                break;
            len = (quint8(data[at + 2]) << 8) | quint8(data[at + 3]);
            head = 4;
        } else if (len == 127) {
            if (at + 10 > data.size())
                break;
            len = 0;
            for (int i = 0; i < 8; ++i)
                len = (len << 8) | quint8(data[at + 2 + i]);
            head = 10;
        }
        if (at + head + len > data.size())
            break;
        if (op == 1)
            out << data.mid(at + head, len);
        at += head + len;
    }
    return out;
}

qint64 RssKb() {
    // Resident memory in kB, from the VmRSS line of the proc status file. It yields 0 if the file
    // can't be read or lacks the line. mid(6) skips the label, and the first field left is the
    // number before the unit.
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}
}  // namespace

// A viewer that stops reading is not sent a backlog: when it reads again it gets the state as it is now.
TEST_F(RemoteServerTest, AViewerThatStopsReadingGetsTheLatestStateNotABacklog) {
    // A raw client completes the handshake and then reads nothing, so the server's writes back up.
    RawClient stuck(port);
    ASSERT_TRUE(stuck.Send(WebSocketRequest(port)));
    QByteArray got = stuck.Receive(500);
    ASSERT_TRUE(got.startsWith("HTTP/1.1 101")) << got.toStdString();
    ASSERT_TRUE(Pump([&] { return server.viewerCount() == 1; }));
    // A 1000-character marquee makes every state frame large, so a kept backlog would show plainly
    // in memory.
    host.state.marquee = QString(1000, u'm');
    // Warm up, so what the flood adds is all that is measured.
    for (int i = 0; i < 200; ++i) {
        host.state.note = QStringLiteral("w%1").arg(i);
        server.Publish();
    }
    Pump([] { return false; }, 300);
    const qint64 before = RssKb();
    // Ten thousand states are published, and every thousandth lets the event loop run so the
    // server can write and find the socket full.
    for (int i = 0; i < 10'000; ++i) {
        host.state.note = QString::number(i);
        server.Publish();
        if (i % 1000 == 0)
            QCoreApplication::processEvents();
    }
    EXPECT_EQ(server.viewerCount(), 1) << "the viewer stays";  // waits for the server to have taken them all
    // The queue for the stuck viewer never grows beyond the hub's cap plus 4096 bytes of slack.
    EXPECT_LE(server.largestViewerQueue(), ViewerHub::kMaxQueuedBytes + 4096);
    const qint64 grown = RssKb() - before;
    // Recorded in the test's output whatever the outcome.
    RecordProperty("rss_growth_kb", int(grown));
    // An unbounded queue would hold 10,000 frames of ~1.4 KB: 14 MB. Under AddressSanitizer freed memory stays in its
    // quarantine, so there the queue's bound above is the measure.
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(grown, 4 * 1024) << grown << " kB";
#endif
    // Reading now drains the kernel's buffers and whatever the server still holds, and the final
    // frame must be the last state published.
    const QList<QByteArray> frames = Frames(stuck.Receive(1500));
    ASSERT_FALSE(frames.isEmpty());
    EXPECT_EQ(QJsonDocument::fromJson(frames.last()).object()[u"note"].toString(), u"9999");
    // The kernel's socket buffers hold some thousands of frames; the rest never existed.
    EXPECT_LT(frames.size(), 6000) << "the backlog was sent";
}

// A viewer that neither reads nor answers pings is closed after the limit; one that answers stays.
TEST_F(RemoteServerTest, IdleViewersAreClosed) {
    // An idle limit of 400 ms, against one library client and one raw client.
    config.viewerIdleMs = 400;
    ASSERT_TRUE(server.Start(config));
    port = server.port();
    QWebSocket live;
    int messages = 0;
    QObject::connect(&live, &QWebSocket::textMessageReceived, [&] { ++messages; });
    live.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
    ASSERT_TRUE(Pump([&] { return messages == 1; }));
    // The raw client does the handshake by hand and sends nothing afterwards, no ping answer
    // included.
    RawClient mute(port);
    ASSERT_TRUE(mute.Send(WebSocketRequest(port)));
    ASSERT_EQ(mute.ReceiveStatus(2000), 101);
    ASSERT_TRUE(Pump([&] { return server.viewerCount() == 2; }));
    // It reads (the kernel takes its bytes) but answers no ping.
    EXPECT_TRUE(Pump(
        [&] {
            // Receive in the predicate keeps taking bytes so the kernel buffer never fills. Only
            // the missing ping answers can close it, and that must happen within 4 s.
            mute.Receive(1);
            return mute.closed();
        },
        4000));
    // Only the mute viewer was closed; the live one still gets the next change.
    EXPECT_EQ(server.viewerCount(), 1);
    host.state.note = QStringLiteral("still here");
    server.Changed();
    EXPECT_TRUE(Pump([&] { return messages == 2; }));
}
