// The OSC rules without a socket: the address table and its argument checks (every packet going through
// liblo's parser), the allow list, subscriptions and their lapse on an injected clock, the log's rate limit
// and the feedback messages.
#include <gtest/gtest.h>
#include <lo/lo.h>

#include "engine/command_texts.h"
#include "osc/address_table.h"
#include "osc/feedback.h"
#include "osc/lo_args.h"
#include "osc/packet_handler.h"
#include "osc_client.h"
#include "support/manual_clock.h"

using namespace osc;
using osc_test::Message;

namespace {

QByteArray Bundle(const char* path, const Message& m, lo_timetag when) {
    lo_bundle b = lo_bundle_new(when);
    lo_bundle_add_message(b, path, m.get());
    QByteArray out(qsizetype(lo_bundle_length(b)), Qt::Uninitialized);
    lo_bundle_serialise(b, out.data(), nullptr);
    lo_bundle_free(b);
    return out;
}

RemoteAction Act(RemoteActionKind kind, int stage = 0, int seconds = 0, QString text = {}) {
    RemoteAction a;
    a.kind = kind;
    a.stage = stage;
    a.seconds = seconds;
    a.text = std::move(text);
    return a;
}

RemoteAction CountTo(QTime at) {
    RemoteAction a = Act(RemoteActionKind::CountDownTo);
    a.at = at;
    return a;
}

RemoteAction Blackout(bool on) {
    RemoteAction a = Act(RemoteActionKind::Blackout);
    a.on = on;
    a.onGiven = true;
    return a;
}

struct Case {
    const char* name;
    QByteArray packet;
    Verdict verdict;
    std::optional<RemoteAction> action = std::nullopt;
    int replyPort = -1;  // >= 0: a subscription to this port
};

}  // namespace

