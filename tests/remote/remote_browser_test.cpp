// The served pages in real headless Chromium: the view follows the face, the control page drives it, and a
// wrong token is refused.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "remote/fake_remote_host.h"
#include "remote/http_probe.h"
#include "remote/remote_server.h"
#include "remote/remote_token.h"
#include "support/devtools_driver.h"
#include "support/manual_clock.h"

using namespace remote;

class RemoteBrowserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RemoteConfig config;
        config.port = 0;
        config.tokenHash = HashToken(kToken);
        host.state.timeText = QStringLiteral("05:00");
        host.state.digitColour = QStringLiteral("#ffffff");
        host.state.title1 = QStringLiteral("决赛");
        ASSERT_TRUE(server.Start(config));
        ASSERT_TRUE(browser.ok()) << browser.error().toStdString();
    }
    QUrl Page(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server.port()).arg(path));
    }
    QString Text(const char* id) {
        return browser.Eval(QStringLiteral("document.getElementById('%1').textContent").arg(QLatin1String(id)))
            .toString();
    }

    static constexpr const char* kToken = "a1b2c3d4e5f60718293a4b5c6d7e8f90";
    ManualClock clock;
    FakeRemoteHost host;
    RemoteServer server{host, clock};
    DevToolsDriver browser;
};

TEST_F(RemoteBrowserTest, ViewShowsTheTimeAndTheAlarmColour) {
    ASSERT_TRUE(browser.Open(Page(QStringLiteral("/"))));
    ASSERT_TRUE(browser.WaitFor(QStringLiteral("document.getElementById('time').textContent === '05:00'")));
    EXPECT_EQ(Text("title1"), u"决赛");
    EXPECT_EQ(browser.Eval(QStringLiteral("getComputedStyle(document.getElementById('time')).color")).toString(),
              u"rgb(255, 255, 255)");
    // Alarm 1: red digits on a dark red ground.
    host.state.timeText = QStringLiteral("01:00");
    host.state.phase = u'1';
    host.state.digitColour = QStringLiteral("#ff0000");
    host.state.backgroundStart = host.state.backgroundStop = QStringLiteral("#400000");
    server.Changed();
    EXPECT_TRUE(
        browser.WaitFor(QStringLiteral("document.getElementById('time').textContent === '01:00' && "
                                       "getComputedStyle(document.getElementById('time')).color === "
                                       "'rgb(255, 0, 0)'")));
    EXPECT_EQ(browser.Eval(QStringLiteral("document.body.dataset.phase")).toString(), u"1");
    EXPECT_EQ(browser.Eval(QStringLiteral("getComputedStyle(document.body).backgroundColor")).toString(),
              u"rgb(64, 0, 0)");
    // Scaled to the window: the digits fill most of its width or their share of its height.
    const double width =
        browser.Eval(QStringLiteral("document.getElementById('time').scrollWidth / innerWidth")).toDouble();
    const double height =
        browser.Eval(QStringLiteral("document.getElementById('time').offsetHeight / innerHeight")).toDouble();
    EXPECT_TRUE(width > 0.5 || height > 0.35) << width << " " << height;
}

TEST_F(RemoteBrowserTest, ControlPageStartsAndStopsTheCount) {
    ASSERT_TRUE(browser.Open(Page(QStringLiteral("/control"))));
    browser.Eval(QStringLiteral("document.getElementById('token').value = '%1'; "
                                "document.getElementById('save').click()")
                     .arg(QLatin1String(kToken)));
    ASSERT_TRUE(browser.WaitFor(QStringLiteral("!document.getElementById('start').disabled")));
    browser.Eval(QStringLiteral("document.getElementById('start').click()"));
    ASSERT_TRUE(browser.WaitFor(QStringLiteral("document.body.dataset.state === 'running'")))
        << Text("status").toStdString();
    EXPECT_FALSE(browser.Eval(QStringLiteral("document.getElementById('stop').disabled")).toBool());
    ASSERT_EQ(host.performed.size(), 1u);
    EXPECT_EQ(host.performed[0].kind, RemoteActionKind::Start);
    browser.Eval(QStringLiteral("document.getElementById('stop').click()"));
    EXPECT_TRUE(browser.WaitFor(QStringLiteral("document.body.dataset.state === 'stopped'")));
    ASSERT_EQ(host.performed.size(), 2u);
    EXPECT_EQ(host.performed[1].kind, RemoteActionKind::Stop);
    EXPECT_EQ(Text("status"), QString());
}

