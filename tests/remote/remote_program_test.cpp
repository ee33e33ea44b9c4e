// The built program with remote access switched on, driven from a phone's control page in real headless
// Chromium: the page's start and stop run the real timer, which its own window and its log show.
#include <gtest/gtest.h>

#include <QDate>
#include <QTcpServer>

#include "remote/remote_token.h"
#include "support/devtools_driver.h"
#include "support/x11_program.h"

namespace {

constexpr const char* kToken = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

quint16 FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

TEST(RemoteProgramTest, ControlPageRunsTheRealTimer) {
    if (!x11::OnX11())
        GTEST_SKIP() << "needs an X server";
    const quint16 port = FreePort();
    x11::Program program(QStringLiteral(TICKORA_BIN),
                         QStringLiteral("[SYSTEM]\nLog=1\n[Remote]\nEnabled=1\nPort=%1\nTokenHash=%2\n")
                             .arg(port)
                             .arg(remote::HashToken(kToken))
                             .toUtf8());
    const QString window = program.Window();
    ASSERT_FALSE(window.isEmpty()) << "no window";
    QRect digits = x11::Geometry(window);
    digits.setTop(digits.top() + digits.height() / 3);
    digits.setHeight(digits.height() / 3);
    const QImage before = x11::Grab(digits);

    DevToolsDriver browser;
    ASSERT_TRUE(browser.ok()) << browser.error().toStdString();
    ASSERT_TRUE(browser.Open(QUrl(QStringLiteral("http://127.0.0.1:%1/control").arg(port))));
    browser.Eval(QStringLiteral("document.getElementById('token').value = '%1'; "
                                "document.getElementById('save').click()")
                     .arg(QLatin1String(kToken)));
    ASSERT_TRUE(browser.WaitFor(QStringLiteral("!document.getElementById('start').disabled")));
    browser.Eval(QStringLiteral("document.getElementById('start').click()"));
    ASSERT_TRUE(browser.WaitFor(QStringLiteral("document.body.dataset.state === 'running'")));
    // The count runs on the desktop: after two seconds the digits there are not what they were.
    QTest::qWait(2200);
    EXPECT_NE(x11::Grab(digits), before) << "the window's digits did not move";
    EXPECT_TRUE(browser.WaitFor(QStringLiteral("document.getElementById('time').textContent.startsWith('04')")));
    browser.Eval(QStringLiteral("document.getElementById('stop').click()"));
    EXPECT_TRUE(browser.WaitFor(QStringLiteral("document.body.dataset.state === 'stopped'"), 8000));

    program.QuitFromMenu(window, 2);
    EXPECT_TRUE(program.Ended(5000)) << "still running after 退出";
    const QString log = QString::fromUtf8(
        program.home().read(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log")));
    EXPECT_TRUE(log.contains(QStringLiteral("远程操作：start（127.0.0.1）"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("开始计时"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("远程操作：stop（127.0.0.1）"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QLatin1String(kToken))) << "the token is never logged";
}

}  // namespace