TEST(OscAddressTable, EachPacketIsObeyedOnlyWithTheRightArguments) {
    using K = RemoteActionKind;
    const QByteArray longText(201, 'x');
    const QByteArray huge(kMaxPacketBytes, 'x');
    QByteArray cut = Message().Int(3).Bytes("/tickora/stage");
    cut.chop(4);
    const Case cases[] = {
        {"start", Message().Bytes("/tickora/start"), Verdict::Command, Act(K::Start)},
        {"pause", Message().Bytes("/tickora/pause"), Verdict::Command, Act(K::Pause)},
        {"stop", Message().Bytes("/tickora/stop"), Verdict::Command, Act(K::Stop)},
        {"reset", Message().Bytes("/tickora/reset"), Verdict::Command, Act(K::Reset)},
        {"mute", Message().Bytes("/tickora/mute"), Verdict::Command, Act(K::Mute)},
        {"announce", Message().Bytes("/tickora/announce"), Verdict::Command, Act(K::Announce)},
        {"next", Message().Bytes("/tickora/marquee/next"), Verdict::Command, Act(K::MarqueeNext)},
        {"previous", Message().Bytes("/tickora/marquee/previous"), Verdict::Command, Act(K::MarqueePrevious)},
        {"stage 3", Message().Int(3).Bytes("/tickora/stage"), Verdict::Command, Act(K::Stage, 3)},
        {"stage 9", Message().Int(9).Bytes("/tickora/stage"), Verdict::Command, Act(K::Stage, 9)},
        {"stage 0", Message().Int(0).Bytes("/tickora/stage"), Verdict::OutOfRange},
        {"stage 10", Message().Int(10).Bytes("/tickora/stage"), Verdict::OutOfRange},
        {"stage -1", Message().Int(-1).Bytes("/tickora/stage"), Verdict::OutOfRange},
        {"stage as float", Message().Float(3).Bytes("/tickora/stage"), Verdict::WrongArguments},
        {"stage without number", Message().Bytes("/tickora/stage"), Verdict::WrongArguments},
        {"stage with two", Message().Int(3).Int(4).Bytes("/tickora/stage"), Verdict::WrongArguments},
        {"adjust back", Message().Int(-30).Bytes("/tickora/adjust"), Verdict::Command, Act(K::Adjust, 0, -30)},
        {"adjust on", Message().Int(60).Bytes("/tickora/adjust"), Verdict::Command, Act(K::Adjust, 0, 60)},
        {"adjust zero", Message().Int(0).Bytes("/tickora/adjust"), Verdict::OutOfRange},
        {"adjust too far", Message().Int(6 * 3600 + 1).Bytes("/tickora/adjust"), Verdict::OutOfRange},
        {"adjust as text", Message().Text("30").Bytes("/tickora/adjust"), Verdict::WrongArguments},
        {"message", Message().Text("下一位：张三").Bytes("/tickora/message"), Verdict::Command,
         Act(K::Message, 0, 0, QStringLiteral("下一位：张三"))},
        {"message on one line", Message().Text(" a\nb\t").Bytes("/tickora/message"), Verdict::Command,
         Act(K::Message, 0, 0, QStringLiteral("a b"))},
        {"message empty", Message().Text("").Bytes("/tickora/message"), Verdict::OutOfRange},
        {"message too long", Message().Text(longText.constData()).Bytes("/tickora/message"), Verdict::OutOfRange},
        {"message as number", Message().Int(3).Bytes("/tickora/message"), Verdict::WrongArguments},
        {"start with a press value", Message().Float(1).Bytes("/tickora/start"), Verdict::WrongArguments},
        {"count to", Message().Text("16:30").Bytes("/tickora/countdown-to"), Verdict::Command, CountTo(QTime(16, 30))},
        {"count to with seconds", Message().Text("9:05:30").Bytes("/tickora/countdown-to"), Verdict::Command,
         CountTo(QTime(9, 5, 30))},
        {"count to no time", Message().Text("24:00").Bytes("/tickora/countdown-to"), Verdict::OutOfRange},
        {"count to text", Message().Text("soon").Bytes("/tickora/countdown-to"), Verdict::OutOfRange},
        {"count to a number", Message().Int(1630).Bytes("/tickora/countdown-to"), Verdict::WrongArguments},
        {"count to nothing", Message().Bytes("/tickora/countdown-to"), Verdict::WrongArguments},
        {"flash", Message().Bytes("/tickora/flash"), Verdict::Command, Act(K::Flash)},
        {"flash with a press value", Message().Int(1).Bytes("/tickora/flash"), Verdict::WrongArguments},
        {"blackout on", Message().Int(1).Bytes("/tickora/blackout"), Verdict::Command, Blackout(true)},
        {"blackout any non-zero", Message().Int(-7).Bytes("/tickora/blackout"), Verdict::Command, Blackout(true)},
        {"blackout off", Message().Int(0).Bytes("/tickora/blackout"), Verdict::Command, Blackout(false)},
        {"blackout as float", Message().Float(1).Bytes("/tickora/blackout"), Verdict::WrongArguments},
        {"blackout as text", Message().Text("on").Bytes("/tickora/blackout"), Verdict::WrongArguments},
        {"blackout without state", Message().Bytes("/tickora/blackout"), Verdict::WrongArguments},
        {"subscribe", Message().Bytes("/tickora/subscribe"), Verdict::Command, std::nullopt, 0},
        {"subscribe to a port", Message().Int(9000).Bytes("/tickora/subscribe"), Verdict::Command, std::nullopt, 9000},
        {"subscribe to port 0", Message().Int(0).Bytes("/tickora/subscribe"), Verdict::OutOfRange},
        {"subscribe beyond ports", Message().Int(70000).Bytes("/tickora/subscribe"), Verdict::OutOfRange},
        {"subscribe to text", Message().Text("9000").Bytes("/tickora/subscribe"), Verdict::WrongArguments},
        {"other case", Message().Bytes("/tickora/Start"), Verdict::UnknownAddress},
        {"pattern", Message().Bytes("/tickora/*"), Verdict::UnknownAddress},
        {"trailing slash", Message().Bytes("/tickora/start/"), Verdict::UnknownAddress},
        {"root", Message().Bytes("/tickora"), Verdict::UnknownAddress},
        {"empty", QByteArray(), Verdict::Malformed},
        {"not OSC", QByteArray("GET / HTTP/1.1\r\n\r\n"), Verdict::Malformed},
        {"cut short", cut, Verdict::Malformed},
        {"bundle now", Bundle("/tickora/start", Message(), LO_TT_IMMEDIATE), Verdict::Bundle},
        {"bundle later", Bundle("/tickora/start", Message(), lo_timetag{4000000000u, 0}), Verdict::Bundle},
        {"oversized", Message().Text(huge.constData()).Bytes("/tickora/message"), Verdict::Oversized},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded d = Decode(c.packet);
        EXPECT_EQ(d.verdict, c.verdict);
        EXPECT_EQ(d.action, c.action);
        EXPECT_EQ(d.subscribe, c.replyPort >= 0);
        if (c.replyPort >= 0) {
            EXPECT_EQ(d.replyPort, c.replyPort);
        }
        EXPECT_EQ(Describe(d).isEmpty(), d.verdict == Verdict::Command);
    }
}