TEST_F(RemoteBrowserTest, AWrongTokenIsRefused) {
    ASSERT_TRUE(browser.Open(Page(QStringLiteral("/control"))));
    browser.Eval(
        QStringLiteral("document.getElementById('token').value = 'not-the-token'; "
                       "document.getElementById('save').click()"));
    ASSERT_TRUE(browser.WaitFor(QStringLiteral("!document.getElementById('start').disabled")));
    browser.Eval(QStringLiteral("document.getElementById('start').click()"));
    EXPECT_TRUE(browser.WaitFor(QStringLiteral("document.getElementById('status').textContent === '401'")));
    EXPECT_EQ(browser.Eval(QStringLiteral("getComputedStyle(document.getElementById('login')).display")).toString(),
              u"flex")
        << "the page asks for the token again";
    EXPECT_TRUE(host.performed.empty());
}

// A view that needs a token says what is missing rather than showing "--:--" alone.
TEST_F(RemoteBrowserTest, AViewWithoutItsTokenSaysSo) {
    server.Stop();
    RemoteConfig config;
    config.port = 0;
    config.tokenHash = HashToken(kToken);
    config.viewNeedsToken = true;
    ASSERT_TRUE(server.Start(config));
    ASSERT_TRUE(browser.Open(Page(QStringLiteral("/"))));
    ASSERT_TRUE(browser.WaitFor(QStringLiteral("document.getElementById('hint').style.display === 'block'"), 15000));
    EXPECT_TRUE(Text("hint").contains(QStringLiteral("#token="))) << Text("hint").toStdString();
    EXPECT_EQ(Text("time"), u"--:--");
    // With the token in the address the face shows and the hint goes; the token leaves the address bar and
    // the history (the page clears the fragment, so it is opened from another page of the server).
    ASSERT_TRUE(browser.Open(Page(QStringLiteral("/control"))));
    browser.Eval(QStringLiteral("location.href = '/#token=%1'").arg(QLatin1String(kToken)));
    EXPECT_TRUE(
        browser.WaitFor(QStringLiteral("location.pathname === '/' && "
                                       "document.getElementById('time').textContent === '05:00' && "
                                       "document.getElementById('hint').style.display !== 'block'")));
    EXPECT_EQ(browser.Eval(QStringLiteral("location.href")).toString(), Page(QStringLiteral("/")).toString());
    EXPECT_EQ(browser.Eval(QStringLiteral("history.length")).toInt(), 2) << "the page with the token was replaced";
}

namespace {

// Any other web site: one page, served to whatever asks.
class ForeignSite {
  public:
    ForeignSite() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                    if (!s->readAll().contains("\r\n\r\n"))
                        return;
                    const QByteArray page = "<!DOCTYPE html><html><body>elsewhere</body></html>";
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                             QByteArray::number(page.size()) + "\r\n\r\n" + page);
                    s->disconnectFromHost();
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QUrl Page(const QString& host) const {
        return QUrl(QStringLiteral("http://%1:%2/").arg(host).arg(server_.serverPort()));
    }

  private:
    QTcpServer server_;
};

}  // namespace

// A page elsewhere POSTs to the API without CORS (the browser sends it, the page cannot read the answer):
// refused before any token is looked at, and it blocks nobody.
TEST_F(RemoteBrowserTest, APageOfAnotherOriginNeitherActsNorBlocks) {
    ForeignSite elsewhere;
    // Another site (localhost is not 127.0.0.1 to a browser), and another port of the same host.
    for (const QString& name : {QStringLiteral("localhost"), QStringLiteral("127.0.0.1")}) {
        ASSERT_TRUE(browser.Open(elsewhere.Page(name))) << name.toStdString();
        const QJsonValue sent = browser.Eval(
            QStringLiteral("(async () => { let n = 0; for (let i = 0; i < 12; ++i) {"
                           "  await fetch('http://127.0.0.1:%1/api/actions/start', {mode: 'no-cors', method: 'POST',"
                           "    headers: {'Authorization': 'Bearer guess'}, body: 'x'}).then(() => ++n, () => {}); }"
                           "  return n; })()")
                .arg(server.port()),
            15000);
        EXPECT_EQ(sent.toInt(), 12) << name.toStdString();
    }
    EXPECT_EQ(server.refusedWith(403), 24);
    EXPECT_TRUE(host.performed.empty());
    const QByteArray request = "POST /api/actions/start HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n";
    EXPECT_EQ(http_probe::Raw(server.port(), request + "Authorization: Bearer guess\r\n\r\n").status, 401)
        << "nothing was counted against this address";
    EXPECT_EQ(http_probe::Raw(server.port(), request + "Authorization: Bearer " + kToken + "\r\n\r\n").status, 200);
    EXPECT_EQ(host.performed.size(), 1u);
}
