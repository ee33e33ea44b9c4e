// Counting down to a time of day, with the wall clock injected: the end as an instant (today, tomorrow,
// daylight-saving days), and runs that keep to the wall while the clock is set.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "engine/wall_time.h"
#include "engine_fixture.h"

namespace {

using State = TimerEngine::State;

const QTimeZone& Berlin() {
    static const QTimeZone zone("Europe/Berlin");
    return zone;
}
// An instant given in UTC, read on a Berlin wall (unambiguous on the day the clocks go back).
QDateTime BerlinAtUtc(QDate date, QTime utc) {
    return QDateTime(date, utc, Qt::UTC).toTimeZone(Berlin());
}

struct ResolveCase {
    const char* name;
    QDateTime now;  // on a Berlin wall
    QTime at;
    CountToRefusal refusal;
    qint64 seconds;  // to the end, when accepted
    QTime endWall;   // what the wall shows at the end
};
class ResolveTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveTest, TheEndIsTheNextTimeTheWallShowsIt) {
    const ResolveCase c = GetParam();
    ASSERT_TRUE(Berlin().isValid());
    const CountToEnd r = ResolveCountToEnd(c.now, c.at);
    EXPECT_EQ(r.refusal, c.refusal);
    if (c.refusal != CountToRefusal::None)
        return;
    EXPECT_EQ(c.now.msecsTo(r.end), c.seconds * 1000) << r.end.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(r.end.time(), c.endWall);
}
const QDate kMarch15(2024, 3, 15);
const QDate kSpring(2024, 3, 31);   // Berlin: 02:00 CET becomes 03:00 CEST
const QDate kAutumn(2024, 10, 27);  // Berlin: 03:00 CEST becomes 02:00 CET
const QDate kAutumnEve(2024, 10, 26);
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveTest,
    ::testing::Values(
        ResolveCase{"Today", BerlinAtUtc(kMarch15, QTime(8, 0)), QTime(16, 30), CountToRefusal::None, 27000,
                    QTime(16, 30)},
        ResolveCase{"WithSeconds", BerlinAtUtc(kMarch15, QTime(8, 0)), QTime(9, 0, 15), CountToRefusal::None, 15,
                    QTime(9, 0, 15)},
        ResolveCase{"JustPast", BerlinAtUtc(kMarch15, QTime(15, 45)), QTime(16, 30), CountToRefusal::Past, 0, QTime()},
        ResolveCase{"Now", BerlinAtUtc(kMarch15, QTime(15, 30)), QTime(16, 30), CountToRefusal::Past, 0, QTime()},
        ResolveCase{"PassedThisMorning", BerlinAtUtc(kMarch15, QTime(10, 0)), QTime(0, 30), CountToRefusal::Past, 0,
                    QTime()},
        ResolveCase{"AfterMidnight", BerlinAtUtc(kMarch15, QTime(22, 50)), QTime(0, 10), CountToRefusal::None, 1200,
                    QTime(0, 10)},
        ResolveCase{"TomorrowMorning", BerlinAtUtc(kMarch15, QTime(12, 0)), QTime(0, 30), CountToRefusal::None, 41400,
                    QTime(0, 30)},
        ResolveCase{"Invalid", BerlinAtUtc(kMarch15, QTime(8, 0)), QTime(), CountToRefusal::Invalid, 0, QTime()},
        // 01:30 CET: an hour of the two on the wall is skipped.
        ResolveCase{"AcrossSpringForward", BerlinAtUtc(kSpring, QTime(0, 30)), QTime(3, 30), CountToRefusal::None, 3600,
                    QTime(3, 30)},
        // 02:30 never shows that night: the count ends when the wall jumps over it.
        ResolveCase{"IntoTheSkippedHour", BerlinAtUtc(kSpring, QTime(0, 30)), QTime(2, 30), CountToRefusal::None, 1800,
                    QTime(3, 0)},
        // 01:30 CEST: 02:30 shows first in summer time, an hour later again in winter time.
        ResolveCase{"FirstOfTheRepeatedHour", BerlinAtUtc(kAutumnEve, QTime(23, 30)), QTime(2, 30),
                    CountToRefusal::None, 3600, QTime(2, 30)},
        // 02:45 CEST: the first 02:30 has gone, the second is 45 minutes away.
        ResolveCase{"SecondOfTheRepeatedHour", BerlinAtUtc(kAutumn, QTime(0, 45)), QTime(2, 30), CountToRefusal::None,
                    2700, QTime(2, 30)},
        // 02:45 CET: both have gone.
        ResolveCase{"BothOfTheRepeatedHourPast", BerlinAtUtc(kAutumn, QTime(1, 45)), QTime(2, 30), CountToRefusal::Past,
                    0, QTime()},
        ResolveCase{"AcrossFallBack", BerlinAtUtc(kAutumnEve, QTime(23, 30)), QTime(3, 30), CountToRefusal::None, 10800,
                    QTime(3, 30)},
        // 00:00:30 CEST on the 25-hour day: 23:59 is 24 h 58 min 30 s away.
        ResolveCase{"LongDayTooFar", BerlinAtUtc(kAutumnEve, QTime(22, 0, 30)), QTime(23, 59), CountToRefusal::TooFar,
                    0, QTime()}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(WallTime, NearestInstantAndTheLogText) {
    const QDateTime morning = BerlinAtUtc(kMarch15, QTime(8, 0));  // 09:00
    EXPECT_EQ(NearestInstantShowing(QTime(14, 0), morning), BerlinAtUtc(kMarch15, QTime(13, 0)));
    EXPECT_EQ(NearestInstantShowing(QTime(20, 0), BerlinAtUtc(kMarch15, QTime(23, 30))),  // 00:30 on the 16th
              BerlinAtUtc(kMarch15, QTime(19, 0)));
    EXPECT_EQ(TimeOfDayText(QTime(16, 30)), "16:30");
    EXPECT_EQ(TimeOfDayText(QTime(9, 5, 15)), "09:05:15");
}

TEST(WallTime, ATimeOfDayAsTypedOrNothing) {
    EXPECT_EQ(ParseTimeOfDay(QStringLiteral("9:05")), QTime(9, 5));
    EXPECT_EQ(ParseTimeOfDay(QStringLiteral(" 14:00 ")), QTime(14, 0));
    EXPECT_EQ(ParseTimeOfDay(QStringLiteral("14:00:30")), QTime(14, 0, 30));
    for (const char* bad : {"", "25:00", "14", "abc", "14:60"})
        EXPECT_EQ(ParseTimeOfDay(QString::fromLatin1(bad)), std::nullopt) << bad;
}

// Standard time 5:00, alarm 1 at 2:00, alarm 2 at 60:00 (after any end below an hour), final seconds 10.
QByteArray Programme(int mode = 1, int overtimeAction = 0) {
    return QStringLiteral(
               "[SYSTEM]\njsMode=%1\nOverTimeMode=%2\nLog=1\n[TIME1]\nTime_M_ST=5\nT1=1\nTime_M_A1=2\nT2=1\n"
               "Time_M_A2=60\nT6=1\nTime_S_djs=10\n[TIME2]\nName=B\nTime_M_ST=7\n")
        .arg(mode)
        .arg(overtimeAction)
        .toUtf8();
}

class CountToTest : public EngineTest {
  protected:
    QString PhaseSounds() const {
        QString codes;
        for (const QString& c : Calls({QStringLiteral("phase sound ")}))
            codes += c.back();
        return codes;
    }
    // Ticks until the display shows `text` (the separator blank counts as ':'); the wall at that moment.
    QDateTime WallWhenShown(const QString& text, int maxSeconds) {
        for (int i = 0; i < 2 * maxSeconds; ++i) {
            Tick();
            if (QString(host.time()).replace(u' ', u':') == text)
                return clock.now();
        }
        return {};
    }
    // The wall reached 00:00 in the half second from `end` on, as a 500 ms tick can show it.
    static void ExpectZeroAt(const QDateTime& shown, const QDateTime& end) {
        ASSERT_TRUE(shown.isValid()) << "00:00 never shown";
        EXPECT_GE(shown.toMSecsSinceEpoch(), end.toMSecsSinceEpoch())
            << shown.toString(Qt::ISODateWithMs).toStdString();
        EXPECT_LT(shown.toMSecsSinceEpoch(), end.toMSecsSinceEpoch() + 500)
            << shown.toString(Qt::ISODateWithMs).toStdString();
    }
};

TEST_F(CountToTest, FromReadyItStartsAndReachesZeroWhenTheWallShowsTheEnd) {
    clock.setWall(QDateTime(kMarch15, QTime(9, 0, 0, 300)));
    Load(Programme());
    QString refusal = QStringLiteral("untouched");
    ASSERT_TRUE(engine->CountDownTo(QTime(9, 47), &refusal));
    EXPECT_EQ(refusal, "untouched");
    EXPECT_EQ(host.time(), "47:00");
    EXPECT_EQ(engine->EndsAt(), QTime(9, 47));
    EXPECT_EQ(engine->state(), State::Running);
    EXPECT_EQ(host.logs.mid(host.logs.size() - 2), QStringList({"倒计时到 09:47", "开始计时,标准时间：47:00"}));
    EXPECT_EQ(WallWhenShown(QStringLiteral("46:59"), 2), QDateTime(kMarch15, QTime(9, 0, 1, 300)));
    ExpectZeroAt(WallWhenShown(QStringLiteral("00:00"), 47 * 60), QDateTime(kMarch15, QTime(9, 47)));
    // Alarm 1 two minutes in, the final seconds, time-up; alarm 2 at 60:00 lies after the end.
    EXPECT_EQ(host.phases, "0167");
    EXPECT_EQ(PhaseSounds(), "0167");
    EXPECT_EQ(host.sounds.count(u'6'), 9);  // 00:09 .. 00:01
    Seconds(2);
    EXPECT_EQ(host.time(), "00:02");  // overtime counted up
    EXPECT_EQ(engine->EndsAt(), QTime(9, 47));
}

struct JumpCase {
    const char* name;
    qint64 shiftSeconds;
    const char* shown;   // after the next tick
    const char* phases;  // shown so far
};
class JumpTest : public CountToTest, public ::testing::WithParamInterface<JumpCase> {};

// The clock is set while the count runs: the time left follows the wall at the next tick, and the count still
// reaches 00:00 when the wall shows the end.
TEST_P(JumpTest, TheTimeLeftFollowsTheWall) {
    const JumpCase c = GetParam();
    clock.setWall(QDateTime(kMarch15, QTime(16, 0)));
    Load(Programme());
    ASSERT_TRUE(engine->CountDownTo(QTime(16, 30)));
    Seconds(300);
    ASSERT_EQ(host.time(), "25:00");
    clock.shiftWall(c.shiftSeconds * 1000);
    Tick();
    EXPECT_EQ(QString(host.time()).replace(u' ', u':'), c.shown);
    EXPECT_EQ(host.phases, c.phases);
    EXPECT_EQ(engine->state(), State::Running);
    if (c.shiftSeconds < 25 * 60)
        ExpectZeroAt(WallWhenShown(QStringLiteral("00:00"), 3 * 60 * 60), QDateTime(kMarch15, QTime(16, 30)));
    EXPECT_EQ(PhaseSounds().count(u'7'), 1);
    EXPECT_EQ(host.phases.back(), u'7');
}
INSTANTIATE_TEST_SUITE_P(Cases, JumpTest,
                         ::testing::Values(JumpCase{"ForwardAnHourPastTheEnd", 3600, "35:00", "017"},
                                           JumpCase{"BackAnHourBeforeAlarm1", -3600, "85:00", "010"},
                                           JumpCase{"Forward90Seconds", 90, "23:30", "01"},
                                           JumpCase{"Back90Seconds", -90, "26:30", "01"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CountToTest, OrdinaryStagesKeepCountingMonotonicTime) {
    Load(Programme());
    engine->Action_startExecute();
    Seconds(10);
    clock.shiftWall(3600 * 1000);
    Seconds(10);
    EXPECT_EQ(host.time(), "04:40");
    EXPECT_EQ(engine->EndsAt(), std::nullopt);
}

struct DstCase {
    const char* name;
    QDateTime start;  // on a Berlin wall
    QTime at;
    const char* first;  // the standard time of the run
    QDateTime end;
};
class DstTest : public CountToTest, public ::testing::WithParamInterface<DstCase> {};

// Across a daylight-saving change the count runs the real time between the two wall readings.
TEST_P(DstTest, TheCountRunsTheRealTimeToTheWallReading) {
    const DstCase c = GetParam();
    clock.setWall(c.start);
    Load(Programme());
    ASSERT_TRUE(engine->CountDownTo(c.at));
    EXPECT_EQ(host.time(), c.first);
    EXPECT_EQ(engine->EndsAt(), c.end.time());
    ExpectZeroAt(WallWhenShown(QStringLiteral("00:00"), 4 * 60 * 60), c.end);
    EXPECT_EQ(clock.now().time().hour(), c.end.time().hour());  // the wall, in its zone, shows the end
}
INSTANTIATE_TEST_SUITE_P(Cases, DstTest,
                         ::testing::Values(DstCase{"SpringForward", BerlinAtUtc(kSpring, QTime(0, 30)), QTime(3, 30),
                                                   "60:00", BerlinAtUtc(kSpring, QTime(1, 30))},
                                           DstCase{"FallBack", BerlinAtUtc(kAutumnEve, QTime(23, 30)), QTime(3, 30),
                                                   "180:00", BerlinAtUtc(kAutumn, QTime(2, 30))},
                                           DstCase{"IntoTheSkippedHour", BerlinAtUtc(kSpring, QTime(0, 30)),
                                                   QTime(2, 30), "30:00", BerlinAtUtc(kSpring, QTime(1, 0))}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CountToTest, AnEndAfterMidnightIsTomorrows) {
    clock.setWall(QDateTime(kMarch15, QTime(23, 50)));
    Load(Programme());
    ASSERT_TRUE(engine->CountDownTo(QTime(0, 10)));
    EXPECT_EQ(host.time(), "20:00");
    ExpectZeroAt(WallWhenShown(QStringLiteral("00:00"), 21 * 60), QDateTime(kMarch15.addDays(1), QTime(0, 10)));
}

struct StateCase {
    const char* name;
    const char* before;  // "ready", "running", "paused" or "stopped"
    const char* phases;  // shown, from Start on
    const char* sounds;  // phase sounds asked for, from Start on
    const char* lastLog;
};
class StateTest : public CountToTest, public ::testing::WithParamInterface<StateCase> {};

// Whatever the state, the run counts toward the end at once, as a stage of that length begun now.
TEST_P(StateTest, TheRunCountsTowardTheEndAtOnce) {
    const StateCase c = GetParam();
    Load(Programme());
    const QString before = QString::fromLatin1(c.before);
    if (before != "ready") {
        engine->Action_startExecute();
        Seconds(150);  // alarm 1 at 2:00
    }
    if (before == "paused")
        engine->Action_pauseExecute();
    if (before == "stopped")
        engine->Action_stopExecute();
    const QDateTime at = clock.now().addSecs(10 * 60);
    ASSERT_TRUE(engine->CountDownTo(at.time()));
    EXPECT_EQ(engine->state(), State::Running);
    EXPECT_TRUE(engine->TickEnabled());
    EXPECT_EQ(host.time(), "10:00");
    EXPECT_EQ(host.logs.last(), QString::fromUtf8(c.lastLog));
    Seconds(1);
    EXPECT_EQ(host.time(), "09:59");
    Seconds(119);  // the alarm sounds again two minutes into the new run
    EXPECT_EQ(host.phases, c.phases);
    EXPECT_EQ(PhaseSounds(), c.sounds);
}
INSTANTIATE_TEST_SUITE_P(Cases, StateTest,
                         ::testing::Values(StateCase{"Ready", "ready", "01", "01", "开始计时,标准时间：10:00"},
                                           // Back to the standard look without the start sound.
                                           StateCase{"Running", "running", "0101", "011", "倒计时到 09:12:30"},
                                           StateCase{"Paused", "paused", "0101", "011", "倒计时到 09:12:30"},
                                           // Stopped: cleared, then started with its sound.
                                           StateCase{"Stopped", "stopped", "0101", "0101", "开始计时,标准时间：10:00"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CountToTest, PausedTheDisplayStandsButTheEndStaysOnTheWall) {
    Load(Programme());
    ASSERT_TRUE(engine->CountDownTo(QTime(9, 10)));
    Seconds(60);
    engine->Action_pauseExecute();
    clock.advance(120 * 1000);
    EXPECT_EQ(host.time(), "09:00");
    engine->Action_pauseExecute();
    EXPECT_EQ(host.time(), "07:00");
    EXPECT_EQ(host.sounds, "89");  // pause and continue
}

TEST_F(CountToTest, InCountUpModeTheRunCountsDownAndTheModeComesBack) {
    Load(Programme(0));
    ASSERT_TRUE(engine->CountDownTo(QTime(9, 10)));
    Seconds(3);
    EXPECT_EQ(host.time(), "09:57");
    engine->Action_stopExecute();
    EXPECT_EQ(host.time(), "00:03");  // time used
    EXPECT_EQ(host.logs.last(), "实际用时:00:03");
    EXPECT_EQ(s().TimerMode, TimerMode::CountUp);
    engine->Action_startExecute();  // Clear
    EXPECT_EQ(host.time(), "00:00");
}

TEST_F(CountToTest, TimeGivenMovesTheEnd) {
    Load(Programme());
    ASSERT_TRUE(engine->CountDownTo(QTime(9, 10)));
    Seconds(60);
    ASSERT_TRUE(engine->AdjustTime(120));
    EXPECT_EQ(host.time(), "11:00");
    EXPECT_EQ(engine->EndsAt(), QTime(9, 12));
    Seconds(10);
    EXPECT_EQ(host.time(), "10:50");
    ExpectZeroAt(WallWhenShown(QStringLiteral("00:00"), 11 * 60), QDateTime(kMarch15, QTime(9, 12)));
}

// A late tick's seconds are each counted with their checks, as the plain count does.
TEST_F(CountToTest, ALateTickCountsEverySecondItOwes) {
    Load(Programme());
    ASSERT_TRUE(engine->CountDownTo(QTime(9, 0, 20)));
    Seconds(12);
    ASSERT_EQ(host.time(), "00:08");
    clock.advance(3000);
    engine->tick().onTimeout();
    EXPECT_EQ(host.shownSeconds().mid(host.shownSeconds().size() - 3), QStringList({"00:07", "00:06", "00:05"}));
    EXPECT_EQ(host.sounds.count(u'6'), 5);  // 00:09 .. 00:05
}

enum class Ending { Stop, Reset, OtherStage, OvertimeReset, OvertimeNextStage };
struct EndCase {
    const char* name;
    Ending ending;
    int stage;     // the stage current afterwards
    int standard;  // its standard time in seconds
};
class EndTest : public CountToTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndTest, TheRunEndsAndTheStagesOwnTimeComesBack) {
    const EndCase c = GetParam();
    const int action = c.ending == Ending::OvertimeReset ? 2 : c.ending == Ending::OvertimeNextStage ? 3 : 0;
    Load(Programme(1, action));
    ASSERT_TRUE(engine->CountDownTo(QTime(9, 0, 30)));
    Seconds(5);
    switch (c.ending) {
        case Ending::Stop:
            engine->Action_stopExecute();
            break;
        case Ending::Reset:
            engine->N_resetClick();
            break;
        case Ending::OtherStage:
            engine->Action_pauseExecute();
            engine->SelectStage(2);
            break;
        case Ending::OvertimeReset:
        case Ending::OvertimeNextStage:
            Seconds(26);
            break;
    }
    EXPECT_EQ(engine->EndsAt(), std::nullopt);
    EXPECT_EQ(engine->stages().CurrentStage(), c.stage);
    EXPECT_EQ(s().StandardMinutes * 60 + s().StandardSeconds, c.standard);
    // From here on the wall is not followed: a clock set an hour forward costs no hour.
    const int left = engine->RemainingSeconds().value_or(0);
    clock.shiftWall(3600 * 1000);
    Seconds(2);
    EXPECT_LE(left - engine->RemainingSeconds().value_or(0), 2);
}
INSTANTIATE_TEST_SUITE_P(Cases, EndTest,
                         ::testing::Values(EndCase{"Stop", Ending::Stop, 1, 300},
                                           EndCase{"Reset", Ending::Reset, 1, 300},
                                           EndCase{"OtherStage", Ending::OtherStage, 2, 420},
                                           EndCase{"OvertimeReset", Ending::OvertimeReset, 1, 300},
                                           EndCase{"OvertimeNextStage", Ending::OvertimeNextStage, 2, 420}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CountToTest, OvertimeActionStopEndsTheRunAtZero) {
    Load(Programme(1, 1));
    ASSERT_TRUE(engine->CountDownTo(QTime(9, 0, 30)));
    Seconds(30);
    EXPECT_EQ(engine->state(), State::Stopped);
    EXPECT_EQ(host.time(), "00:00");
    EXPECT_EQ(host.note, "时间到");
    EXPECT_EQ(engine->EndsAt(), std::nullopt);
    engine->Action_startExecute();  // Clear
    EXPECT_EQ(host.time(), "05:00");
}

struct RefusalCase {
    const char* name;
    QByteArray ini;
    QDateTime now;
    QTime at;
    const char* reason;
};
class CountToRefusalTest : public CountToTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CountToRefusalTest, NothingChanges) {
    const RefusalCase c = GetParam();
    clock.setWall(c.now);
    Load(c.ini);
    const QStringList shown = host.times;
    const QStringList logs = host.logs;
    QString refusal;
    EXPECT_FALSE(engine->CountDownTo(c.at, &refusal));
    EXPECT_EQ(refusal, QString::fromUtf8(c.reason));
    EXPECT_EQ(host.times, shown);
    EXPECT_EQ(host.logs, logs);
    EXPECT_EQ(engine->EndsAt(), std::nullopt);
    EXPECT_EQ(engine->state(), State::Ready);
    EXPECT_EQ(s().StandardMinutes, 5);
}
INSTANTIATE_TEST_SUITE_P(Cases, CountToRefusalTest,
                         ::testing::Values(RefusalCase{"SystemTime", "[SYSTEM]\njsMode=2\n",
                                                       QDateTime(kMarch15, QTime(9, 0)), QTime(9, 30),
                                                       "系统时间模式下不能倒计时到某一时刻"},
                                           RefusalCase{"Invalid", Programme(), QDateTime(kMarch15, QTime(9, 0)),
                                                       QTime(), "请输入有效的时刻，例如 16:30"},
                                           RefusalCase{"Past", Programme(), QDateTime(kMarch15, QTime(16, 45)),
                                                       QTime(16, 30), "16:30 已经过去"},
                                           RefusalCase{"TooFar", Programme(), BerlinAtUtc(kAutumnEve, QTime(22, 0, 30)),
                                                       QTime(23, 59, 10), "23:59:10 距现在超过 24 小时"}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
