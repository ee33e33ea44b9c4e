#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "remote/rate_limiter.h"
#include "remote/remote_protocol.h"
#include "remote/remote_token.h"
#include "support/manual_clock.h"

using namespace remote;

TEST(RemoteState, SnapshotSerialisesEveryField) {
    RemoteSnapshot s;
    s.timeText = QStringLiteral("04 59");
    s.phase = u'7';
    s.state = QStringLiteral("paused");
    s.timerMode = 0;
    s.stage = 3;
    s.stageName = QStringLiteral("自由辩论");
    s.note = QStringLiteral("超时");
    s.title1 = QStringLiteral("决赛");
    s.title2 = QStringLiteral("\"quoted\" <b>");
    s.marquee = QStringLiteral("请关闭手机");
    s.digitColour = QStringLiteral("#ff0000");
    s.backgroundStart = QStringLiteral("#000000");
    s.backgroundStop = QStringLiteral("#000080");
    s.muted = true;
    s.canStart = false;
    s.canStop = true;
    s.steadyTimeText = QStringLiteral("04:59");
    s.remaining = -299;
    const QJsonObject j = QJsonDocument::fromJson(SnapshotToBytes(s)).object();
    EXPECT_EQ(j[u"time"].toString(), u"04 59");
    EXPECT_EQ(j[u"timeText"].toString(), u"04:59");  // without the blink
    EXPECT_EQ(j[u"remaining"].toInt(), -299);
    EXPECT_EQ(j[u"phase"].toString(), u"7");
    EXPECT_EQ(j[u"state"].toString(), u"paused");
    EXPECT_EQ(j[u"mode"].toInt(), 0);
    EXPECT_EQ(j[u"stage"].toInt(), 3);
    EXPECT_EQ(j[u"stageName"].toString(), u"自由辩论");
    EXPECT_EQ(j[u"note"].toString(), u"超时");
    EXPECT_EQ(j[u"title1"].toString(), u"决赛");
    EXPECT_EQ(j[u"title2"].toString(), u"\"quoted\" <b>");
    EXPECT_EQ(j[u"marquee"].toString(), u"请关闭手机");
    EXPECT_EQ(j[u"colour"].toString(), u"#ff0000");
    EXPECT_EQ(j[u"background"][u"stop"].toString(), u"#000080");
    EXPECT_TRUE(j[u"muted"].toBool());
    EXPECT_FALSE(j[u"can"][u"start"].toBool());
    EXPECT_TRUE(j[u"can"][u"stop"].toBool());
}

// The room's keys: the end of a count and the offset are absent, not null, while there are none, so a page
// tests for the key; an offset of 0 (exactly on time) is still there.
TEST(RemoteState, RoomKeysArePresentOnlyWithAValue) {
    RemoteSnapshot s;
    QJsonObject j = SnapshotToJson(s);
    EXPECT_FALSE(j.contains(u"endsAt"));
    EXPECT_FALSE(j.contains(u"offsetSeconds"));
    EXPECT_EQ(j[u"offsetText"], QJsonValue(QString()));
    EXPECT_EQ(j[u"offsetLook"], QJsonValue(QString()));
    EXPECT_EQ(j[u"blackout"], QJsonValue(false));
    EXPECT_EQ(j[u"flashing"], QJsonValue(false));

    s.endsAt = QStringLiteral("16:30:00");
    s.offsetSeconds = 0;
    s.offsetText = QStringLiteral("准点");
    s.offsetLook = QStringLiteral("onTime");
    j = QJsonDocument::fromJson(SnapshotToBytes(s)).object();
    EXPECT_EQ(j[u"endsAt"], QJsonValue(QStringLiteral("16:30:00")));
    EXPECT_EQ(j[u"offsetSeconds"], QJsonValue(0));
    EXPECT_EQ(j[u"offsetLook"], QJsonValue(QStringLiteral("onTime")));

    s.offsetSeconds = -70;
    s.offsetText = QStringLiteral("提前 01:10");
    s.offsetLook = QStringLiteral("ahead");
    s.blackout = true;
    s.flashing = true;
    j = QJsonDocument::fromJson(SnapshotToBytes(s)).object();
    EXPECT_EQ(j[u"offsetSeconds"], QJsonValue(-70));
    EXPECT_EQ(j[u"offsetText"], QJsonValue(QStringLiteral("提前 01:10")));
    EXPECT_EQ(j[u"blackout"], QJsonValue(true));
    EXPECT_EQ(j[u"flashing"], QJsonValue(true));
}

