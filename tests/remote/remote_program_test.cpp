// The built program with remote access switched on, driven from a phone's control page in real headless
// Chromium: the page's start and stop run the real timer, which its own window and its log show. Then what a
// stranger on the network meets: a block for wrong tokens in the log, and HTTPS with a pair made by the
// openssl program: TLS only, and a pair that does not match keeps the server off and says why.
#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include "remote/http_probe.h"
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

QByteArray RemoteIni(quint16 port, const QByteArray& extra = {}) {
    return QStringLiteral("[SYSTEM]\nLog=1\n[Remote]\nEnabled=1\nPort=%1\nTokenHash=%2\n")
               .arg(port)
               .arg(remote::HashToken(kToken))
               .toUtf8() +
           extra;
}

QString TodaysLog(const x11::Program& program) {
    return QString::fromUtf8(
        program.home().read(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log")));
}

struct Ran {
    int exitCode = -1;
    QByteArray out;
};
Ran Execute(const QString& program, const QStringList& args, const QString& folder = {}) {
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(program, args);
    if (!p.waitForFinished(20000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput()};
}

// A self-signed pair for 127.0.0.1 made by the openssl program: <name>.crt and <name>.key in the folder.
bool MakePair(const QString& folder, const QString& name) {
    return Execute(
               QStringLiteral("openssl"),
               {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:P-256"), QStringLiteral("-nodes"),
                QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
                name + QStringLiteral(".key"), QStringLiteral("-out"), name + QStringLiteral(".crt")},
               folder)
               .exitCode == 0;
}

template <class Done>
bool Within(int ms, Done done) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(100);
    return done();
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

// Wrong tokens from one address: one line in the operation log with the address and never a token, and the
// holder of the right token is not locked out by them.
TEST(RemoteProgramTest, ABlockIsLoggedOnceAndTheTokenStillWorks) {
    if (!x11::OnX11())
        GTEST_SKIP() << "needs an X server";
    const quint16 port = FreePort();
    x11::Program program(QStringLiteral(TICKORA_BIN), RemoteIni(port));
    const QString window = program.Window();
    ASSERT_FALSE(window.isEmpty()) << "no window";
    const QByteArray post = "POST /api/actions/start HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n";
    ASSERT_TRUE(Within(10000, [&] {
        return http_probe::Raw(port, "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n").status == 200;
    }));
    for (int i = 0; i < 12; ++i)
        http_probe::Raw(port, post + "Authorization: Bearer wrong-guess-" + QByteArray::number(i) + "\r\n\r\n");
    EXPECT_EQ(http_probe::Raw(port, post + "Authorization: Bearer " + kToken + "\r\n\r\n").status, 200);
    const QByteArray stop = "POST /api/actions/stop HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n";
    EXPECT_EQ(http_probe::Raw(port, stop + "Authorization: Bearer " + kToken + "\r\n\r\n").status, 200);
    // The log is written when the program closes.
    program.QuitFromMenu(window, 2);
    ASSERT_TRUE(program.Ended(5000)) << "still running after 退出";
    const QString line = QStringLiteral("来自 127.0.0.1 的遥控口令错误次数过多");
    const QString log = TodaysLog(program);
    EXPECT_EQ(log.count(line), 1) << log.toStdString();
    EXPECT_FALSE(log.contains(u"wrong-guess")) << log.toStdString();
    EXPECT_FALSE(log.contains(QLatin1String(kToken))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("远程操作：start（127.0.0.1）"))) << log.toStdString();
}

// With a certificate and key the program speaks HTTPS only: curl trusting the certificate gets the state,
// plain HTTP on the same port gets no answer at all.
TEST(RemoteProgramTest, HttpsOnlyWithAPairMadeByOpenssl) {
    if (!x11::OnX11())
        GTEST_SKIP() << "needs an X server";
    const quint16 port = FreePort();
    // Made before the program starts, which reads them at once; named by full path.
    QTemporaryDir pairs;
    ASSERT_TRUE(MakePair(pairs.path(), QStringLiteral("timer")));
    const QString certificate = pairs.filePath(QStringLiteral("timer.crt"));
    x11::Program program(QStringLiteral(TICKORA_BIN),
                         RemoteIni(port, "Certificate=" + certificate.toUtf8() +
                                             "\nKey=" + pairs.filePath(QStringLiteral("timer.key")).toUtf8() + "\n"));
    ASSERT_FALSE(program.Window().isEmpty()) << "no window";
    const QStringList https = {QStringLiteral("-sS"), QStringLiteral("--max-time"),
                               QStringLiteral("5"),   QStringLiteral("--cacert"),
                               certificate,           QStringLiteral("https://127.0.0.1:%1/api/state").arg(port)};
    Ran state;
    ASSERT_TRUE(Within(10000, [&] {
        state = Execute(QStringLiteral("curl"), https);
        return state.exitCode == 0;
    })) << state.exitCode;
    EXPECT_TRUE(QJsonDocument::fromJson(state.out).object().contains(u"time")) << state.out.toStdString();
    const Ran plain =
        Execute(QStringLiteral("curl"), {QStringLiteral("-sS"), QStringLiteral("--max-time"), QStringLiteral("5"),
                                         QStringLiteral("http://127.0.0.1:%1/api/state").arg(port)});
    EXPECT_NE(plain.exitCode, 0);
    EXPECT_TRUE(plain.out.isEmpty()) << plain.out.toStdString();
    EXPECT_EQ(http_probe::Raw(port, "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n").status, 0);
}

// A key of another pair: the server stays off (nothing listens, not even plain HTTP) and the log says why.
TEST(RemoteProgramTest, AMismatchedPairKeepsTheServerOffAndSaysWhy) {
    if (!x11::OnX11())
        GTEST_SKIP() << "needs an X server";
    const quint16 port = FreePort();
    QTemporaryDir pairs;
    ASSERT_TRUE(MakePair(pairs.path(), QStringLiteral("one")));
    ASSERT_TRUE(MakePair(pairs.path(), QStringLiteral("two")));
    x11::Program program(QStringLiteral(TICKORA_BIN),
                         RemoteIni(port, "Certificate=" + pairs.filePath(QStringLiteral("one.crt")).toUtf8() +
                                             "\nKey=" + pairs.filePath(QStringLiteral("two.key")).toUtf8() + "\n"));
    const QString window = program.Window();
    ASSERT_FALSE(window.isEmpty()) << "no window";
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_FALSE(probe.waitForConnected(2000)) << "nothing listens";
    program.QuitFromMenu(window, 2);
    ASSERT_TRUE(program.Ended(5000)) << "still running after 退出";
    const QString log = TodaysLog(program);
    EXPECT_TRUE(log.contains(QStringLiteral("远程访问无法在 127.0.0.1:%1 上开启").arg(port))) << log.toStdString();
    EXPECT_TRUE(log.contains(u"two.key") && log.contains(u"与证书不是一对")) << log.toStdString();
}
