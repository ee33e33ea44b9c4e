// Running the room on the built program under a real X server, driven over its remote API the way a desk or a
// phone would: a count to a time of day reaches 00:00 when the wall clock shows it, and a blackout makes what
// the screen shows black and gives it back.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <cmath>
#include <cstdio>

#include "remote/http_probe.h"
#include "remote/remote_token.h"
#include "support/x11_program.h"

namespace {

constexpr const char* kToken = "5a4b3c2d1e0f9a8b7c6d5e4f3a2b1c0d";

quint16 FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

class X11RoomTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!x11::OnX11())
            GTEST_SKIP() << "needs an X server";
        port = FreePort();
    }
    QByteArray Ini(const QByteArray& extra = {}) const {
        return QStringLiteral("[SYSTEM]\nLog=1\n[Remote]\nEnabled=1\nPort=%1\nTokenHash=%2\n")
                   .arg(port)
                   .arg(remote::HashToken(kToken))
                   .toUtf8() +
               extra;
    }
    http_probe::HttpReply Post(const char* action, const QByteArray& body) const {
        return http_probe::Raw(port, QByteArray("POST /api/actions/") + action +
                                         " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + kToken +
                                         "\r\nContent-Type: application/json\r\nContent-Length: " +
                                         QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }
    QJsonObject State() const {
        return http_probe::Raw(port, "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n").json();
    }
    // The mean brightness (0..255) of what the screen shows in the window.
    static double Brightness(const QString& window) {
        const QImage shot = x11::Grab(x11::Geometry(window)).convertToFormat(QImage::Format_RGB32);
        double sum = 0;
        for (int y = 0; y < shot.height(); y += 4)
            for (int x = 0; x < shot.width(); x += 4)
                sum += qGray(shot.pixel(x, y));
        const int samples = ((shot.height() + 3) / 4) * ((shot.width() + 3) / 4);
        return samples ? sum / samples : 0;
    }
    // Stops the count (answering its summary, where one shows), quits from the menu and returns today's log,
    // which the program writes as it ends.
    QString StopAndQuit(x11::Program& program) const {
        Post("stop", {});
        QTest::qWait(300);
        x11::Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        QTest::qWait(300);
        program.QuitFromMenu(program.Window(), 2);
        EXPECT_TRUE(program.Ended(5000)) << "still running after 退出";
        return QString::fromUtf8(
            program.home().read(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log")));
    }

    quint16 port = 0;
};

TEST_F(X11RoomTest, ACountToATimeOfDayReachesZeroWhenTheWallShowsIt) {
    const QDateTime now = QDateTime::currentDateTime();
    if (now.time() > QTime(23, 59, 0))
        GTEST_SKIP() << "too close to midnight";
    x11::Program program(QStringLiteral(TICKORA_BIN), Ini());
    ASSERT_FALSE(program.Window().isEmpty()) << "no window";
    ASSERT_TRUE(http_probe::Pump([&] { return !State().isEmpty(); }, 10000)) << "no remote server";

    // A time already past is refused, and nothing changes.
    const QByteArray past = now.addSecs(-120).time().toString(QStringLiteral("HH:mm")).toUtf8();
    const http_probe::HttpReply refused = Post("countdown-to", "{\"at\":\"" + past + "\"}");
    EXPECT_EQ(refused.status, 409) << refused.body.toStdString();
    EXPECT_EQ(State().value(QStringLiteral("state")).toString(), QStringLiteral("stopped"));

    // Whole seconds a little ahead: the run ends there on the wall.
    const QDateTime end = QDateTime::currentDateTime().addSecs(6).addMSecs(-QTime::currentTime().msec());
    const QByteArray at = end.time().toString(QStringLiteral("HH:mm:ss")).toUtf8();
    const http_probe::HttpReply accepted = Post("countdown-to", "{\"at\":\"" + at + "\"}");
    ASSERT_EQ(accepted.status, 200) << accepted.body.toStdString();
    const QJsonObject running = State();
    EXPECT_EQ(running.value(QStringLiteral("endsAt")).toString(), QString::fromUtf8(at));
    EXPECT_EQ(running.value(QStringLiteral("state")).toString(), QStringLiteral("running"));

    QDateTime zeroAt;
    ASSERT_TRUE(http_probe::Pump(
        [&] {
            const QJsonValue remaining = State().value(QStringLiteral("remaining"));
            if (remaining.isDouble() && remaining.toInt() <= 0)
                zeroAt = QDateTime::currentDateTime();
            return zeroAt.isValid();
        },
        15000));
    const qint64 offBy = end.msecsTo(zeroAt);
    std::printf("00:00 shown %lld ms from the wall's %s\n", static_cast<long long>(offBy), at.constData());
    EXPECT_LE(std::abs(offBy), 1000) << "00:00 shown " << offBy << " ms from " << at.toStdString();
    EXPECT_TRUE(StopAndQuit(program).contains(QStringLiteral("倒计时到 ") + QString::fromUtf8(at)));
}

TEST_F(X11RoomTest, BlackoutMakesTheWindowBlackAndGivesItBack) {
    // A custom window on a light background, so black is plain to see.
    x11::Program program(QStringLiteral(TICKORA_BIN),
                         Ini("[SYSTEM]\nShowMode=2\nWidth=640\nHeight=400\nLeft_user=20\nTop_user=20\n"
                             "[BK]\nColorStyle=0\nBKC0=15780518\nBKC10=15780518\n"));
    const QString window = program.Window();
    ASSERT_FALSE(window.isEmpty()) << "no window";
    ASSERT_TRUE(http_probe::Pump([&] { return !State().isEmpty(); }, 10000)) << "no remote server";
    QTest::qWait(500);
    const double before = Brightness(window);
    ASSERT_GT(before, 40) << "the window should start light";

    ASSERT_EQ(Post("start", {}).status, 200);
    ASSERT_EQ(Post("blackout", "{\"on\":true}").status, 200);
    EXPECT_TRUE(State().value(QStringLiteral("blackout")).toBool());
    EXPECT_TRUE(http_probe::Pump([&] { return Brightness(window) < 1; }, 3000)) << "brightness " << Brightness(window);
    // The count goes on under the black.
    const int remaining = State().value(QStringLiteral("remaining")).toInt();
    QTest::qWait(1500);
    EXPECT_LT(State().value(QStringLiteral("remaining")).toInt(), remaining);

    ASSERT_EQ(Post("blackout", "{\"on\":false}").status, 200);
    EXPECT_FALSE(State().value(QStringLiteral("blackout")).toBool());
    EXPECT_TRUE(http_probe::Pump([&] { return Brightness(window) > before / 2; }, 3000))
        << "brightness " << Brightness(window) << " before " << before;

    ASSERT_EQ(Post("flash", {}).status, 200);
    EXPECT_TRUE(State().value(QStringLiteral("flashing")).toBool());
    EXPECT_TRUE(http_probe::Pump([&] { return !State().value(QStringLiteral("flashing")).toBool(); }, 8000));
    const QString log = StopAndQuit(program);
    for (const char* line : {"黑屏", "取消黑屏", "闪烁提醒"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(line))) << line << "\n" << log.toStdString();
}

}  // namespace