TEST(RemoteState, UnknownStateReadsStopped) {
    RemoteSnapshot s;
    s.state = QStringLiteral("<script>");
    EXPECT_EQ(SnapshotToJson(s)[u"state"].toString(), u"stopped");
    EXPECT_TRUE(SnapshotToJson(s)[u"remaining"].isNull());  // the clock mode has no time left
}

TEST(RemoteToken, NewTokensAre128RandomBitsInHex) {
    const QString a = NewToken(), b = NewToken();
    EXPECT_EQ(a.size(), 32);
    EXPECT_NE(a, b);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(a).hasMatch()) << a.toStdString();
}

TEST(RemoteToken, HashIsTheShellOneLiner) {
    // printf %s "abc" | sha256sum
    EXPECT_EQ(HashToken("abc"), u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(RemoteToken, Matching) {
    const QString hash = HashToken("secret-token");
    struct Case {
        QString stored;
        QByteArray token;
        bool matches;
    } cases[] = {
        {hash, "secret-token", true},
        {hash.toUpper(), "secret-token", true},  // a hand-written hash in capitals
        {hash, "secret-tokeN", false},
        {hash, "secret-token ", false},
        {hash, "", false},
        {QString(), "", false},  // no hash: control locked
        {QString(), "secret-token", false},
        {hash.left(63), "secret-token", false},
        {hash.left(63) + u'g', "secret-token", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TokenMatches(c.stored, c.token), c.matches) << c.stored.toStdString() << " " << c.token.toStdString();
}

TEST(RemoteToken, ConstantTimeEquals) {
    EXPECT_TRUE(ConstantTimeEquals("", ""));
    EXPECT_TRUE(ConstantTimeEquals("abcd", "abcd"));
    EXPECT_FALSE(ConstantTimeEquals("abcd", "abce"));
    EXPECT_FALSE(ConstantTimeEquals("xbcd", "abcd"));
    EXPECT_FALSE(ConstantTimeEquals("abc", "abcd"));
    EXPECT_FALSE(ConstantTimeEquals("abcd", "abc"));
    EXPECT_FALSE(ConstantTimeEquals(QByteArrayView("a\0b", 3), QByteArrayView("a\0c", 3)));
}

TEST(RemoteRateLimit, TenFailuresInAMinuteBlockForAMinuteThenTheCountStartsAfresh) {
    ManualClock clock;
    FailureLimiter limiter(clock, 10, 60'000);
    const QString peer = QStringLiteral("192.168.1.7");
    for (int i = 0; i < 9; ++i) {
        EXPECT_FALSE(limiter.RecordFailure(peer));
        clock.advance(1000);
    }
    EXPECT_FALSE(limiter.Blocked(peer));
    EXPECT_TRUE(limiter.RecordFailure(peer)) << "the tenth, at t = 9 s, starts the block";
    EXPECT_TRUE(limiter.Blocked(peer));
    EXPECT_FALSE(limiter.Blocked(QStringLiteral("192.168.1.8"))) << "per peer";
    clock.advance(30'000);
    EXPECT_FALSE(limiter.RecordFailure(peer)) << "failures while blocked neither count nor start a block";
    clock.advance(29'999);  // t = 68.999 s
    EXPECT_TRUE(limiter.Blocked(peer));
    clock.advance(1);  // t = 69 s: a minute after the tenth
    EXPECT_FALSE(limiter.Blocked(peer));
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(limiter.RecordFailure(peer)) << "nothing of the last round is left: " << i;
    EXPECT_TRUE(limiter.RecordFailure(peer)) << "a new block, a new log line";
    // Failures spread thinner than ten a minute (the stale view page retries every ten seconds) never block.
    const QString slow = QStringLiteral("192.168.1.9");
    for (int i = 0; i < 30; ++i) {
        EXPECT_FALSE(limiter.RecordFailure(slow));
        clock.advance(6700);
    }
    clock.advance(120'000);
    EXPECT_FALSE(limiter.Blocked(peer));
    EXPECT_FALSE(limiter.Blocked(slow));
    EXPECT_EQ(limiter.trackedPeers(), 0) << "expired peers are forgotten";
}

TEST(RemoteRateLimit, MemoryStaysBoundedUnderManyPeers) {
    ManualClock clock;
    FailureLimiter limiter(clock, 2, 60'000);
    for (int i = 0; i < FailureLimiter::kMaxPeers + 500; ++i) {
        limiter.RecordFailure(QStringLiteral("10.0.%1.%2").arg(i / 256).arg(i % 256));
        clock.advance(1);
    }
    EXPECT_LE(limiter.trackedPeers(), FailureLimiter::kMaxPeers);
    // The newest peer is still tracked.
    limiter.RecordFailure(QStringLiteral("10.0.5.243"));
    EXPECT_TRUE(limiter.Blocked(QStringLiteral("10.0.5.243")));
}

TEST(RemoteRequest, ActionPathsAndBodies) {
    struct Case {
        QByteArray name;
        QByteArray body;
        int status;
        RemoteActionKind kind = RemoteActionKind::Start;
        int number = 0;
        QString text = {};
        QTime at = {};
        int on = -1;  // Blackout: 0 off, 1 on, -1 a toggle
    } cases[] = {
        {"start", "", 200, RemoteActionKind::Start},
        {"pause", "", 200, RemoteActionKind::Pause},
        {"stop", "ignored", 200, RemoteActionKind::Stop},
        {"reset", "", 200, RemoteActionKind::Reset},
        {"mute", "", 200, RemoteActionKind::Mute},
        {"announce", "", 200, RemoteActionKind::Announce},
        {"marquee/next", "", 200, RemoteActionKind::MarqueeNext},
        {"marquee/previous", "", 200, RemoteActionKind::MarqueePrevious},
        {"stage/1", "", 200, RemoteActionKind::Stage, 1},
        {"stage/9", "", 200, RemoteActionKind::Stage, 9},
        {"stage/0", "", 404},
        {"stage/10", "", 404},
        {"stage/", "", 404},
        {"stage/a", "", 404},
        {"START", "", 404},
        {"start/", "", 404},
        {"../start", "", 404},
        {"", "", 404},
        {"message", R"({"text":"请尽快结束"})", 200, RemoteActionKind::Message, 0, QStringLiteral("请尽快结束")},
        {"message", "{\"text\":\"  two\\nlines\\u0007 \"}", 200, RemoteActionKind::Message, 0,
         QStringLiteral("two lines")},
        {"message", R"({"text":""})", 400},
        {"message", R"({"text":"   "})", 400},
        {"message", R"({"text":5})", 400},
        {"message", R"(["text"])", 400},
        {"message", R"({"text":"x")", 400},
        {"message", "", 400},
        {"message", "\xff\xfe{", 400},
        {"message", "{\"text\":\"" + QByteArray(201, 'a') + "\"}", 400},
        {"message", "{\"text\":\"" + QByteArray(200, 'a') + "\"}", 200, RemoteActionKind::Message, 0,
         QString(200, u'a')},
        {"message", "{\"text\":\"" + QByteArray(kMaxBodyBytes, 'a') + "\"}", 413},
        {"adjust", R"({"seconds":60})", 200, RemoteActionKind::Adjust, 60},
        {"adjust", R"({"seconds":-10})", 200, RemoteActionKind::Adjust, -10},
        {"adjust", R"({"seconds":0})", 400},
        {"adjust", R"({"seconds":1.5})", 400},
        {"adjust", R"({"seconds":"60"})", 400},
        {"adjust", R"({"seconds":1e300})", 400},
        {"adjust", R"({"seconds":21601})", 400},
        {"adjust", R"({"seconds":-21600})", 200, RemoteActionKind::Adjust, -21600},
        {"adjust", R"({})", 400},
        {"adjust", "null", 400},
        {"countdown-to", R"({"at":"16:30"})", 200, RemoteActionKind::CountDownTo, 0, {}, QTime(16, 30)},
        {"countdown-to", R"({"at":"16:30:15"})", 200, RemoteActionKind::CountDownTo, 0, {}, QTime(16, 30, 15)},
        {"countdown-to", R"({"at":" 9:05 "})", 200, RemoteActionKind::CountDownTo, 0, {}, QTime(9, 5)},
        {"countdown-to", R"({"at":"0:00"})", 200, RemoteActionKind::CountDownTo, 0, {}, QTime(0, 0)},
        {"countdown-to", R"({"at":"23:59:59"})", 200, RemoteActionKind::CountDownTo, 0, {}, QTime(23, 59, 59)},
        {"countdown-to", R"({"at":"24:00"})", 400},
        {"countdown-to", R"({"at":"16:60"})", 400},
        {"countdown-to", R"({"at":"16:30:60"})", 400},
        {"countdown-to", R"({"at":"16:3"})", 400},
        {"countdown-to", R"({"at":"16"})", 400},
        {"countdown-to", R"({"at":"-1:00"})", 400},
        {"countdown-to", R"({"at":"16.30"})", 400},
        {"countdown-to", R"({"at":"16:30:15:00"})", 400},
        {"countdown-to", R"({"at":"4pm"})", 400},
        {"countdown-to", R"({"at":""})", 400},
        {"countdown-to", R"({"at":1630})", 400},
        {"countdown-to", R"({})", 400},
        {"countdown-to", "", 400},
        {"flash", "", 200, RemoteActionKind::Flash},
        {"blackout", "", 200, RemoteActionKind::Blackout},
        {"blackout", " \n", 200, RemoteActionKind::Blackout},
        {"blackout", "{}", 200, RemoteActionKind::Blackout},
        {"blackout", R"({"on":true})", 200, RemoteActionKind::Blackout, 0, {}, {}, 1},
        {"blackout", R"({"on":false})", 200, RemoteActionKind::Blackout, 0, {}, {}, 0},
        {"blackout", R"({"on":1})", 400},
        {"blackout", R"({"on":"true"})", 400},
        {"blackout", R"({"on":null})", 400},
        {"blackout", "[true]", 400},
        {"blackout", "on", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " " + c.body.left(40).toStdString());
        const ParsedAction p = ParseAction(c.name, c.body);
        ASSERT_EQ(p.status, c.status) << p.error.toStdString();
        ASSERT_EQ(p.action.has_value(), c.status == 200);
        if (!p.action) {
            EXPECT_FALSE(p.error.isEmpty());
            continue;
        }
        EXPECT_EQ(p.action->kind, c.kind);
        if (c.kind == RemoteActionKind::Stage) {
            EXPECT_EQ(p.action->stage, c.number);
        }
        if (c.kind == RemoteActionKind::Adjust) {
            EXPECT_EQ(p.action->seconds, c.number);
        }
        if (c.kind == RemoteActionKind::Message) {
            EXPECT_EQ(p.action->text, c.text);
        }
        if (c.kind == RemoteActionKind::CountDownTo) {
            EXPECT_EQ(p.action->at, c.at);
        }
        if (c.kind == RemoteActionKind::Blackout) {
            EXPECT_EQ(p.action->onGiven, c.on >= 0);
            EXPECT_EQ(p.action->on, c.on == 1);
        }
        if (c.status == 400 && c.name == "countdown-to") {
            EXPECT_EQ(p.error, uR"(expected {"at": "HH:MM"})");
        }
        EXPECT_EQ(ParseAction(ActionName(*p.action).split(u' ').first().toLatin1(), c.body).status, 200)
            << "the log's name is the path";
    }
}

TEST(RemoteRequest, TheLogNamesTheRoomsActionsWithTheirArgument) {
    auto parsed = [](QByteArrayView name, QByteArrayView body) { return ActionName(*ParseAction(name, body).action); };
    EXPECT_EQ(parsed("countdown-to", R"({"at":"16:30"})"), u"countdown-to 16:30");
    EXPECT_EQ(parsed("countdown-to", R"({"at":"9:05:00"})"), u"countdown-to 09:05");
    EXPECT_EQ(parsed("countdown-to", R"({"at":"16:30:15"})"), u"countdown-to 16:30:15");
    EXPECT_EQ(parsed("flash", ""), u"flash");
    EXPECT_EQ(parsed("blackout", R"({"on":true})"), u"blackout on");
    EXPECT_EQ(parsed("blackout", R"({"on":false})"), u"blackout off");
    EXPECT_EQ(parsed("blackout", ""), u"blackout");
}

TEST(RemoteRequest, BearerHeader) {
    struct Case {
        QByteArray header;
        std::optional<QByteArray> token;
    } cases[] = {
        {"Bearer abc123", QByteArray("abc123")},
        {"bearer   abc123  ", QByteArray("abc123")},
        {"Bearer", std::nullopt},
        {"Bearer ", std::nullopt},
        {"Basic YWJjOmRlZg==", std::nullopt},
        {"Bearer abc def", std::nullopt},
        {"Bearer abc\x01", std::nullopt},
        {"Bearer " + QByteArray(257, 'a'), std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BearerToken(c.header), c.token) << c.header.toStdString();
}

TEST(RemoteRequest, WebSocketOrigin) {
    struct Case {
        QString origin;
        QString host;
        bool allowed;
    } cases[] = {
        {QString(), QStringLiteral("127.0.0.1:8421"), true},
        {QStringLiteral("http://127.0.0.1:8421"), QStringLiteral("127.0.0.1:8421"), true},
        {QStringLiteral("http://192.168.1.5:8421"), QStringLiteral("192.168.1.5:8421"), true},
        {QStringLiteral("http://[::1]:8421"), QStringLiteral("[::1]:8421"), true},
        {QStringLiteral("http://127.0.0.1:8422"), QStringLiteral("127.0.0.1:8421"), false},
        {QStringLiteral("http://evil.example"), QStringLiteral("127.0.0.1:8421"), false},
        {QStringLiteral("null"), QStringLiteral("127.0.0.1:8421"), false},
        {QStringLiteral("file://"), QStringLiteral("127.0.0.1:8421"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OriginAllowed(c.origin, c.host), c.allowed) << c.origin.toStdString();
    EXPECT_TRUE(OriginAllowed(QStringLiteral("https://127.0.0.1:8421"), QStringLiteral("127.0.0.1:8421"), true));
    EXPECT_FALSE(OriginAllowed(QStringLiteral("http://127.0.0.1:8421"), QStringLiteral("127.0.0.1:8421"), true))
        << "with TLS the page of this server is an https one";
}

TEST(RemoteRequest, HostNamesThisMachine) {
    const QStringList own = {QStringLiteral("stage-pc"), QStringLiteral("stage-pc.local")};
    struct Case {
        QByteArray host;
        bool allowed;
    } cases[] = {
        {"127.0.0.1:8421", true},
        {"192.168.1.20", true},
        {"10.0.0.255:1", true},
        {"[::1]:8421", true},
        {"[2001:db8::7]", true},
        {"[fe80::1%eth0]", false},
        {"localhost:8421", true},
        {"LOCALHOST.:8421", true},
        {"stage-pc:8421", true},
        {"Stage-PC.local.", true},
        {" stage-pc ", true},
        {"attacker.example:8421", false},
        {"stage-pc.attacker.example", false},
        {"localhost.attacker.example", false},
        {"127.0.0.1.nip.io", false},
        {"2130706433", false},
        {"0x7f.1", false},
        {"127.1", false},
        {"256.0.0.1", false},
        {"1.2.3.4.5", false},
        {"127.0.0.1:84x", false},
        {"127.0.0.1:", false},
        {"[::1", false},
        {"[::1]x", false},
        {"[127.0.0.1]", false},
        {"::1", false},
        {"", false},
        {":8421", false},
        {"stage-pc@attacker.example", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HostAllowed(c.host, own), c.allowed) << c.host.toStdString();
}

TEST(RemoteRequest, CrossSiteRequests) {
    struct Case {
        QByteArray origin;
        QByteArray fetchSite;
        bool secure;
        bool crossSite;
    } cases[] = {
        {"", "", false, false},  // curl, scripts, button panels
        {"", "same-origin", false, false},
        {"", "none", false, false},  // typed into the address bar
        {"http://127.0.0.1:8421", "same-origin", false, false},
        {"http://127.0.0.1:8421", "", false, false},
        {"https://127.0.0.1:8421", "", true, false},
        {"http://127.0.0.1:8421", "", true, true},
        {"http://evil.example", "", false, true},
        {"http://evil.example", "cross-site", false, true},
        {"", "cross-site", false, true},  // a no-cors GET carries no Origin
        {"", "Same-Site", false, true},   // another port of the same host
        {"null", "", false, true},
        {"http://127.0.0.1:8422", "", false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CrossSite(c.origin, c.fetchSite, "127.0.0.1:8421", c.secure), c.crossSite)
            << c.origin.toStdString() << " / " << c.fetchSite.toStdString();
}
