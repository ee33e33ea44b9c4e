// Moving the time of a run ("give her two more minutes"), with a manual clock and the tick called here.
#include <gtest/gtest.h>

#include "engine/run_position.h"
#include "engine_fixture.h"

namespace {

using State = TimerEngine::State;

// Standard time 5:00, alarm 1 at 1:00, alarm 2 at 2:00, final seconds from 0:20.
QByteArray Programme(int mode, int overtimeAction = 0) {
    return QStringLiteral(
               "[SYSTEM]\njsMode=%1\nOverTimeMode=%2\nLog=1\n[TIME1]\nTime_M_ST=5\nT1=1\nTime_M_A1=1\nT2=1\n"
               "Time_M_A2=2\nT6=1\nTime_S_djs=20\n")
        .arg(mode)
        .arg(overtimeAction)
        .toUtf8();
}

class AdjustTest : public EngineTest {
  protected:
    // The codes of the phase sounds asked for so far.
    QString PhaseSounds() const {
        QString codes;
        for (const QString& c : Calls({QStringLiteral("phase sound ")}))
            codes += c.back();
        return codes;
    }
};

struct AdjustCase {
    const char* name;
    int mode;
    int overtimeAction;
    int secondsBefore;
    bool paused;
    int amount;
    const char* shown;
    const char* phases;     // every phase shown in the run, the adjustment's last
    const char* newSounds;  // phase sounds the adjustment asked for
    State state;
};
class AdjustCaseTest : public AdjustTest, public ::testing::WithParamInterface<AdjustCase> {};

TEST_P(AdjustCaseTest, TheTimeMovesAndThePhaseFollows) {
    const AdjustCase c = GetParam();
    Load(Programme(c.mode, c.overtimeAction));
    engine->Action_startExecute();
    Seconds(c.secondsBefore);
    if (c.paused)
        engine->Action_pauseExecute();
    const int soundsBefore = PhaseSounds().size();
    QString refusal = QStringLiteral("untouched");
    EXPECT_TRUE(engine->AdjustTime(c.amount, &refusal));
    EXPECT_EQ(refusal, "untouched");
    EXPECT_EQ(host.time(), c.shown);
    EXPECT_EQ(host.phases, c.phases);
    EXPECT_EQ(PhaseSounds().mid(soundsBefore), c.newSounds);
    EXPECT_EQ(engine->state(), c.state);
    EXPECT_EQ(engine->TickEnabled(), c.state == State::Running);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, AdjustCaseTest,
    ::testing::Values(
        // Counting down: remaining 04:30 in the standard phase.
        AdjustCase{"PlusMinute", 1, 0, 30, false, 60, "05:30", "0", "", State::Running},
        AdjustCase{"MinusMinuteReachesAlarm1", 1, 0, 30, false, -60, "03:30", "01", "1", State::Running},
        AdjustCase{"PlusTenSeconds", 1, 0, 30, false, 10, "04:40", "0", "", State::Running},
        AdjustCase{"MinusTenSeconds", 1, 0, 30, false, -10, "04:20", "0", "", State::Running},
        AdjustCase{"LeftAboveStandard", 1, 0, 30, false, 600, "14:30", "0", "", State::Running},
        AdjustCase{"PausedStaysPaused", 1, 0, 30, true, -60, "03:30", "01", "1", State::Paused},
        // Remaining 00:30 after both alarms.
        AdjustCase{"IntoFinalSeconds", 1, 0, 270, false, -10, "00:20", "0126", "6", State::Running},
        AdjustCase{"IntoOvertimeByTheExcess", 1, 0, 270, false, -60, "00:30", "0127", "7", State::Running},
        AdjustCase{"IntoOvertimeThatStops", 1, 1, 270, false, -60, "00:00", "0127", "7", State::Stopped},
        AdjustCase{"IntoOvertimeThatResets", 1, 2, 270, false, -60, "05:00", "01270", "70", State::Running},
        // Back to an earlier phase: its looks without its sound.
        AdjustCase{"BackFromAlarm2ToAlarm1", 1, 0, 150, false, 60, "03:30", "0121", "", State::Running},
        AdjustCase{"BackFromFinalSecondsToStandard", 1, 0, 285, false, 300, "05:15", "01260", "", State::Running},
        // Counting up the elapsed time moves back for time given.
        AdjustCase{"CountUpPlusMinuteGoesBack", 0, 0, 90, false, 60, "00:30", "010", "", State::Running},
        AdjustCase{"CountUpMinusMinute", 0, 0, 30, false, -60, "01:30", "01", "1", State::Running},
        AdjustCase{"CountUpStopsAtZero", 0, 0, 30, false, 60, "00:00", "0", "", State::Running},
        AdjustCase{"CountUpIntoOvertime", 0, 0, 270, false, -60, "05:30", "0127", "7", State::Running}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(AdjustTest, BackOutOfOvertimeThePassedPhasesStaySilent) {
    Load(Programme(1));
    engine->Action_startExecute();
    Seconds(320);
    ASSERT_EQ(host.time(), "00:20");
    ASSERT_EQ(host.phases, "01267");
    EXPECT_TRUE(engine->AdjustTime(60));
    EXPECT_EQ(host.time(), "00:40");
    EXPECT_EQ(host.phases, "012672");  // alarm 2's looks are back
    EXPECT_FALSE(s().CountingUp);
    EXPECT_EQ(s().PhaseCode, u'2');
    Seconds(20);
    EXPECT_EQ(host.phases, "0126726");
    Seconds(20);
    EXPECT_EQ(host.phases, "01267267");
    EXPECT_EQ(host.time(), "00:00");
    EXPECT_TRUE(s().CountingUp);
    EXPECT_EQ(PhaseSounds(), "01267");  // each phase rang once
    Seconds(2);
    EXPECT_EQ(host.time(), "00:02");
}

TEST_F(AdjustTest, CountUpComesBackToAPassedAlarmSilently) {
    Load(Programme(0));
    engine->Action_startExecute();
    Seconds(90);
    EXPECT_TRUE(engine->AdjustTime(60));
    EXPECT_TRUE(host.calls.contains("looks 0"));  // the standard look, which entering "0" leaves alone
    EXPECT_EQ(s().PhaseCode, u'1');
    Seconds(30);
    EXPECT_EQ(host.time(), "01:00");
    EXPECT_EQ(host.phases, "0101");
    EXPECT_EQ(PhaseSounds(), "01");
    engine->N_resetClick();  // a new run rings again
    Seconds(60);
    EXPECT_EQ(PhaseSounds(), "0101");
}

// The run lands where the tick would have brought it: same phase code, armed alarm and time text.
TEST_F(AdjustTest, AnAdjustedRunStandsWhereCountingWouldHaveBroughtIt) {
    for (int mode : {0, 1}) {
        for (int elapsed : {1, 59, 60, 61, 119, 120, 121, 279, 280, 281, 299, 300, 310}) {
            SCOPED_TRACE(QStringLiteral("mode %1, %2 s").arg(mode).arg(elapsed).toStdString());
            Load(Programme(mode));
            ManualClock naturalClock;
            RecordingHost naturalHost;
            TimerEngine natural(*settings, naturalHost, naturalClock);
            natural.LoadProgramme();
            natural.Action_startExecute();
            for (int i = 0; i < 2 * elapsed; ++i) {
                naturalClock.advance(500);
                natural.tick().onTimeout();
            }
            engine->Action_startExecute();
            ASSERT_TRUE(engine->AdjustTime(-elapsed));
            const TimerSession& a = s();
            const TimerSession& n = natural.session();
            EXPECT_EQ(a.PhaseCode, n.PhaseCode);
            EXPECT_EQ(a.PreviousPhase, n.PreviousPhase);
            EXPECT_EQ(a.NextAlarmMinutes * 60 + a.NextAlarmSeconds, n.NextAlarmMinutes * 60 + n.NextAlarmSeconds);
            EXPECT_EQ(a.CountingUp, n.CountingUp);
            EXPECT_EQ(host.time(), naturalHost.time());
            EXPECT_EQ(host.phases.back(), naturalHost.phases.back());
        }
    }
}

struct RefusalCase {
    const char* name;
    int mode;
    const char* before;  // "ready", "stopped" or "running"
    int amount;
    const char* reason;
};
class RefusalTest : public AdjustTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, ARunThatIsNotThereIsNotAdjusted) {
    const RefusalCase c = GetParam();
    Load(Programme(c.mode));
    const QString before = QString::fromLatin1(c.before);
    if (before != "ready")
        engine->Action_startExecute();
    Seconds(3);
    if (before == "stopped")
        engine->Action_stopExecute();
    const QString shown = host.time();
    const int logs = host.logs.size();
    QString refusal;
    EXPECT_FALSE(engine->AdjustTime(c.amount, &refusal));
    EXPECT_EQ(refusal, QString::fromUtf8(c.reason));
    EXPECT_EQ(host.time(), shown);
    EXPECT_EQ(host.logs.size(), logs);
    EXPECT_EQ(engine->CanAdjustTime(), before == "running" && c.mode != 2);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalTest,
    ::testing::Values(RefusalCase{"Ready", 1, "ready", 60, "计时尚未开始，没有可调整的时间"},
                      RefusalCase{"Stopped", 1, "stopped", 60, "计时已停止，不能调整时间"},
                      RefusalCase{"SystemTime", 2, "running", 60, "系统时间模式下没有可调整的计时"},
                      RefusalCase{"Zero", 1, "running", 0, "调整量不能为零"},
                      RefusalCase{"TooMuch", 1, "running", TimerEngine::kMaxTimeAdjust + 1, "调整量超出范围"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(AdjustTest, TheLogSaysTheAmountWithItsSign) {
    Load(Programme(1));
    engine->Action_startExecute();
    for (int amount : {60, -10, -605})
        engine->AdjustTime(amount);
    EXPECT_EQ(host.logs.mid(host.logs.size() - 3),
              QStringList({"调整时间: +01:00", "调整时间: -00:10", "调整时间: -10:05"}));
}

struct UsedCase {
    int mode;
    int secondsBefore;
    int amount;
    const char* shownAfterAdjust;
    const char* used;
};
class UsedTest : public AdjustTest, public ::testing::WithParamInterface<UsedCase> {};

// Time given is time the speaker got: Stop tells the time really used, not the time moved.
TEST_P(UsedTest, StopTellsTheTimeReallyUsed) {
    const UsedCase c = GetParam();
    Load(Programme(c.mode));
    engine->Action_startExecute();
    Seconds(c.secondsBefore);
    engine->AdjustTime(c.amount);
    EXPECT_EQ(host.time(), c.shownAfterAdjust);
    engine->Action_stopExecute();
    EXPECT_EQ(host.note, "实际用时");
    EXPECT_EQ(host.time(), c.used);
    EXPECT_EQ(host.logs.last(), QStringLiteral("实际用时:") + QString::fromUtf8(c.used));
}
INSTANTIATE_TEST_SUITE_P(Cases, UsedTest,
                         ::testing::Values(UsedCase{1, 10, 60, "05:50", "00:10"},
                                           UsedCase{1, 100, -70, "02:10", "01:40"},
                                           UsedCase{0, 90, 60, "00:30", "01:30"},
                                           UsedCase{0, 30, 60, "00:00", "00:30"}));

TEST(RunPosition, PhasesInTheOrderARunPassesThem) {
    const int alarms[] = {60, 120};
    struct Row {
        int elapsed;
        bool countUp;
        RunPosition expected;
    };
    const Row rows[] = {
        {0, false, {u'0', u'0', u'1', u'0', 60}},   {60, false, {u'1', u'0', u'2', u'1', 120}},
        {150, false, {u'2', u'1', u'2', u'1', 0}},  {281, false, {u'6', u'2', u'6', u'2', 0}},
        {-30, false, {u'0', u'0', u'1', u'0', 60}}, {298, false, {u'6', u'2', u'6', u'2', 0}},
        {298, true, {u'6', u'2', u'6', u'2', 0}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(PositionAt(r.elapsed, 300, 20, r.countUp, alarms), r.expected) << r.elapsed;
    // Two seconds left start the final seconds only when counting up.
    EXPECT_EQ(PositionAt(298, 300, 2, false, alarms).shown, u'2');
    EXPECT_EQ(PositionAt(298, 300, 2, true, alarms).shown, u'6');
    // Alarm 4 keeps its time once reached; an alarm not after the one before is never reached.
    const int four[] = {10, 20, 30, 40};
    EXPECT_EQ(PositionAt(45, 300, 0, false, four), (RunPosition{u'4', u'3', u'4', u'3', 40}));
    const int backwards[] = {60, 30};
    EXPECT_EQ(PositionAt(90, 300, 0, false, backwards), (RunPosition{u'1', u'0', u'2', u'1', 30}));
    EXPECT_EQ(PhaseRank(u'7'), 6);
    EXPECT_EQ(PhaseRank(u'5'), -1);
}

}  // namespace
