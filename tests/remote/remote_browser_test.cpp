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

// The room on the view: the schedule line in the look's colour, hidden while there is none; the flash
// inverting the whole view at 2 Hz while the face flashes; the blackout plain black, over the flash too.
TEST_F(RemoteBrowserTest, ViewShowsTheScheduleLineTheFlashAndTheBlackout) {
    const QString offset = QStringLiteral("getComputedStyle(document.getElementById('offset'))");
    // The view inverted or plain ("none", or "invert(0)" while the flash is plain), as a word.
    const QString filter = QStringLiteral(
        "({'none': 'plain', 'invert(0)': 'plain', 'invert(1)': 'inverted'})"
        "[getComputedStyle(document.documentElement).filter] || getComputedStyle(document.documentElement).filter");
    // What the view was over ms milliseconds, sampled every 20 ms, runs of one value counted once.
    auto filters = [&](int ms) {
        return browser
            .Eval(QStringLiteral("(async () => { const seen = [];"
                                 "  for (const end = performance.now() + %1; performance.now() < end;) {"
                                 "    const f = %2; if (seen[seen.length - 1] !== f) seen.push(f);"
                                 "    await new Promise(r => setTimeout(r, 20)); }"
                                 "  return seen.join(' | '); })()")
                      .arg(ms)
                      .arg(filter),
                  ms + 5000)
            .toString();
    };
    ASSERT_TRUE(browser.Open(Page(QStringLiteral("/"))));
    ASSERT_TRUE(browser.WaitFor(QStringLiteral("document.getElementById('time').textContent === '05:00'")));
    EXPECT_EQ(browser.Eval(offset + QStringLiteral(".display")).toString(), u"none");

    struct Look {
        int seconds;
        const char* text;
        const char* look;
        const char* colour;
    } looks[] = {
        {200, "落后 03:20", "behind", "rgb(255, 77, 77)"},
        {-70, "提前 01:10", "ahead", "rgb(61, 220, 106)"},
        {10, "准点", "onTime", "rgb(255, 255, 255)"},  // the digits' own colour
    };
    for (const Look& l : looks) {
        SCOPED_TRACE(l.look);
        host.state.offsetSeconds = l.seconds;
        host.state.offsetText = QString::fromUtf8(l.text);
        host.state.offsetLook = QString::fromLatin1(l.look);
        server.Changed();
        EXPECT_TRUE(browser.WaitFor(QStringLiteral("document.getElementById('offset').textContent === '%1' && "
                                                   "%2.color === '%3' && %2.display !== 'none'")
                                        .arg(host.state.offsetText, offset, QLatin1String(l.colour))))
            << browser.Eval(offset + QStringLiteral(".color")).toString().toStdString();
    }
    host.state.offsetSeconds.reset();
    host.state.offsetText.clear();
    host.state.offsetLook.clear();
    server.Changed();
    EXPECT_TRUE(browser.WaitFor(offset + QStringLiteral(".display === 'none'")));

    EXPECT_EQ(filters(300), u"plain");
    host.state.flashing = true;
    server.Changed();
    ASSERT_TRUE(browser.WaitFor(filter + QStringLiteral(" === 'inverted'")));
    // 250 ms each way: over 1.2 s at least four changes, and never a value in between.
    const QStringList seen = filters(1200).split(QStringLiteral(" | "));
    EXPECT_GE(seen.size(), 5) << seen.join(u',').toStdString();
    EXPECT_LE(seen.size(), 7) << seen.join(u',').toStdString();
    for (const QString& f : seen)
        EXPECT_TRUE(f == u"plain" || f == u"inverted") << f.toStdString();
    host.state.flashing = false;
    server.Changed();
    ASSERT_TRUE(browser.WaitFor(filter + QStringLiteral(" === 'plain'")));
    EXPECT_EQ(filters(600), u"plain") << "the flash stops with the face's";

    host.state.backgroundStart = host.state.backgroundStop = QStringLiteral("#400000");
    host.state.offsetText = QStringLiteral("落后 03:20");
    host.state.blackout = true;
    host.state.flashing = true;
    server.Changed();
    ASSERT_TRUE(browser.WaitFor(QStringLiteral("getComputedStyle(document.body).backgroundColor === 'rgb(0, 0, 0)'")));
    for (const char* id : {"time", "title1", "offset"})
        EXPECT_EQ(
            browser
                .Eval(
                    QStringLiteral("getComputedStyle(document.getElementById('%1')).visibility").arg(QLatin1String(id)))
                .toString(),
            u"hidden")
            << id;
    EXPECT_EQ(filters(600), u"plain") << "the flash does not show through the blackout";
    host.state.blackout = false;
    server.Changed();
    EXPECT_TRUE(
        browser.WaitFor(QStringLiteral("getComputedStyle(document.body).backgroundColor === 'rgb(64, 0, 0)' && "
                                       "getComputedStyle(document.getElementById('time')).visibility === 'visible'")));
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

// Count to a time, the flash and the blackout from the phone; the blackout button shows the face's state,
// and a count the engine refuses says why as other refusals do.
TEST_F(RemoteBrowserTest, ControlPageRunsTheRoom) {
    ASSERT_TRUE(browser.Open(Page(QStringLiteral("/control"))));
    browser.Eval(QStringLiteral("document.getElementById('token').value = '%1'; "
                                "document.getElementById('save').click()")
                     .arg(QLatin1String(kToken)));
    ASSERT_TRUE(browser.WaitFor(QStringLiteral("!document.getElementById('start').disabled")));
    browser.Eval(
        QStringLiteral("document.getElementById('at').value = '16:30'; "
                       "document.getElementById('countto').click()"));
    ASSERT_TRUE(browser.WaitFor(QStringLiteral("document.getElementById('info').textContent.includes('→ 16:30')")))
        << Text("status").toStdString();
    ASSERT_EQ(host.performed.size(), 1u);
    EXPECT_EQ(host.performed[0].kind, RemoteActionKind::CountDownTo);
    EXPECT_EQ(host.performed[0].at, QTime(16, 30));

    host.countToRefusal = QStringLiteral("16:30 已过");
    browser.Eval(QStringLiteral("document.getElementById('countto').click()"));
    EXPECT_TRUE(browser.WaitFor(QStringLiteral("document.getElementById('status').textContent === '409 16:30 已过'")))
        << Text("status").toStdString();

    const QString lit = QStringLiteral("document.getElementById('blackout').classList.contains('on')");
    EXPECT_FALSE(browser.Eval(lit).toBool());
    browser.Eval(QStringLiteral("document.getElementById('blackout').click()"));
    ASSERT_TRUE(browser.WaitFor(lit));
    EXPECT_TRUE(host.state.blackout);
    EXPECT_TRUE(host.performed.back().onGiven && host.performed.back().on);
    browser.Eval(QStringLiteral("document.getElementById('blackout').click()"));
    ASSERT_TRUE(browser.WaitFor(QStringLiteral("!") + lit));
    EXPECT_FALSE(host.state.blackout);
    EXPECT_TRUE(host.performed.back().onGiven && !host.performed.back().on) << "the button says which, not a toggle";
    // Turned on at the desk: the button follows.
    host.state.blackout = true;
    server.Changed();
    EXPECT_TRUE(browser.WaitFor(lit));

    browser.Eval(QStringLiteral("document.getElementById('flash').click()"));
    ASSERT_TRUE(browser.WaitFor(QStringLiteral("document.getElementById('flash').classList.contains('on')")));
    EXPECT_EQ(host.performed.back().kind, RemoteActionKind::Flash);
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
