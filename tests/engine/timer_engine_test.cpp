// The timing session driven through its operations and the tick, with a manual clock.
#include <gtest/gtest.h>

#include <memory>

#include "engine/date_time_format.h"
#include "engine_fixture.h"

namespace {

using State = TimerEngine::State;

TEST_F(EngineTest, FreshStartCountsDownStageOneFromFiveMinutes) {
    Load("");
    EXPECT_EQ(s().TimerMode, TimerMode::CountDown);
    EXPECT_EQ(host.time(), "05:00");
    EXPECT_EQ(host.defaultStage, 1);
    EXPECT_EQ(engine->state(), State::Ready);
    EXPECT_FALSE(engine->TickEnabled());
    EXPECT_EQ(host.stageMenu.items[0].caption, "1   Ctrl+1");
    EXPECT_FALSE(host.stageMenu.items[1].visible);
}

TEST_F(EngineTest, CountDownThroughFinalSecondsIntoOvertime) {
    Load("[SYSTEM]\njsMode=1\nLog=1\n[TIME1]\nTime_M_ST=0\nTime_S_ST=5\nT6=1\nTime_S_djs=3\n");
    engine->Action_startExecute();
    EXPECT_EQ(host.logs.last(), "开始计时,标准时间：00:05");
    Seconds(7);
    EXPECT_EQ(host.shownSeconds(),
              QStringList({"00:05", "00:04", "00:03", "00:02", "00:01", "00:00", "00:01", "00:02"}));
    EXPECT_EQ(host.phases, "067");
    EXPECT_EQ(host.sounds, "66");  // 00:02 and 00:01
    EXPECT_TRUE(s().CountingUp);
    EXPECT_EQ(engine->state(), State::Running);

    engine->Action_stopExecute();
    EXPECT_EQ(host.note, "超　时：");
    EXPECT_EQ(host.time(), "00:02");
    EXPECT_EQ(host.logs.mid(2), QStringList({"停止计时.", "超时:00:02"}));  // after the stage and start lines
    EXPECT_TRUE(host.calls.contains("stop sound in 7, action 0"));          // the sound side cuts the overtime sound
}

TEST_F(EngineTest, PhaseEntryPlaysTheSoundBeforeTheLooks) {
    Load("[SYSTEM]\njsMode=0\n[TIME1]\nTime_M_ST=0\nTime_S_ST=4\nT1=1\nTime_S_A1=1\nT6=1\nTime_S_djs=2\n");
    engine->Action_startExecute();
    Seconds(4);
    EXPECT_EQ(Calls({"phase"}), QStringList({"phase sound 0", "phase 0 from 0", "phase sound 1", "phase 1 from 0",
                                             "phase sound 6", "phase 6 from 1", "phase sound 7", "phase 7 from 6"}));
    EXPECT_EQ(host.lastSound.phase, phase::kOvertime);
    EXPECT_EQ(host.lastSound.mode, TimerMode::CountUp);
    EXPECT_EQ(host.lastSound.minutes * 60 + host.lastSound.seconds, 4);
    EXPECT_TRUE(host.lastSound.running);
}

struct FinalCase {
    int mode;
    int finalSeconds;
    bool entered;
};
class FinalSecondsTest : public EngineTest, public ::testing::WithParamInterface<FinalCase> {};

TEST_P(FinalSecondsTest, ShortFinalSecondsStartOnlyWhenCountingUp) {
    const FinalCase c = GetParam();
    Load(QStringLiteral("[SYSTEM]\njsMode=%1\n[TIME1]\nTime_M_ST=0\nTime_S_ST=10\nT6=1\nTime_S_djs=%2\n")
             .arg(c.mode)
             .arg(c.finalSeconds)
             .toUtf8());
    engine->Action_startExecute();
    Seconds(9);
    EXPECT_EQ(host.phases.contains(u'6'), c.entered);
    if (c.entered) {
        EXPECT_EQ(host.phases, "06");
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, FinalSecondsTest,
                         ::testing::Values(FinalCase{1, 2, false}, FinalCase{1, 3, true}, FinalCase{0, 2, true},
                                           FinalCase{0, 1, true}));

TEST_F(EngineTest, FinalSecondsInCountUpStartTwoSecondsBeforeStandard) {
    Load("[SYSTEM]\njsMode=0\n[TIME1]\nTime_M_ST=0\nTime_S_ST=10\nT6=1\nTime_S_djs=2\n");
    engine->Action_startExecute();
    Seconds(8);
    EXPECT_EQ(host.phases, "06");
    EXPECT_EQ(host.time(), "00:08");
}

struct AlarmCase {
    int mode;
    const char* shownAtAlarm1;
    const char* shownAtAlarm2;
};
class AlarmTest : public EngineTest, public ::testing::WithParamInterface<AlarmCase> {};

TEST_P(AlarmTest, AlarmsFireAtElapsedTimeWithPendingCodes) {
    const AlarmCase c = GetParam();
    Load(QStringLiteral("[SYSTEM]\njsMode=%1\n[TIME1]\nTime_M_ST=5\nT1=1\nTime_M_A1=1\nT2=1\nTime_M_A2=2\n"
                        "Time_S_A2=30\n")
             .arg(c.mode)
             .toUtf8());
    engine->Action_startExecute();
    EXPECT_EQ(s().PhaseCode, u'1');  // pending alarm 1 while the standard look shows
    EXPECT_EQ(s().NextAlarmMinutes, 1);
    Seconds(59);
    EXPECT_EQ(host.phases, "0");
    Seconds(1);
    EXPECT_EQ(host.phases, "01");
    EXPECT_EQ(host.time(), c.shownAtAlarm1);
    EXPECT_EQ(s().PhaseCode, u'2');
    EXPECT_EQ(s().PreviousPhase, u'1');
    Seconds(90);
    EXPECT_EQ(host.phases, "012");
    EXPECT_EQ(host.time(), c.shownAtAlarm2);
    EXPECT_EQ(s().PhaseCode, u'2');  // alarm 3 is off: the chain ends
    EXPECT_EQ(s().NextAlarmMinutes + s().NextAlarmSeconds, 0);
}
INSTANTIATE_TEST_SUITE_P(Modes, AlarmTest,
                         ::testing::Values(AlarmCase{0, "01:00", "02:30"}, AlarmCase{1, "04:00", "02:30"}));

struct OvertimeCase {
    int mode;
    int action;
    State state;
    const char* shown;
    const char* phases;
};
class OvertimeTest : public EngineTest, public ::testing::WithParamInterface<OvertimeCase> {};

TEST_P(OvertimeTest, TimeUpRunsTheOvertimeAction) {
    const OvertimeCase c = GetParam();
    Load(QStringLiteral("[SYSTEM]\njsMode=%1\nOverTimeMode=%2\n[TIME1]\nTime_M_ST=0\nTime_S_ST=3\n")
             .arg(c.mode)
             .arg(c.action)
             .toUtf8());
    engine->Action_startExecute();
    Seconds(3);
    EXPECT_EQ(engine->state(), c.state);
    EXPECT_EQ(host.time(), c.shown);
    EXPECT_EQ(host.phases, c.phases);
    EXPECT_EQ(host.timeUps, 1);
}
INSTANTIATE_TEST_SUITE_P(Actions, OvertimeTest,
                         ::testing::Values(OvertimeCase{1, 0, State::Running, "00:00", "07"},
                                           OvertimeCase{0, 0, State::Running, "00:03", "07"},
                                           OvertimeCase{1, 1, State::Stopped, "00:00", "07"},
                                           OvertimeCase{0, 1, State::Stopped, "00:03", "07"},
                                           OvertimeCase{1, 2, State::Running, "00:03", "070"},
                                           OvertimeCase{0, 2, State::Running, "00:00", "070"}));

TEST_F(EngineTest, OvertimeNoneKeepsCountingUpInCountDownMode) {
    Load("[SYSTEM]\njsMode=1\n[TIME1]\nTime_M_ST=0\nTime_S_ST=3\n");
    engine->Action_startExecute();
    Seconds(5);
    EXPECT_EQ(host.time(), "00:02");
    EXPECT_TRUE(s().CountingUp);
}

TEST_F(EngineTest, OvertimeStopShowsTimeUpNoteAndClearCaption) {
    Load("[SYSTEM]\njsMode=1\nOverTimeMode=1\n[TIME1]\nTime_M_ST=0\nTime_S_ST=2\n");
    engine->Action_startExecute();
    Seconds(2);
    // Sound, looks and note of the overtime, then the stop, whose note the time-up note replaces. The
    // stop sound hears of phase "7" and the stop action: the brand word alone, the overtime sound plays on.
    EXPECT_EQ(
        Calls({"phase", "stop sound", "note"}).mid(2),
        QStringList({"phase sound 7", "phase 7 from 0", "note 实际用时", "stop sound in 7, action 1", "note 时间到"}));
    EXPECT_EQ(host.note, "时间到");
    EXPECT_EQ(host.commands.startCaption, "清零");
    EXPECT_FALSE(engine->TickEnabled());
    Seconds(3);  // a stopped timer stays put
    EXPECT_EQ(host.time(), "00:00");
}

TEST_F(EngineTest, OvertimeNextStageSkipsAbsentSectionsAndWraps) {
    Load(
        "[SYSTEM]\njsMode=1\nOverTimeMode=3\nLog=1\n[TIME1]\nTime_M_ST=0\nTime_S_ST=2\n"
        "[TIME4]\nTime_M_ST=0\nTime_S_ST=3\nName=Q&A\n");
    engine->Action_startExecute();
    Seconds(2);
    EXPECT_EQ(engine->stages().CurrentStage(), 4);
    EXPECT_EQ(host.defaultStage, 4);
    EXPECT_EQ(host.stageName, "Q&A");
    EXPECT_EQ(host.time(), "00:03");
    EXPECT_EQ(engine->state(), State::Running);
    EXPECT_TRUE(host.logs.contains("切换阶段为：Q&A"));
    Seconds(3);
    EXPECT_EQ(engine->stages().CurrentStage(), 1);  // the last stage wraps to stage 1
    EXPECT_EQ(host.time(), "00:02");
    Seconds(1);
    EXPECT_EQ(host.time(), "00:01");
}

TEST_F(EngineTest, PauseAndContinueWithFileSounds) {
    Load("[SYSTEM]\njsMode=0\n");
    engine->Action_startExecute();
    Seconds(2);
    engine->Action_pauseExecute();
    EXPECT_EQ(engine->state(), State::Paused);
    EXPECT_EQ(host.commands.pauseCaption, "继续");
    EXPECT_FALSE(engine->TickEnabled());
    EXPECT_FALSE(engine->BlocksClose());
    EXPECT_EQ(host.time(), "00:02");
    clock.advance(30000);
    engine->tick().onTimeout();  // a stale timeout while paused counts nothing
    engine->Action_pauseExecute();
    EXPECT_EQ(host.commands.pauseCaption, "暂停");
    Tick();
    EXPECT_EQ(host.shownSeconds().last(), "00:02");  // first tick after Continue only blinks
    Tick();
    EXPECT_EQ(host.time(), "00:03");
    EXPECT_EQ(host.sounds, "89");
    EXPECT_TRUE(host.speech.isEmpty());
    EXPECT_TRUE(host.logs.isEmpty());
}

TEST_F(EngineTest, SpokenPauseAndContinueAreLogged) {
    host.spokenPauses = true;
    Load("[SYSTEM]\njsMode=0\nLog=1\n");
    engine->Action_startExecute();
    engine->Action_pauseExecute();
    engine->Action_pauseExecute();
    EXPECT_EQ(host.speech, QStringList({"pause", "continue"}));
    EXPECT_EQ(host.logs.mid(2), QStringList({"暂停计时.", "恢复计时."}));
    EXPECT_EQ(host.sounds, "");
}

struct StopCase {
    const char* ini;
    int seconds;
    const char* shown;
    const char* note;
    const char* log;
};
class StopTest : public EngineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, StopShowsTheSummary) {
    const StopCase c = GetParam();
    Load(QByteArray("[SYSTEM]\nLog=1\n") + c.ini);
    engine->Action_startExecute();
    Seconds(c.seconds);
    engine->Action_stopExecute();
    EXPECT_EQ(host.time(), c.shown);
    EXPECT_EQ(host.note, c.note);
    EXPECT_EQ(host.logs.last(), c.log);
    EXPECT_EQ(engine->state(), State::Stopped);
    EXPECT_EQ(s().PhaseCode, u'0');
    EXPECT_EQ(host.sounds, "5");
    EXPECT_EQ(host.commands, (CommandState{true, false, false, false, false, true, true, "清零", "暂停"}));
    EXPECT_TRUE(host.calls.contains("focus start"));
}
INSTANTIATE_TEST_SUITE_P(
    Summaries, StopTest,
    ::testing::Values(StopCase{"jsMode=1\n", 100, "01:40", "实际用时", "实际用时:01:40"},  // stopped at 03:20 of 5:00
                      StopCase{"jsMode=1\n[TIME1]\nTime_M_ST=0\nTime_S_ST=3\n", 5, "00:02", "超　时：", "超时:00:02"},
                      StopCase{"jsMode=0\n", 187, "03:07", "实际用时", "实际用时:03:07"},
                      StopCase{"jsMode=0\n[TIME1]\nTime_M_ST=1\nTime_S_ST=50\n", 125, "00:15", "超　时：",
                               "超时:00:15"},
                      StopCase{"jsMode=0\nAddZero=1\n", 67, " 1:07", "实际用时", "实际用时: 1:07"}));

struct StartLogCase {
    const char* ini;
    bool resetInOvertime;
    const char* logged;
};
class StartLogTest : public EngineTest, public ::testing::WithParamInterface<StartLogCase> {};

// The start line claims the standard time: not the label's 00:00 (count up), nor the overtime a reset
// leaves on the label, nor a blank separator.
TEST_P(StartLogTest, StartLogsTheStagesStandardTime) {
    const StartLogCase c = GetParam();
    Load(QByteArray("[SYSTEM]\nLog=1\n") + c.ini);
    engine->Action_startExecute();
    if (c.resetInOvertime) {
        Seconds(5);
        engine->N_resetClick();
    }
    EXPECT_EQ(host.logs.last(), QString::fromUtf8(c.logged));
}
INSTANTIATE_TEST_SUITE_P(Modes, StartLogTest,
                         ::testing::Values(StartLogCase{"jsMode=0\n", false, "开始计时,标准时间：05:00"},
                                           StartLogCase{"jsMode=0\nAddZero=1\n[TIME1]\nTime_M_ST=2\nTime_S_ST=7\n",
                                                        false, "开始计时,标准时间： 2:07"},
                                           StartLogCase{"jsMode=1\n", false, "开始计时,标准时间：05:00"},
                                           StartLogCase{"jsMode=1\n[TIME1]\nTime_M_ST=0\nTime_S_ST=3\n", true,
                                                        "开始计时,标准时间：00:03"}));

TEST_F(EngineTest, ClearAfterStopShowsStandardTimeWithoutStarting) {
    Load("[SYSTEM]\njsMode=1\n");
    engine->Action_startExecute();
    Seconds(4);
    engine->Action_stopExecute();
    engine->Action_startExecute();  // Clear
    EXPECT_EQ(engine->state(), State::Ready);
    EXPECT_EQ(host.time(), "05:00");
    EXPECT_EQ(host.note, "");
    EXPECT_TRUE(host.calls.contains("looks 0"));
    EXPECT_TRUE(host.calls.contains("marquee next"));
    EXPECT_EQ(host.commands, (CommandState{true, false, false, false, true, true, true, "开始", "暂停"}));
    EXPECT_FALSE(engine->TickEnabled());
    engine->Action_startExecute();
    EXPECT_EQ(engine->state(), State::Running);
    EXPECT_EQ(host.commands, (CommandState{false, true, true, true, false, false, false, "开始", "暂停"}));
    EXPECT_TRUE(engine->BlocksClose());
}

TEST_F(EngineTest, ResetStartsTheStageAgain) {
    Load("[SYSTEM]\njsMode=1\n[TIME1]\nT1=1\nTime_M_A1=0\nTime_S_A1=2\n");
    engine->Action_startExecute();
    Seconds(3);
    EXPECT_EQ(host.phases, "01");
    engine->N_resetClick();
    EXPECT_EQ(engine->state(), State::Running);
    EXPECT_EQ(host.phases, "010");
    EXPECT_EQ(s().PhaseCode, u'1');   // alarm 1 armed afresh
    EXPECT_EQ(host.time(), "04:57");  // the counters show at the first counted second
    Seconds(1);
    EXPECT_EQ(host.time(), "04:59");
}

TEST_F(EngineTest, StageSwitchingFollowsTheTick) {
    Load("[SYSTEM]\njsMode=1\nLog=1\n[TIME2]\nTime_M_ST=2\nName=Debate\n");
    engine->Action_startExecute();
    Seconds(3);
    engine->SelectStage(2);  // ignored while running
    EXPECT_EQ(engine->stages().CurrentStage(), 1);
    engine->Action_pauseExecute();
    engine->SelectStage(2);
    EXPECT_EQ(engine->stages().CurrentStage(), 2);
    EXPECT_EQ(host.defaultStage, 2);
    EXPECT_EQ(host.stageName, "Debate");
    EXPECT_EQ(host.time(), "01:57");
    EXPECT_EQ(host.logs.last(), "切换阶段为：Debate");
    engine->Action_pauseExecute();
    Seconds(1);
    EXPECT_EQ(host.time(), "01:56");  // the run goes on in the new stage from the time it had used
    const int logs = host.logs.size();
    engine->Action_pauseExecute();
    engine->SelectStage(2);  // already current
    EXPECT_EQ(host.logs.size(), logs);
}

// Another stage chosen while ready, paused or stopped: stage 1 runs 0:20 with alarm 1 after 15 s and 5 final
// seconds; stage 2 runs 0:10 with its alarm 1 after `alarm2` seconds (0: none). Paused after 3 s, the run
// goes on in stage 2 from 3 s used: what it shows at once, 2 s after Continue, and when overtime begins.
struct StageChangeCase {
    const char* name;
    int mode;     // jsMode: 0 count up, 1 count down
    State state;  // when the stage is chosen
    int alarm2;   // stage 2's alarm 1, in seconds since the start; 0 none
    const char* shownAtChoice;
    const char* shownTwoSecondsOn;  // after Continue, or after Start when ready, or after Clear when stopped
    const char* phasesTwoSecondsOn;
    int overtimeAfter;  // seconds after the choice (and continue/start) when overtime begins; 0 never checked
};
class StageChangeTest : public EngineTest, public ::testing::WithParamInterface<StageChangeCase> {};

TEST_P(StageChangeTest, TheNewStageAppliesAtOnceAndTheCountersContinue) {
    const StageChangeCase c = GetParam();
    Load(QStringLiteral("[SYSTEM]\njsMode=%1\n[TIME1]\nTime_M_ST=0\nTime_S_ST=20\nT1=1\nTime_M_A1=0\nTime_S_A1=15\n"
                        "T6=1\nTime_S_djs=5\n[TIME2]\nName=Two\nTime_M_ST=0\nTime_S_ST=10\nT1=%2\nTime_M_A1=0\n"
                        "Time_S_A1=%3\n")
             .arg(c.mode)
             .arg(c.alarm2 > 0 ? 1 : 0)
             .arg(c.alarm2)
             .toUtf8());
    if (c.state != State::Ready) {
        engine->Action_startExecute();
        Seconds(3);
        if (c.state == State::Paused)
            engine->Action_pauseExecute();
        else
            engine->Action_stopExecute();
    }
    host.phases.clear();
    host.calls.clear();
    engine->SelectStage(2);
    EXPECT_TRUE(Calls({QStringLiteral("phase sound")}).isEmpty()) << "a phase behind the run sounds";
    EXPECT_EQ(engine->state(), c.state);
    EXPECT_EQ(host.stageName, "Two");
    EXPECT_EQ(host.time(), c.shownAtChoice);
    if (c.state == State::Paused)
        engine->Action_pauseExecute();
    else
        engine->Action_startExecute();  // Start when ready; Clear after a stop shows stage 2 ready
    Seconds(2);
    EXPECT_EQ(host.time(), c.shownTwoSecondsOn);
    EXPECT_EQ(host.phases, c.phasesTwoSecondsOn);
    if (c.overtimeAfter > 0) {
        Seconds(c.overtimeAfter - 3);
        EXPECT_NE(s().PhaseCode, phase::kOvertime) << "a second before time-up";
        Seconds(1);
        EXPECT_EQ(s().PhaseCode, phase::kOvertime);
    }
}
INSTANTIATE_TEST_SUITE_P(
    States, StageChangeTest,
    ::testing::Values(
        // Paused, counting down: 7 s left at Continue, stage 1's alarm never comes, overtime 7 s on.
        StageChangeCase{"PausedDown", 1, State::Paused, 0, "00:07", "00:05", "", 7},
        // Its alarm already behind the run: the face takes the alarm's look at once, without its sound.
        StageChangeCase{"PausedDownAlarmPassed", 1, State::Paused, 2, "00:07", "00:05", "1", 7},
        StageChangeCase{"PausedDownAlarmAhead", 1, State::Paused, 4, "00:07", "00:05", "1", 7},
        StageChangeCase{"PausedUp", 0, State::Paused, 0, "00:03", "00:05", "", 0},
        StageChangeCase{"PausedUpAlarmAhead", 0, State::Paused, 4, "00:03", "00:05", "1", 0},
        StageChangeCase{"ReadyDown", 1, State::Ready, 0, "00:10", "00:08", "0", 0},
        StageChangeCase{"ReadyUp", 0, State::Ready, 0, "00:00", "00:02", "0", 0},
        StageChangeCase{"StoppedDown", 1, State::Stopped, 0, "00:10", "00:10", "", 0}),
    [](const ::testing::TestParamInfo<StageChangeCase>& p) { return std::string(p.param.name); });

TEST_F(EngineTest, StartRefusesZeroStandardTimeInCountDown) {
    Load("[SYSTEM]\njsMode=1\n[TIME1]\nTime_M_ST=0\nTime_S_ST=0\n");
    engine->Action_startExecute();
    EXPECT_EQ(host.messages, QStringList({"标准时间不能为零！"}));
    EXPECT_FALSE(engine->TickEnabled());
    EXPECT_EQ(engine->state(), State::Ready);
}

struct PadCase {
    const char* ini;
    const char* ready;
    const char* afterOneMinute;
};
class PaddingTest : public EngineTest, public ::testing::WithParamInterface<PadCase> {};

TEST_P(PaddingTest, MinutesArePaddedAsAddZeroSays) {
    const PadCase c = GetParam();
    Load(c.ini);
    EXPECT_EQ(host.time(), c.ready);
    engine->Action_startExecute();
    Seconds(61);
    EXPECT_EQ(host.time(), c.afterOneMinute);
}
INSTANTIATE_TEST_SUITE_P(Fills, PaddingTest,
                         ::testing::Values(PadCase{"[SYSTEM]\njsMode=1\nAddZero=0\n", "05:00", "03:59"},
                                           PadCase{"[SYSTEM]\njsMode=1\nAddZero=1\n", " 5:00", " 3:59"},
                                           PadCase{"[SYSTEM]\njsMode=1\nAddZero=2\n", "5:00", "3:59"},
                                           PadCase{"[SYSTEM]\njsMode=1\nAddZero=7\n", "5:00", "3:59"},
                                           PadCase{"[SYSTEM]\njsMode=0\nAddZero=1\n", " 0:00", " 1:01"},
                                           PadCase{"[SYSTEM]\njsMode=0\nAddZero=2\n", "0:00", "1:01"}));

TEST_F(EngineTest, SeparatorBlinksOnlyWhenFlashIsOn) {
    Load("[SYSTEM]\njsMode=0\n");
    engine->Action_startExecute();
    Tick();
    EXPECT_EQ(host.time(), "00 00");
    Tick();
    EXPECT_EQ(host.time(), "00:01");
    Load("[SYSTEM]\njsMode=0\n[TIMELABEL]\nMaoHao=0\n");
    engine->Action_startExecute();
    Seconds(2);
    for (const QString& t : host.times.mid(host.times.size() - 4))
        EXPECT_TRUE(t.contains(u':')) << t.toStdString();
}

TEST_F(EngineTest, CountUpWrapsAfterFiftyNineFiftyNine) {
    Load("[SYSTEM]\njsMode=0\n[TIME1]\nTime_M_ST=90\n");
    engine->Action_startExecute();
    Seconds(3601);
    EXPECT_EQ(host.time(), "00:01");
    EXPECT_FALSE(host.phases.contains(u'7'));
}

TEST_F(EngineTest, SystemTimeModeShowsTheClockAndIgnoresOperations) {
    Load("[SYSTEM]\njsMode=2\ndatetimeformat=hh:nn:ss\n");
    EXPECT_TRUE(engine->TickEnabled());
    EXPECT_EQ(engine->tick().interval(), 1000);
    EXPECT_FALSE(engine->BlocksClose());
    clock.advance(1000);
    engine->tick().onTimeout();
    EXPECT_EQ(host.time(), "09:00:01");
    engine->Action_startExecute();
    engine->Action_pauseExecute();
    engine->Action_stopExecute();
    engine->N_resetClick();
    EXPECT_TRUE(engine->TickEnabled());
    EXPECT_EQ(engine->state(), State::Ready);

    // Back to counting down after the settings dialog: the tick is off and a Start counts 1 s per second.
    settings->WriteInteger("SYSTEM", "jsMode", 1);
    engine->LoadProgramme();
    EXPECT_FALSE(engine->TickEnabled());
    engine->Action_startExecute();
    EXPECT_EQ(engine->tick().interval(), 500);
    Seconds(2);
    EXPECT_EQ(host.time(), "04:58");
}

TEST_F(EngineTest, EmptyDateTimePatternShowsShortDateAndLongTime) {
    Load("[SYSTEM]\njsMode=2\ndatetimeformat=\n");
    engine->ShowTime();
    EXPECT_EQ(host.time(), FormatDateTime("c", clock.now()));
}

TEST_F(EngineTest, TitleFollowsTheTimeWhileMinimised) {
    Load("[SYSTEM]\njsMode=0\n");
    engine->Action_startExecute();
    host.minimised = true;
    Seconds(1);
    EXPECT_EQ(host.title, "00:01");
    host.minimised = false;
    Tick();
    EXPECT_EQ(host.title, "Tickora");
}

// ---- late ticks ----

TEST_F(EngineTest, LateTickCountsEveryMissedSecondThroughEveryCheck) {
    Load("[SYSTEM]\njsMode=1\n[TIME1]\nTime_M_ST=0\nTime_S_ST=10\nT1=1\nTime_S_A1=4\nT6=1\nTime_S_djs=3\n");
    engine->Action_startExecute();
    clock.advance(10700);  // the event loop was blocked for more than ten seconds
    engine->tick().onTimeout();
    EXPECT_EQ(host.shownSeconds(), QStringList({"00:10", "00:09", "00:08", "00:07", "00:06", "00:05", "00:04", "00:03",
                                                "00:02", "00:01", "00:00"}));
    EXPECT_EQ(host.phases, "0167");
    EXPECT_EQ(host.sounds, "66");
    // The next deadline is still on the original grid.
    clock.advance(299);
    engine->tick().onTimeout();
    EXPECT_EQ(host.time(), "00 00");
    clock.advance(500);
    engine->tick().onTimeout();
    EXPECT_EQ(host.time(), "00:01");
}

TEST_F(EngineTest, CatchUpEndsWhenTheOvertimeActionStops) {
    Load("[SYSTEM]\njsMode=1\nOverTimeMode=1\n[TIME1]\nTime_M_ST=0\nTime_S_ST=2\n");
    engine->Action_startExecute();
    clock.advance(6000);
    engine->tick().onTimeout();
    EXPECT_EQ(engine->state(), State::Stopped);
    EXPECT_EQ(host.time(), "00:00");
    EXPECT_EQ(host.phases, "07");
}

TEST_F(EngineTest, AutoAdjustCountsWallClockSecondsAndCatchesUp) {
    clock.setWall(QDateTime(QDate(2024, 3, 15), QTime(9, 0, 0, 800)));
    Load("[SYSTEM]\njsMode=0\nAutoAdjust=1\n[TIME1]\nT1=1\nTime_S_A1=2\n");
    engine->Action_startExecute();
    Tick();  // 09:00:01.300: the wall second changed
    EXPECT_EQ(host.time(), "00:01");
    Tick();  // 09:00:01.800: same second, blank separator
    EXPECT_EQ(host.time(), "00 01");
    clock.advance(3200);  // a late tick: 09:00:05.000
    engine->tick().onTimeout();
    EXPECT_EQ(host.shownSeconds().mid(2), QStringList({"00:02", "00:03", "00:04", "00:05"}));
    EXPECT_EQ(host.phases, "01");  // alarm at 0:02 was not skipped

    clock.shiftWall(-3600 * 1000);  // the clock is set back an hour: one second, not thousands
    Tick();
    EXPECT_EQ(host.time(), "00:06");
    clock.shiftWall(7200 * 1000);
    Tick();
    EXPECT_EQ(host.time(), "00:07");
}

TEST_F(EngineTest, AutoAdjustDoesNotCountThePause) {
    Load("[SYSTEM]\njsMode=0\nAutoAdjust=1\n");
    engine->Action_startExecute();
    Seconds(2);
    EXPECT_EQ(host.time().replace(u' ', u':'), "00:02");
    engine->Action_pauseExecute();
    clock.advance(60000);
    engine->Action_pauseExecute();
    Seconds(1);
    EXPECT_EQ(host.time().replace(u' ', u':'), "00:03");
}

}  // namespace
