// The served pages in real headless Chromium: the view follows the face, the control page drives it, and a
// wrong token is refused.
#include <gtest/gtest.h>

#include "remote/fake_remote_host.h"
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
    // With the token in the address the face shows and the hint goes.
    ASSERT_TRUE(browser.Open(Page(QStringLiteral("/#token=%1").arg(QLatin1String(kToken)))));
    EXPECT_TRUE(
        browser.WaitFor(QStringLiteral("document.getElementById('time').textContent === '05:00' && "
                                       "document.getElementById('hint').style.display !== 'block'")));
}