TEST(OscAddressTable, EveryRowIsUniqueAndEveryActionRowReachesAnAction) {
    QSet<QString> seen;
    for (const Route& r : Routes()) {
        const QString key = QString::fromLatin1(r.address) + u',' + QString::fromLatin1(r.types);
        EXPECT_FALSE(seen.contains(key)) << key.toStdString();
        seen << key;
        // A row whose name or fields the HTTP API does not know would never act: each row with a valid value.
        Message m;
        const QByteArray action(r.action);
        for (const char* t = r.types; *t; ++t) {
            if (*t == 'i')
                m.Int(action.startsWith("stage") ? 2 : 5);
            else
                m.Text(action == "countdown-to" ? "16:30" : "text");
        }
        const Decoded d = Decode(m.Bytes(r.address));
        EXPECT_EQ(d.verdict, Verdict::Command) << key.toStdString();
        EXPECT_EQ(d.action.has_value(), r.action != nullptr) << key.toStdString();
    }
}

TEST(OscAddressTable, TheLogNamesWhatWasExpected) {
    EXPECT_EQ(Describe(Decode(Message().Float(3).Bytes("/tickora/stage"))),
              QStringLiteral("/tickora/stage 的参数类型应为 i，收到 f"));
    EXPECT_EQ(Describe(Decode(Message().Text("x").Bytes("/tickora/subscribe"))),
              QStringLiteral("/tickora/subscribe 的参数类型应为 无参数 或 i，收到 s"));
    // A hostile address reaches the log printable and bounded.
    const QString unknown = Describe(Decode(Message().Bytes(("/x\x01\x7f" + QByteArray(200, 'y')).constData())));
    EXPECT_TRUE(unknown.startsWith(u"未知地址 /x??")) << unknown.toStdString();
    EXPECT_LT(unknown.size(), 100);
}

TEST(OscAllowList, LoopbackAlwaysAndBeyondItOnlyWhatIsListed) {
    struct Row {
        const char* list;
        const char* sender;
        bool allowed;
    };
    const Row rows[] = {
        {"", "127.0.0.1", true},
        {"", "127.3.2.1", true},
        {"", "::1", true},
        {"", "::ffff:127.0.0.1", true},
        {"", "192.168.1.20", false},
        {"", "fd00::1", false},
        {" 192.168.1.20 , 10.0.0.0/8,", "192.168.1.20", true},
        {"192.168.1.20, 10.0.0.0/8", "192.168.1.21", false},
        {"192.168.1.20, 10.0.0.0/8", "10.200.3.4", true},
        {"192.168.1.20, 10.0.0.0/8", "::ffff:10.1.1.1", true},
        {"192.168.1.20, 10.0.0.0/8", "11.0.0.1", false},
        {"192.168.1.0/24", "192.168.1.255", true},
        {"192.168.1.0/24", "192.168.2.1", false},
        {"fd00::/64", "fd00::1", true},
        {"fd00::/64", "fd00:0:0:1::1", false},
        {"fd00::7", "fd00::7", true},
        {"::ffff:192.168.5.5", "192.168.5.5", true},
        {"0.0.0.0/0", "203.0.113.9", true},
        {"0.0.0.0/0", "2001:db8::1", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.list) + " / " + r.sender);
        const auto list = AllowList::Parse(QString::fromLatin1(r.list));
        ASSERT_TRUE(list.has_value());
        EXPECT_EQ(list->Allows(QHostAddress(QString::fromLatin1(r.sender))), r.allowed);
    }
}

