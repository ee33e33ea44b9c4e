// The real server on loopback: HTTP with raw sockets (so a path reaches it unnormalised) and WebSockets.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QWebSocket>
#include <memory>

#include "remote/fake_remote_host.h"
#include "remote/http_probe.h"
#include "remote/remote_protocol.h"
#include "remote/remote_server.h"
#include "remote/remote_token.h"
#include "remote/remote_worker.h"
#include "support/manual_clock.h"

using namespace remote;
using namespace http_probe;

class RemoteServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        token = NewToken().toLatin1();
        config.port = 0;
        config.tokenHash = HashToken(token);
        ASSERT_TRUE(server.Start(config));
        port = server.port();
    }

    HttpReply Request(const QByteArray& method, const QByteArray& path, const QByteArray& bearer = {},
                      const QByteArray& body = {}, const QByteArray& hostHeader = {}) {
        QByteArray req = method + ' ' + path + " HTTP/1.1\r\nHost: " +
                         (hostHeader.isEmpty() ? "127.0.0.1:" + QByteArray::number(port) : hostHeader) + "\r\n";
        if (!bearer.isEmpty())
            req += "Authorization: Bearer " + bearer + "\r\n";
        if (method == "POST")
            req += "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
        return Raw(port, req + "\r\n" + body);
    }
    HttpReply Post(const QByteArray& action, const QByteArray& body = {}) {
        return Request("POST", "/api/actions/" + action, token, body);
    }

    ManualClock clock;
    FakeRemoteHost host;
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
    ASSERT_TRUE(Pump([&] { return Request("GET", "/api/state").json()[u"time"].toString() == u"05:00"; }));
    const HttpReply state = Request("GET", "/api/state");
    EXPECT_EQ(state.status, 200);
    EXPECT_EQ(state.json()[u"title1"].toString(), u"决赛");
    EXPECT_EQ(state.json()[u"state"].toString(), u"stopped");
}

TEST_F(RemoteServerTest, PathsOutsideTheFixedListAreNotFound) {
    const QByteArray paths[] = {
        "/../../etc/passwd",         "/%2e%2e/%2e%2e/etc/passwd", "/view.html",   "/remote/view.html",  "//etc/passwd",
        "/control/../../etc/passwd", "/api/state/../../x",        "/api/actions", "/:/remote/view.html"};
    for (const QByteArray& p : paths) {
        const HttpReply r = Request("GET", p);
        EXPECT_EQ(r.status, 404) << p.toStdString();
        EXPECT_FALSE(r.body.contains("root:")) << p.toStdString();
    }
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
    const HttpReply basic = Raw(port,
                                "POST /api/actions/start HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Basic "
                                "eDp5\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(basic.status, 401);
    EXPECT_TRUE(basic.hasHeader("www-authenticate: bearer"));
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
    EXPECT_TRUE(host.log[0].contains(u"start")) << host.log[0].toStdString();
    EXPECT_TRUE(host.log[0].contains(u"127.0.0.1"));
    EXPECT_FALSE(host.log[0].contains(QString::fromLatin1(token))) << "the token is never logged";

    const HttpReply again = Post("start");
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.json()[u"error"].toString(), u"running");
    EXPECT_EQ(host.performed.size(), 1u);
    EXPECT_EQ(host.log.size(), 1) << "a refused action is not logged";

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
        if (s.status == 200) {
            EXPECT_EQ(r.json()[u"state"][u"state"].toString(), s.state);
        } else {
            EXPECT_FALSE(r.json()[u"error"].toString().isEmpty());
        }
    }
    EXPECT_EQ(host.state.stage, 3);
    EXPECT_EQ(host.state.marquee, u"请结束");
    host.adjustRefusal = QStringLiteral("no time to adjust");
    const HttpReply refused = Post("adjust", R"({"seconds":60})");
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.json()[u"error"].toString(), u"no time to adjust");
}

TEST_F(RemoteServerTest, FailuresAreRateLimitedPerPeer) {
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(Request("POST", "/api/actions/start", "guess" + QByteArray::number(i)).status, 401);
    const HttpReply blocked = Post("start");
    EXPECT_EQ(blocked.status, 429) << "even the right token waits out the window";
    EXPECT_TRUE(blocked.hasHeader("retry-after:"));
    EXPECT_TRUE(host.performed.empty());
    EXPECT_EQ(Request("GET", "/api/state").status, 200) << "the view stays open";
}

