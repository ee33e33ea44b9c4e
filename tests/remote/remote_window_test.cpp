// The real main window with remote access on: actions reach the same handlers as the menu, are logged, and
// viewers follow the face.
#include <gtest/gtest.h>

#include <QAction>
#include <QRegularExpression>
#include <QTcpServer>
#include <QWebSocket>

#include "app/main.h"
#include "app/remote_link.h"
#include "app/room_controls.h"
#include "display/aa_label.h"
#include "remote/http_probe.h"
#include "remote/remote_server.h"
#include "remote/remote_token.h"
#include "settings/settings_file.h"
#include "support/manual_clock.h"
#include "support/temp_home.h"

using namespace http_probe;

namespace {

quint16 FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

class RemoteWindowTest : public ::testing::Test {
  protected:
    void Start(const QByteArray& remoteSection) {
        port = FreePort();
        home.write(QStringLiteral("js.ini"),
                   "[SYSTEM]\r\nLog=1\r\njsMode=1\r\nEndShowDetail=1\r\n[TIME2]\r\nName=辩论\r\n"
                   "Time_M_ST=3\r\n[Remote]\r\nPort=" +
                       QByteArray::number(port) + "\r\n" + remoteSection);
        const Tfrmmain::MessageHook hook = [this](QMessageBox::Icon, const QString&, const QString& text) {
            shown << text;
            return QMessageBox::Ok;
        };
        // Start-up itself may tell something.
        Tfrmmain::setDefaultMessageHook(hook);
        window = std::make_unique<Tfrmmain>(clock);
        window->setMessageHook(hook);
    }
    void TearDown() override {
        window.reset();
        Tfrmmain::setDefaultMessageHook({});
    }
    HttpReply Post(const QByteArray& action, const QByteArray& bearer, const QByteArray& body = {}) {
        return Raw(port, "POST /api/actions/" + action + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
                             "\r\nAuthorization: Bearer " + bearer +
                             "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }
    void Second() {
        for (int i = 0; i < 2; ++i) {
            clock.advance(500);
            window->Timer1Timer();
        }
    }

    TempHome home;
    ManualClock clock;
    std::unique_ptr<Tfrmmain> window;
    QStringList shown;
    quint16 port = 0;
    const QByteArray token = "0123456789abcdef0123456789abcdef";
};

}  // namespace

TEST_F(RemoteWindowTest, OffByDefault) {
    Start("");
    EXPECT_EQ(window->remote().server(), nullptr);
    EXPECT_EQ(Raw(port, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n").status, 0) << "nothing listens";
}

TEST_F(RemoteWindowTest, ActionsRunTheMenuHandlersAndAreLogged) {
    Start("Enabled=1\r\nTokenHash=" + remote::HashToken(token).toLatin1() + "\r\n");
    ASSERT_NE(window->remote().server(), nullptr);
    ASSERT_TRUE(window->remote().server()->running());

    QWebSocket viewer;
    QStringList got;
    QObject::connect(&viewer, &QWebSocket::textMessageReceived, [&](const QString& m) { got << m; });
    viewer.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
    ASSERT_TRUE(Pump([&] { return !got.isEmpty(); }));
    auto lastTime = [&] { return QJsonDocument::fromJson(got.last().toUtf8()).object()[u"time"].toString(); };
    EXPECT_EQ(lastTime(), u"05:00");

    EXPECT_EQ(Post("start", "wrong").status, 401);
    EXPECT_EQ(window->engine().state(), TimerEngine::State::Ready);
    const HttpReply start = Post("start", token);
    ASSERT_EQ(start.status, 200) << start.body.toStdString();
    EXPECT_EQ(window->engine().state(), TimerEngine::State::Running);
    EXPECT_EQ(start.json()[u"state"][u"state"].toString(), u"running");
    const HttpReply again = Post("start", token);
    EXPECT_EQ(again.status, 409);
    EXPECT_FALSE(again.json()[u"error"].toString().isEmpty());

    Second();
    const QString shownNow = window->label(5)->text();
    EXPECT_TRUE(Pump([&] { return lastTime() == shownNow; })) << shownNow.toStdString();
    // Fields a program can rely on, blink or not: the time left in seconds and the steady digits.
    const QJsonObject state = QJsonDocument::fromJson(got.last().toUtf8()).object();
    EXPECT_EQ(state[u"remaining"].toInt(), 299);
    EXPECT_EQ(state[u"timeText"].toString(), u"04:59");

    EXPECT_EQ(Post("pause", token).status, 200);
    EXPECT_EQ(window->engine().state(), TimerEngine::State::Paused);
    EXPECT_EQ(Post("stop", token).status, 200);
    EXPECT_EQ(window->engine().state(), TimerEngine::State::Stopped);
    const HttpReply stage = Post("stage/2", token);
    EXPECT_EQ(stage.status, 200) << stage.body.toStdString();
    EXPECT_EQ(window->engine().stages().CurrentStage(), 2);

    const QStringList log = window->operationLog().entries();
    const QString all = log.join(u'\n');
    EXPECT_TRUE(all.contains(u"远程操作：start（127.0.0.1）")) << all.toStdString();
    EXPECT_TRUE(all.contains(u"开始计时")) << "the engine's own line, as from the menu";
    EXPECT_TRUE(all.contains(u"停止计时."));
    EXPECT_FALSE(all.contains(QString::fromLatin1(token)));
    EXPECT_EQ(log.filter(u"远程操作").size(), 4) << "refused and unauthorised attempts leave no line";
}

// The room's actions reach the window's room controls, the engine's refusal of a time that has passed comes
// back as a 409, and viewers get the room's state (the wall clock reads 09:00).
TEST_F(RemoteWindowTest, RoomActionsReachTheRoomAndViewersSeeIt) {
    Start("Enabled=1\r\nTokenHash=" + remote::HashToken(token).toLatin1() +
          "\r\n[Schedule]\r\nStart=8:55\r\nShowOffset=1\r\n");
    QWebSocket viewer;
    QJsonObject seen;
    QObject::connect(&viewer, &QWebSocket::textMessageReceived,
                     [&](const QString& m) { seen = QJsonDocument::fromJson(m.toUtf8()).object(); });
    viewer.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
    ASSERT_TRUE(Pump([&] { return !seen.isEmpty(); }));
    EXPECT_FALSE(seen.contains(u"endsAt"));
    EXPECT_FALSE(seen[u"blackout"].toBool());

    const HttpReply countTo = Post("countdown-to", token, R"({"at":"9:30"})");
    ASSERT_EQ(countTo.status, 200) << countTo.body.toStdString();
    EXPECT_EQ(window->room().endsAt(), QTime(9, 30));
    EXPECT_EQ(countTo.json()[u"state"][u"endsAt"].toString(), u"09:30:00");
    const HttpReply passed = Post("countdown-to", token, R"({"at":"8:00"})");
    EXPECT_EQ(passed.status, 409);
    EXPECT_TRUE(passed.json()[u"error"].toString().contains(u"08:00")) << passed.body.toStdString();
    EXPECT_EQ(window->room().endsAt(), QTime(9, 30)) << "a refused count changes nothing";

    // The schedule line as the room has it.
    const std::optional<ScheduleOffset> offset = window->room().schedule();
    ASSERT_TRUE(offset.has_value());
    EXPECT_TRUE(Pump([&] { return seen[u"offsetSeconds"].toInteger() == offset->offsetSeconds; }))
        << QJsonDocument(seen).toJson().toStdString();
    EXPECT_EQ(seen[u"offsetText"].toString(), offset->Text());
    EXPECT_EQ(seen[u"offsetLook"].toString(), offset->offsetSeconds > ScheduleOffset::kOnTimeSeconds    ? u"behind"
                                              : offset->offsetSeconds < -ScheduleOffset::kOnTimeSeconds ? u"ahead"
                                                                                                        : u"onTime");

    struct Step {
        QByteArray body;
        bool on;
    } steps[] = {
        {{}, true}, {{}, false}, {R"({"on":true})", true}, {R"({"on":true})", true}, {R"({"on":false})", false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.body.toStdString());
        const HttpReply r = Post("blackout", token, step.body);
        ASSERT_EQ(r.status, 200) << r.body.toStdString();
        EXPECT_EQ(window->room().blackout(), step.on);
        EXPECT_EQ(r.json()[u"state"][u"blackout"].toBool(), step.on);
    }

    ASSERT_EQ(Post("flash", token).status, 200);
    EXPECT_TRUE(window->room().flashing());
    EXPECT_TRUE(Pump([&] { return seen[u"flashing"].toBool(); }));
    for (int i = 0; i < RoomControls::kFlashHalves; ++i)
        window->room().FlashStep();
    EXPECT_TRUE(Pump([&] { return !seen[u"flashing"].toBool(); })) << "viewers see the flash end";

    const QString all = window->operationLog().entries().join(u'\n');
    for (const char* line :
         {"远程操作：countdown-to 09:30", "远程操作：blackout on", "远程操作：blackout（", "远程操作：flash"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(line))) << line << "\n" << all.toStdString();
}

TEST_F(RemoteWindowTest, SwitchedOnWithoutATokenShowsANewOneOnce) {
    Start("Enabled=1\r\n");
    ASSERT_EQ(shown.size(), 1);
    SettingsFile ini(home.file(QStringLiteral("js.ini")));
    const QString hash = ini.ReadString(QStringLiteral("Remote"), QStringLiteral("TokenHash"), QString());
    ASSERT_TRUE(remote::IsValidHash(hash));
    const QString text = shown.first();
    QString issued;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
        if (remote::HashToken(word.toLatin1()) == hash)
            issued = word;
    EXPECT_FALSE(issued.isEmpty()) << "the message holds the token: " << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(":%1/control").arg(port)));
    EXPECT_FALSE(ini.ReadString(QStringLiteral("Remote"), QStringLiteral("TokenHash"), QString()).contains(issued));
    window->ApplySettings();
    EXPECT_EQ(shown.size(), 1) << "shown once";
    EXPECT_EQ(Post("start", issued.toLatin1()).status, 200);
}

TEST_F(RemoteWindowTest, SettingsLoadStopsAndRestartsTheServer) {
    Start("Enabled=1\r\nTokenHash=" + remote::HashToken(token).toLatin1() + "\r\n");
    ASSERT_TRUE(window->remote().server()->running());
    window->settings().WriteString(QStringLiteral("Remote"), QStringLiteral("Enabled"), QStringLiteral("0"));
    window->ApplySettings();
    EXPECT_EQ(window->remote().server(), nullptr);
    EXPECT_EQ(Raw(port, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n").status, 0);
    window->settings().WriteString(QStringLiteral("Remote"), QStringLiteral("Enabled"), QStringLiteral("1"));
    window->ApplySettings();
    EXPECT_EQ(Raw(port, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n").status, 200);
}