TEST(OscAllowList, AnEntryThatIsNoAddressSpoilsTheList) {
    for (const char* bad :
         {"192.168.1.300", "10.0.0.0/33", "fd00::/129", "stage-pc.local", "10.0.0.0/", "/8", "192.168.1.20 10.0.0.1"}) {
        SCOPED_TRACE(bad);
        QString entry;
        EXPECT_FALSE(AllowList::Parse(QStringLiteral("127.0.0.1, %1").arg(QLatin1String(bad)), &entry));
        EXPECT_EQ(entry, QLatin1String(bad));
    }
}

TEST(OscSubscribers, ANewSubscriberHearsAtOnceThenOnceASecondUntilItLapses) {
    ManualClock clock;
    Subscribers subs(clock);
    EXPECT_FALSE(subs.NextDueInMs());
    const Endpoint desk{QHostAddress(QStringLiteral("192.168.1.20")), 9000};
    subs.Subscribe(desk);
    EXPECT_EQ(subs.NextDueInMs(), 0);
    EXPECT_EQ(subs.Due(), std::vector<Endpoint>{desk});
    EXPECT_TRUE(subs.Due().empty()) << "just sent";
    EXPECT_EQ(subs.NextDueInMs(), Subscribers::kRefreshMs);
    clock.advance(400);
    EXPECT_EQ(subs.Everyone(), std::vector<Endpoint>{desk}) << "a change goes out at once";
    clock.advance(999);
    EXPECT_TRUE(subs.Due().empty()) << "the change counts as the refresh";
    EXPECT_EQ(subs.NextDueInMs(), 1);
    clock.advance(1);
    EXPECT_EQ(subs.Due(), std::vector<Endpoint>{desk});

    // Alive 60 s after its last renewal, no longer; a renewal is no new subscription (no extra send).
    clock.advance(30'000);
    subs.Subscribe(desk);
    EXPECT_TRUE(subs.Due().size() == 1) << "30 s without a refresh";
    clock.advance(Subscribers::kLapseMs - 1);
    EXPECT_EQ(subs.size(), 1);
    clock.advance(1);
    EXPECT_EQ(subs.size(), 0);
    EXPECT_TRUE(subs.Everyone().empty());
    EXPECT_FALSE(subs.NextDueInMs());
}

TEST(OscSubscribers, BeyondThirtyTwoTheOneRenewedLongestAgoGoes) {
    ManualClock clock;
    Subscribers subs(clock);
    auto at = [](int i) { return Endpoint{QHostAddress(QStringLiteral("10.0.0.%1").arg(i)), 9000}; };
    for (int i = 1; i <= Subscribers::kMax; ++i) {
        subs.Subscribe(at(i));
        clock.advance(10);
    }
    subs.Subscribe(at(1));  // renewed: now the newest
    clock.advance(10);
    subs.Subscribe(at(100));
    const std::vector<Endpoint> all = subs.Everyone();
    ASSERT_EQ(int(all.size()), Subscribers::kMax);
    auto has = [&](const Endpoint& e) { return std::find(all.begin(), all.end(), e) != all.end(); };
    EXPECT_TRUE(has(at(1)));
    EXPECT_FALSE(has(at(2))) << "the oldest renewal goes first";
    EXPECT_TRUE(has(at(100)));
    // The same address on another port is another subscriber.
    subs.Subscribe(Endpoint{at(100).address, 9001});
    EXPECT_FALSE(std::ranges::count(subs.Everyone(), at(3)));
}

TEST(OscLogThrottle, OneLineAMinuteForEachKindWithTheCountHeldBack) {
    ManualClock clock;
    LogThrottle throttle(clock);
    using K = LogThrottle::Kind;
    EXPECT_EQ(throttle.Pass(K::BadPacket, QStringLiteral("a")), u"a");
    EXPECT_TRUE(throttle.Pass(K::BadPacket, QStringLiteral("b")).isEmpty());
    EXPECT_EQ(throttle.Pass(K::RefusedSender, QStringLiteral("c")), u"c") << "kinds are counted apart";
    clock.advance(LogThrottle::kIntervalMs - 1);
    EXPECT_TRUE(throttle.Pass(K::BadPacket, QStringLiteral("d")).isEmpty());
    clock.advance(1);
    EXPECT_EQ(throttle.Pass(K::BadPacket, QStringLiteral("e")), u"e（此前一分钟内另有 2 次）");
    clock.advance(LogThrottle::kIntervalMs);
    EXPECT_EQ(throttle.Pass(K::BadPacket, QStringLiteral("f")), u"f");
}

TEST(OscPacketHandler, RefusedSendersAreCountedUnreadAndLoggedOnceAMinute) {
    ManualClock clock;
    PacketHandler handler(*AllowList::Parse(QStringLiteral("192.168.1.0/24")), clock);
    const QHostAddress stranger(QStringLiteral("192.168.2.9"));
    const QByteArray start = Message().Bytes("/tickora/start");
    QStringList lines;
    for (int i = 0; i < 100; ++i) {
        const auto out = handler.Handle(start, stranger, 5000);
        EXPECT_FALSE(out.action);
        if (!out.log.isEmpty())
            lines << out.log;
    }
    EXPECT_EQ(handler.refused(), 100u);
    EXPECT_EQ(lines, QStringList{QStringLiteral("OSC 已拒绝：192.168.2.9 不在允许的来源中")});
    EXPECT_TRUE(handler.Handle(Message().Bytes("/tickora/subscribe"), stranger, 5000).log.isEmpty());
    EXPECT_EQ(handler.subscribers().size(), 0) << "nobody outside the list is answered";

    const QHostAddress desk(QStringLiteral("::ffff:192.168.1.7"));
    const auto obeyed = handler.Handle(start, desk, 5000);
    EXPECT_EQ(obeyed.action, Act(RemoteActionKind::Start));
    const auto sub = handler.Handle(Message().Bytes("/tickora/subscribe"), desk, 5001);
    ASSERT_TRUE(sub.subscribed);
    EXPECT_EQ(*sub.subscribed, (Endpoint{QHostAddress(QStringLiteral("192.168.1.7")), 5001}))
        << "answered at its own port, as plain IPv4";
    const auto bad = handler.Handle(Message().Int(12).Bytes("/tickora/stage"), desk, 5000);
    EXPECT_EQ(bad.log, QStringLiteral("OSC 已忽略：/tickora/stage 的参数超出范围（192.168.1.7）"));
    EXPECT_EQ(handler.ignored(), 1u);
}

TEST(OscFeedback, TheFaceAsFiveMessages) {
    RemoteSnapshot s;
    s.timeText = QStringLiteral("04 59");
    s.remaining = -3;
    s.phase = u'7';
    s.state = QStringLiteral("running");
    s.stage = 2;
    s.stageName = QStringLiteral("自由辩论");
    const std::vector<QByteArray> datagrams = Datagrams(FeedbackOf(s));
    QStringList got;
    for (const QByteArray& d : datagrams) {
        QByteArray bytes = d;
        lo_message m = lo_message_deserialise(bytes.data(), size_t(bytes.size()), nullptr);
        ASSERT_NE(m, nullptr);
        QString line = QString::fromLatin1(lo_get_path(bytes.data(), bytes.size())) + u' ' +
                       QString::fromLatin1(lo_message_get_types(m));
        lo_arg** argv = lo_message_get_argv(m);
        for (int i = 0; i < lo_message_get_argc(m); ++i)
            line += u' ' + (lo_message_get_types(m)[i] == 'i' ? QString::number(osc::IntArg(argv[i]))
                                                              : QString::fromUtf8(osc::StringArg(argv[i])));
        lo_message_free(m);
        got << line;
    }
    EXPECT_EQ(got, (QStringList{QStringLiteral("/tickora/time s 04 59"), QStringLiteral("/tickora/remaining i -3"),
                                QStringLiteral("/tickora/phase s 7"), QStringLiteral("/tickora/state s running"),
                                QStringLiteral("/tickora/stage is 2 自由辩论")}));

    s.remaining.reset();
    EXPECT_EQ(Datagrams(FeedbackOf(s)).size(), 4u) << "a clock has no time left";
}

TEST(OscFeedback, StateWords) {
    RemoteSnapshot s;
    s.state = QStringLiteral("paused");
    EXPECT_EQ(FeedbackOf(s).state, u"paused");
    s.state = QStringLiteral("stopped");
    s.startCaption = command_text::Shown(command_text::kStart);
    EXPECT_EQ(FeedbackOf(s).state, u"ready");
    s.startCaption = command_text::Shown(command_text::kClear);
    EXPECT_EQ(FeedbackOf(s).state, u"stopped") << "a count ended, the face not yet cleared";
}