// The machine may be reached under any name its network gives it; the token guards control.
TEST_F(RemoteServerTest, AnyHostNameOfTheMachineIsServed) {
    EXPECT_EQ(Request("GET", "/api/state", {}, {}, "stage-pc.example.org:8421").status, 200);
    EXPECT_EQ(Request("POST", "/api/actions/start", token, {}, "stage-pc.example.org").status, 200);
    EXPECT_EQ(host.performed.size(), 1u);
}

TEST_F(RemoteServerTest, ViewCanRequireTheToken) {
    config.viewNeedsToken = true;
    ASSERT_TRUE(server.Start(config));
    port = server.port();
    EXPECT_EQ(Request("GET", "/api/state").status, 401);
    EXPECT_EQ(Request("GET", "/api/state", token).status, 200);
    EXPECT_EQ(Request("GET", "/").status, 200) << "the page itself holds nothing";

    QWebSocket anonymous;
    bool closed = false;
    QObject::connect(&anonymous, &QWebSocket::disconnected, [&] { closed = true; });
    QObject::connect(&anonymous, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), [&] { closed = true; });
    anonymous.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
    EXPECT_TRUE(Pump([&] { return closed; }));
    QWebSocket viewer;
    QStringList got;
    QObject::connect(&viewer, &QWebSocket::textMessageReceived, [&](const QString& m) { got << m; });
    viewer.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws?token=%2").arg(port).arg(QString::fromLatin1(token))));
    EXPECT_TRUE(Pump([&] { return !got.isEmpty(); }));
}

TEST_F(RemoteServerTest, WebSocketViewersGetEveryChange) {
    QWebSocket viewer;
    QStringList got;
    QObject::connect(&viewer, &QWebSocket::textMessageReceived, [&](const QString& m) { got << m; });
    viewer.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
    ASSERT_TRUE(Pump([&] { return got.size() == 1; }));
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
    Pump([] { return false; }, 100);
    EXPECT_EQ(got.size(), before);
    EXPECT_EQ(QJsonDocument::fromJson(got.last().toUtf8()).object()[u"phase"].toString(), u"1");
    EXPECT_EQ(server.viewerCount(), 1);
    viewer.close();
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
    config.idleMs = 300;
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

TEST_F(RemoteServerTest, ConnectionsAreBounded) {
    // Silent sockets are the point here: the idle limit must not close them while the rest connect.
    config.idleMs = 600'000;
    ASSERT_TRUE(server.Start(config));
    port = server.port();
    // One at a time: a burst would overflow the kernel's accept queue on a loaded machine and leave
    // connections the client thinks open but the server never saw.
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    int refused = 0;
    for (int i = 0; i < kMaxConnections + 20; ++i) {
        sockets.push_back(std::make_unique<QTcpSocket>());
        QTcpSocket& socket = *sockets.back();
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (i < kMaxConnections) {
            ASSERT_TRUE(Pump([&] { return server.connectionCount() == i + 1; })) << i;
        } else {
            // Over the cap: the server closes it at once.
            Pump([&] { return socket.state() == QAbstractSocket::UnconnectedState; });
            refused += socket.state() == QAbstractSocket::UnconnectedState;
        }
    }
    EXPECT_EQ(server.connectionCount(), kMaxConnections);
    EXPECT_EQ(refused, 20);
    sockets.clear();
    EXPECT_TRUE(Pump([&] { return server.connectionCount() == 0; }));
    EXPECT_EQ(Request("GET", "/api/state").status, 200) << "the server serves again";
}

TEST_F(RemoteServerTest, OversizedRequestsAreCut) {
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
    ASSERT_TRUE(first.Start(c));
    c.port = first.port();
    QString error;
    EXPECT_FALSE(second.Start(c, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(second.running());
    c.listen = QStringLiteral("my-laptop");
    EXPECT_FALSE(second.Start(c, &error));
    EXPECT_TRUE(error.contains(u"my-laptop"));
}
