// A real OSC listener on loopback, driven by a liblo peer: the named actions reach the host and its log,
// junk is ignored without harm, and subscribers hear the face.
#include <gtest/gtest.h>

#include <QUdpSocket>

#include "engine/clock.h"
#include "osc/osc_server.h"
#include "osc_client.h"
#include "remote/fake_remote_host.h"

using osc_test::Message;
using osc_test::OscClient;

namespace {

class OscServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        osc::OscConfig config;
        config.enabled = true;
        config.port = 0;
        ASSERT_TRUE(server.Start(config));
        ASSERT_TRUE(client.ok());
    }

    SystemClock clock;
    FakeRemoteHost host;
    osc::OscServer server{host, clock};
    OscClient client;
};

}  // namespace

TEST_F(OscServerTest, ActionsReachTheHostAndItsLog) {
    client.Send(server.port(), "/tickora/start");
    ASSERT_TRUE(client.Pump([&] { return !host.performed.empty(); }));
    EXPECT_EQ(host.performed.back().kind, RemoteActionKind::Start);
    EXPECT_TRUE(host.log.contains(QStringLiteral("OSC 操作：start（127.0.0.1）")))
        << host.log.join(u'\n').toStdString();

    // Refused as the menu would refuse it: not run, not logged.
    client.Send(server.port(), "/tickora/start");
    client.Send(server.port(), "/tickora/adjust", Message().Int(-30));
    ASSERT_TRUE(client.Pump([&] { return host.performed.size() == 2; }));
    EXPECT_EQ(host.performed.back(), (RemoteAction{RemoteActionKind::Adjust, 0, -30, {}}));
    EXPECT_EQ(host.log.filter(QStringLiteral("OSC 操作：start")).size(), 1);
    EXPECT_TRUE(host.log.contains(QStringLiteral("OSC 操作：adjust -30（127.0.0.1）")));

    client.Send(server.port(), "/tickora/message", Message().Text("请准备"));
    ASSERT_TRUE(client.Pump([&] { return host.performed.size() == 3; }));
    EXPECT_EQ(host.state.marquee, u"请准备");
}

TEST_F(OscServerTest, JunkIsIgnoredWithOneLogLineAndTheListenerCarriesOn) {
    QUdpSocket raw;
    const QByteArray junk[] = {QByteArray(5000, '\xff'), QByteArray("#bundle\0\0\0\0\0\0\0\0\1", 16),
                               QByteArray("/tickora/stage\0\0,i\0\0", 20), QByteArray(3, '\0')};
    for (int round = 0; round < 3; ++round)
        for (const QByteArray& j : junk)
            raw.writeDatagram(j, QHostAddress::LocalHost, server.port());
    client.Send(server.port(), "/tickora/stage", Message().Float(2));
    client.Send(server.port(), "/tickora/nothing");
    client.Send(server.port(), "/tickora/stage", Message().Int(2));
    ASSERT_TRUE(client.Pump([&] { return !host.performed.empty(); }));
    EXPECT_EQ(host.performed.back(), (RemoteAction{RemoteActionKind::Stage, 2, 0, {}}));
    EXPECT_EQ(server.ignoredCount(), 14u);
    const QStringList ignored = host.log.filter(QStringLiteral("OSC 已忽略"));
    ASSERT_EQ(ignored.size(), 1) << host.log.join(u'\n').toStdString();
    EXPECT_EQ(ignored[0], QStringLiteral("OSC 已忽略：数据包超过 2048 字节（127.0.0.1）"));
}

TEST_F(OscServerTest, SubscribersHearTheFaceAndEachChange) {
    host.state.timeText = QStringLiteral("05:00");
    host.state.remaining = 300;
    host.state.stage = 2;
    host.state.stageName = QStringLiteral("自由辩论");
    server.Changed();
    OscClient other;
    client.Send(server.port(), "/tickora/subscribe");
    client.Send(server.port(), "/tickora/subscribe", Message().Int(other.port()));
    ASSERT_TRUE(client.Pump([&] { return client.Last(QStringLiteral("/tickora/stage")); }));
    EXPECT_EQ(client.Last(QStringLiteral("/tickora/time"))->args, QVariantList{QStringLiteral("05:00")});
    EXPECT_EQ(client.Last(QStringLiteral("/tickora/remaining"))->args, QVariantList{300});
    EXPECT_EQ(client.Last(QStringLiteral("/tickora/state"))->args, QVariantList{QStringLiteral("ready")});
    EXPECT_EQ(client.Last(QStringLiteral("/tickora/phase"))->args, QVariantList{QStringLiteral("0")});
    EXPECT_EQ(client.Last(QStringLiteral("/tickora/stage"))->args, (QVariantList{2, QStringLiteral("自由辩论")}));
    EXPECT_EQ(server.subscriberCount(), 2);
    ASSERT_TRUE(other.Pump([&] { return other.Last(QStringLiteral("/tickora/time")); })) << "the port it named";

    client.Send(server.port(), "/tickora/start");
    ASSERT_TRUE(client.Pump([&] {
        const auto* s = client.Last(QStringLiteral("/tickora/state"));
        return s && s->args == QVariantList{QStringLiteral("running")};
    }));
    host.state.timeText = QStringLiteral("04:59");
    host.state.remaining = 299;
    server.Changed();
    ASSERT_TRUE(client.Pump([&] {
        const auto* r = client.Last(QStringLiteral("/tickora/remaining"));
        return r && r->args == QVariantList{299};
    }));
    EXPECT_EQ(client.Last(QStringLiteral("/tickora/time"))->args, QVariantList{QStringLiteral("04:59")});
    ASSERT_TRUE(other.Pump([&] {
        const auto* r = other.Last(QStringLiteral("/tickora/remaining"));
        return r && r->args == QVariantList{299};
    }));
}

TEST(OscServerStart, APortInUseIsToldAndNothingRuns) {
    QUdpSocket taken;
    ASSERT_TRUE(taken.bind(QHostAddress::LocalHost, 0));
    SystemClock clock;
    FakeRemoteHost host;
    osc::OscServer server(host, clock);
    osc::OscConfig config;
    config.port = taken.localPort();
    QString error;
    EXPECT_FALSE(server.Start(config, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(server.running());
    // The same listener starts on a free port afterwards, with an allow list it cannot read told back.
    config.port = 0;
    config.allowFrom = QStringLiteral("10.0.0.0/8, stage-pc");
    QString bad;
    EXPECT_TRUE(server.Start(config, &error, &bad));
    EXPECT_EQ(bad, u"stage-pc");
}
