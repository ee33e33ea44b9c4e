// The real main window with OSC on: a desk's messages run the same handlers as the menu and are logged as
// the HTTP API's are, a subscriber follows the face, and a settings load starts and stops the listener.
#include <gtest/gtest.h>

#include <QUdpSocket>

#include "app/main.h"
#include "app/room_controls.h"
#include "display/aa_label.h"
#include "display/balloon_hint.h"
#include "osc/osc_link.h"
#include "osc/osc_server.h"
#include "osc_client.h"
#include "settings/settings_file.h"
#include "support/manual_clock.h"
#include "support/temp_home.h"

using osc_test::Message;
using osc_test::OscClient;

namespace {

quint16 FreeUdpPort() {
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

class OscWindowTest : public ::testing::Test {
  protected:
    void Start(const QByteArray& oscSection) {
        port = FreeUdpPort();
        home.write(QStringLiteral("js.ini"),
                   "[SYSTEM]\r\nLog=1\r\njsMode=1\r\n[TIME2]\r\nName=辩论\r\nTime_M_ST=3\r\n"
                   "[Osc]\r\nPort=" +
                       QByteArray::number(port) + "\r\n" + oscSection);
        const Tfrmmain::MessageHook hook = [this](QMessageBox::Icon, const QString&, const QString& text) {
            shown << text;
            return QMessageBox::Ok;
        };
        Tfrmmain::setDefaultMessageHook(hook);
        window = std::make_unique<Tfrmmain>(clock);
        window->setMessageHook(hook);
    }
    void TearDown() override {
        window.reset();
        Tfrmmain::setDefaultMessageHook({});
    }
    void Second() {
        for (int i = 0; i < 2; ++i) {
            clock.advance(500);
            window->Timer1Timer();
        }
    }
    bool Heard(const char* path, const QVariantList& args) {
        return client.Pump([&] {
            const auto* r = client.Last(QString::fromLatin1(path));
            return r && r->args == args;
        });
    }
    QStringList Log() const { return window->operationLog().entries(); }

    TempHome home;
    ManualClock clock;
    std::unique_ptr<Tfrmmain> window;
    QStringList shown;
    quint16 port = 0;
    OscClient client;
};

}  // namespace

TEST_F(OscWindowTest, OffByDefault) {
    Start("");
    EXPECT_EQ(window->osc().server(), nullptr);
}

TEST_F(OscWindowTest, ADeskRunsTheMenuHandlersAndFollowsTheFace) {
    Start("Enabled=1\r\n");
    ASSERT_NE(window->osc().server(), nullptr);
    ASSERT_EQ(window->osc().server()->port(), port);

    client.Send(port, "/tickora/subscribe");
    ASSERT_TRUE(Heard("/tickora/state", {QStringLiteral("ready")}));
    EXPECT_EQ(client.Last(QStringLiteral("/tickora/time"))->args, QVariantList{QStringLiteral("05:00")});
    EXPECT_EQ(client.Last(QStringLiteral("/tickora/remaining"))->args, QVariantList{300});

    client.Send(port, "/tickora/start");
    ASSERT_TRUE(Heard("/tickora/state", {QStringLiteral("running")}));
    EXPECT_EQ(window->engine().state(), TimerEngine::State::Running);
    Second();
    ASSERT_TRUE(Heard("/tickora/remaining", {299}));
    EXPECT_EQ(client.Last(QStringLiteral("/tickora/time"))->args, QVariantList{window->label(5)->text()});

    // Refused as the greyed menu item would be: no stage change while counting, and no log line for it.
    client.Send(port, "/tickora/stage", Message().Int(2));
    client.Send(port, "/tickora/pause");
    ASSERT_TRUE(Heard("/tickora/state", {QStringLiteral("paused")}));
    EXPECT_EQ(window->engine().stages().CurrentStage(), 1);
    client.Send(port, "/tickora/stop");
    ASSERT_TRUE(Heard("/tickora/state", {QStringLiteral("stopped")}));
    client.Send(port, "/tickora/start");  // "清零": the face back to the start
    ASSERT_TRUE(Heard("/tickora/state", {QStringLiteral("ready")}));
    client.Send(port, "/tickora/stage", Message().Int(2));
    // The stage's name is sent as the face shows it (here it shows none).
    ASSERT_TRUE(client.Pump([&] {
        const auto* r = client.Last(QStringLiteral("/tickora/stage"));
        return r && r->types == u"is" && r->args.value(0) == 2;
    }));
    EXPECT_EQ(window->engine().stages().CurrentStage(), 2);

    const QString all = Log().join(u'\n');
    EXPECT_TRUE(all.contains(u"OSC 操作：start（127.0.0.1）")) << all.toStdString();
    EXPECT_TRUE(all.contains(u"开始计时")) << "the engine's own line, as from the menu";
    EXPECT_TRUE(all.contains(u"OSC 操作：stage/2（127.0.0.1）"));
    EXPECT_EQ(Log().filter(u"OSC 操作").size(), 5) << "the refused stage change leaves no line";
}

// The room from a desk: a count to a time of day (the wall reads 09:00), the blackout on and off, the flash.
TEST_F(OscWindowTest, ADeskRunsTheRoom) {
    Start("Enabled=1\r\n");
    RoomControls& room = window->room();
    client.Send(port, "/tickora/countdown-to", Message().Text("9:30"));
    EXPECT_TRUE(client.Pump([&] { return room.endsAt() == QTime(9, 30); }));
    client.Send(port, "/tickora/countdown-to", Message().Text("8:00"));  // passed: refused, nothing changes
    client.Send(port, "/tickora/blackout", Message().Int(1));
    EXPECT_TRUE(client.Pump([&] { return room.blackout(); }));
    EXPECT_EQ(room.endsAt(), QTime(9, 30));
    client.Send(port, "/tickora/blackout", Message().Int(0));
    EXPECT_TRUE(client.Pump([&] { return !room.blackout(); }));
    client.Send(port, "/tickora/flash");
    EXPECT_TRUE(client.Pump([&] { return room.flashing(); }));
    const QString all = Log().join(u'\n');
    for (const char* line : {"OSC 操作：countdown-to 09:30（127.0.0.1）", "OSC 操作：blackout on（127.0.0.1）",
                             "OSC 操作：blackout off（127.0.0.1）", "OSC 操作：flash（127.0.0.1）"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(line))) << line << "\n" << all.toStdString();
}

TEST_F(OscWindowTest, SettingsLoadStopsRestartsAndMovesTheListener) {
    Start("Enabled=1\r\n");
    ASSERT_TRUE(window->osc().server()->running());
    window->settings().WriteString(QStringLiteral("Osc"), QStringLiteral("Enabled"), QStringLiteral("0"));
    window->ApplySettings();
    EXPECT_EQ(window->osc().server(), nullptr);
    QUdpSocket probe;
    EXPECT_TRUE(probe.bind(QHostAddress::LocalHost, port)) << "the port is free again";
    probe.close();

    const quint16 moved = FreeUdpPort();
    window->settings().WriteString(QStringLiteral("Osc"), QStringLiteral("Enabled"), QStringLiteral("1"));
    window->settings().WriteString(QStringLiteral("Osc"), QStringLiteral("Port"), QString::number(moved));
    window->ApplySettings();
    ASSERT_NE(window->osc().server(), nullptr);
    EXPECT_EQ(window->osc().server()->port(), moved);
    client.Send(moved, "/tickora/start");
    EXPECT_TRUE(client.Pump([&] { return window->engine().state() == TimerEngine::State::Running; }));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(OscWindowTest, APortInUseIsToldOnTheFace) {
    QUdpSocket taken;
    Start("");
    ASSERT_TRUE(taken.bind(QHostAddress::LocalHost, port));
    window->settings().WriteString(QStringLiteral("Osc"), QStringLiteral("Enabled"), QStringLiteral("1"));
    window->ApplySettings();
    ASSERT_NE(window->osc().server(), nullptr);
    EXPECT_FALSE(window->osc().server()->running());
    EXPECT_TRUE(window->balloon()->isVisible());
    EXPECT_TRUE(window->balloon()->text().contains(QStringLiteral("OSC 无法在 127.0.0.1:%1 上开启").arg(port)))
        << window->balloon()->text().toStdString();
}
