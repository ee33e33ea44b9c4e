// The slide-show link over a presentation program in memory, wired to the real timing engine the way the main
// window wires it, with a manual clock.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "engine/timer_engine.h"
#include "fake_presentation_client.h"
#include "linked_host.h"
#include "present/presentation_link.h"
#include "settings/settings_file.h"
#include "support/manual_clock.h"
#include "support/temp_home.h"

namespace {

using State = TimerEngine::State;

// The fixture wires the settings, engine, fake client and link as the main window does. The host
// is given both the engine and the link, so events from the fake program reach the engine through
// the link and the engine's steps reach the link.
class LinkTest : public ::testing::Test {
  protected:
    // A settings load of the main window on a js.ini of the given text.
    void Load(const QByteArray& ini) {
        home.write(QStringLiteral("js.ini"), ini);
        settings = std::make_unique<SettingsFile>(home.file(QStringLiteral("js.ini")));
        // The engine reads its time from the manual clock, so only Seconds moves the count.
        engine = std::make_unique<TimerEngine>(*settings, host, clock);
        auto client = std::make_unique<FakePresentationClient>(record);
        // A raw pointer is kept before ownership moves into the link, so the test can still drive
        // the fake program's events.
        program = client.get();
        link = std::make_unique<PresentationLink>(*settings, host, std::move(client));
        // The pointers are set only once the engine and the link both exist.
        host.engine = engine.get();
        host.link = link.get();
        Reload();
    }
    // The settings load again, as after the settings dialog.
    void Reload() {
        // Loads the programme first and then applies the link's settings step. This step is where
        // the link connects or disconnects, so a settings change takes effect only through Reload.
        engine->LoadProgramme();
        link->ApplySettingsStep();
    }
    void Rewrite(const QByteArray& ini) {
        home.write(QStringLiteral("js.ini"), ini);
        Reload();
    }
    // Two half-second ticks per second. For example, Seconds(3) advances the clock by 3000 ms over
    // six timeouts.
    void Seconds(int n) {
        for (int i = 0; i < 2 * n; ++i) {
            clock.advance(500);
            engine->tick().onTimeout();
        }
    }
    QStringList Closes() const { return record->calls.filter(QStringLiteral("close ")); }

    TempHome home;
    ManualClock clock;
    LinkedHost host;
    // The record is shared with the client, so its calls, including "destroyed", can still be read
    // after the link has dropped the client.
    std::shared_ptr<FakeProgramRecord> record = std::make_shared<FakeProgramRecord>();
    FakePresentationClient* program = nullptr;  // owned by the link until it dies
    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<TimerEngine> engine;
    std::unique_ptr<PresentationLink> link;
};

// ---- Connecting

struct ConnectCase {
    const char* ini;
    bool linkOn;
};
class ConnectTest : public LinkTest, public ::testing::WithParamInterface<ConnectCase> {};

// With the link off, "connect" is never called, and a show that begins produces neither a timer
// action nor a link log entry.
TEST_P(ConnectTest, FollowsSlideShowsOnlyOutsideFullScreen) {
    Load(GetParam().ini);
    EXPECT_EQ(link->LinkOn(), GetParam().linkOn);
    EXPECT_EQ(record->calls.contains("connect"), GetParam().linkOn);

    const Presentation p = program->Open(QStringLiteral("/talks/3 Keynote.odp"));
    program->BeginShow(p);
    EXPECT_EQ(!host.actions.isEmpty(), GetParam().linkOn);
    EXPECT_EQ(!host.linkLogs.isEmpty(), GetParam().linkOn);
}
// ShowMode 0 and 7 keep the link off whatever ConnPPT says. ShowMode 1 and 2 turn it on unless
// ConnPPT is 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, ConnectTest,
    ::testing::Values(ConnectCase{"", false},                                   // full screen by default
                      ConnectCase{"[SYSTEM]\nShowMode=0\nConnPPT=1\n", false},  // full screen, whatever ConnPPT says
                      ConnectCase{"[SYSTEM]\nShowMode=1\n", true},              // ConnPPT defaults to on
                      ConnectCase{"[SYSTEM]\nShowMode=2\nConnPPT=1\n", true},
                      ConnectCase{"[SYSTEM]\nShowMode=1\nConnPPT=0\n", false},
                      ConnectCase{"[SYSTEM]\nShowMode=7\nConnPPT=1\n", false}));  // shown full screen

// The office's libraries are loaded only once the link is first switched on.
TEST_F(LinkTest, TheClientIsMadeWhenTheLinkIsFirstOn) {
    home.write(QStringLiteral("js.ini"), "[SYSTEM]\nShowMode=0\n");
    settings = std::make_unique<SettingsFile>(home.file(QStringLiteral("js.ini")));
    engine = std::make_unique<TimerEngine>(*settings, host, clock);
    int made = 0;
    // The factory counts how often the link asks for a client, so the test can see that none is
    // made while ShowMode=0.
    link = std::make_unique<PresentationLink>(*settings, host, [&] {
        ++made;
        auto client = std::make_unique<FakePresentationClient>(record);
        program = client.get();
        return client;
    });
    host.engine = engine.get();
    host.link = link.get();
    Reload();
    EXPECT_EQ(made, 0);
    // With no client made yet, the link is not dead.
    EXPECT_FALSE(link->Dead());
    Rewrite("[SYSTEM]\nShowMode=1\n");
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(link->Connected());
    // Switching off and on again reuses the one client: the count stays 1, and the record shows a
    // disconnect and then a new connect.
    Rewrite("[SYSTEM]\nShowMode=0\n");
    Rewrite("[SYSTEM]\nShowMode=2\n");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(record->calls, QStringList({"connect", "disconnect", "connect"}));
}

TEST_F(LinkTest, RefusedConnectLeavesTheLinkDeadForTheRun) {
    // The fake refuses the connect, so the link turns dead during the first settings step.
    record->connectAccepted = false;
    Load("[SYSTEM]\nShowMode=1\nAutoClosePPT=1\n");
    EXPECT_TRUE(link->Dead());
    // The client is deleted only when events run, so "destroyed" appears only after processEvents.
    QCoreApplication::processEvents();
    EXPECT_EQ(record->calls, QStringList({"connect", "destroyed"}));

    // A dead link does not connect again on a settings load. It also neither warns nor closes past
    // the close moment.
    Reload();
    engine->Action_startExecute();
    Seconds(301);  // past the close moment: nothing left to ask
    EXPECT_EQ(record->calls, QStringList({"connect", "destroyed"}));
    EXPECT_TRUE(host.balloons.isEmpty());
}

TEST_F(LinkTest, LostConnectionKillsTheClientOnlyAfterItsEventReturned) {
    Load("[SYSTEM]\nShowMode=1\n");
    EXPECT_TRUE(link->Connected());
    // Fail reports a lost connection from inside the client's own event. The link is dead at once,
    // but the client must outlive that event.
    program->Fail();
    EXPECT_TRUE(link->Dead());
    EXPECT_FALSE(record->calls.contains("destroyed"));  // still inside the client's own event
    QCoreApplication::processEvents();
    EXPECT_EQ(record->calls, QStringList({"connect", "destroyed"}));
    // After the loss, a settings load does not reconnect: "connect" stays at one call.
    Reload();
    EXPECT_EQ(record->calls.count("connect"), 1);
}

// Switched off, the link lets go of the office (an office it started and nobody used then ends) and hears
// nothing more; switched on again it connects anew.
TEST_F(LinkTest, SwitchedOffAfterConnectingLetsGoAndIgnoresTheEvents) {
    Load("[SYSTEM]\nShowMode=1\n");
    // ConnPPT=0 disconnects. The events that follow reach neither the timer's actions nor the link
    // log.
    Rewrite("[SYSTEM]\nShowMode=1\nConnPPT=0\n");
    EXPECT_FALSE(link->Connected());
    const Presentation p = program->Open(QStringLiteral("/talks/deck.odp"));
    program->BeginShow(p);
    program->EndShow(p);
    program->Close(p);
    EXPECT_TRUE(host.actions.isEmpty());
    EXPECT_TRUE(host.linkLogs.isEmpty());
    // Applying the same off settings again does not call disconnect a second time.
    Rewrite("[SYSTEM]\nShowMode=1\nConnPPT=0\n");
    EXPECT_EQ(record->calls, QStringList({"connect", "disconnect"}));
    Rewrite("[SYSTEM]\nShowMode=1\n");
    EXPECT_TRUE(link->Connected());
    EXPECT_EQ(record->calls, QStringList({"connect", "disconnect", "connect"}));
}

// ---- The event handlers

struct StageCase {
    // byFileName sets AutoChangeSegbyFilename, and stage is the stage expected after the open.
    const char* name;
    bool byFileName;
    int stage;
};
class StageFromFileNameTest : public LinkTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StageFromFileNameTest, FirstCharacterPicksTheStage) {
    const StageCase c = GetParam();
    // The first load leaves the setting off. The case's value then comes in through Rewrite, as a
    // later settings change would.
    Load(QStringLiteral("[SYSTEM]\nShowMode=1\n[TIME3]\nName=Third\n[TIME9]\nName=Ninth\n").toUtf8());
    Rewrite(
        QStringLiteral("[SYSTEM]\nShowMode=1\nAutoChangeSegbyFilename=%1\n[TIME3]\nName=Third\n[TIME9]\nName=Ninth\n")
            .arg(c.byFileName ? 1 : 0)
            .toUtf8());
    program->Open(QStringLiteral("/home/me/talks/") + QString::fromUtf8(c.name));
    EXPECT_EQ(engine->stages().CurrentStage(), c.stage);
    // Each open logs the full path of the file, whether or not the stage changes.
    EXPECT_EQ(host.linkLogs, QStringList({QStringLiteral("打开文件: /home/me/talks/") + QString::fromUtf8(c.name)}));
}
// A leading digit picks its stage, even with no space after it, as in "9.pptx". A leading 0, a
// digit later in the name, a full-width digit, or the setting off each leave stage 1.
INSTANTIATE_TEST_SUITE_P(Names, StageFromFileNameTest,
                         ::testing::Values(StageCase{"3 Keynote.odp", true, 3}, StageCase{"9.pptx", true, 9},
                                           StageCase{"0 Opening.odp", true, 1}, StageCase{"Keynote 3.odp", true, 1},
                                           StageCase{"３ full-width.odp", true, 1},
                                           StageCase{"3 Keynote.odp", false, 1}));

// The setting is read from the file at each open. Here it is written with no Reload, and the open
// of "4 Panel.odp" still moves to stage 4, though the ini has no [TIME4] section.
TEST_F(LinkTest, StageFromFileNameIsReadAtEachOpen) {
    Load("[SYSTEM]\nShowMode=1\n");
    // Changed by hand while the program runs, with no settings load in between.
    home.write(QStringLiteral("js.ini"), "[SYSTEM]\nShowMode=1\nAutoChangeSegbyFilename=1\n");
    program->Open(QStringLiteral("/t/4 Panel.odp"));
    EXPECT_EQ(engine->stages().CurrentStage(), 4);
}

// With jsMode=1 the default stage counts down from 05:00. After 100 seconds and a stop, the
// display shows the time used, 01:40.
TEST_F(LinkTest, OpeningAfterAStopResetsTheDisplayToTheStageStart) {
    Load("[SYSTEM]\nShowMode=1\njsMode=1\n");
    engine->Action_startExecute();
    Seconds(100);
    engine->Action_stopExecute();
    ASSERT_EQ(engine->state(), State::Stopped);
    EXPECT_EQ(host.time(), "01:40");  // the time used

    // The open runs the start action once. From Stopped, this only returns the engine to Ready and
    // shows the full 05:00 again.
    program->Open(QStringLiteral("/t/deck.odp"));
    EXPECT_EQ(engine->state(), State::Ready);
    EXPECT_EQ(host.time(), "05:00");
    EXPECT_EQ(host.actions, QStringList({"start"}));
}

// Three seconds into the count, opening "2 Talk.odp" neither changes the stage nor touches the
// count, which still shows 04:57.
TEST_F(LinkTest, OpeningWhileTimingLeavesTheCountAlone) {
    Load("[SYSTEM]\nShowMode=1\nAutoChangeSegbyFilename=1\n");
    engine->Action_startExecute();
    Seconds(3);
    program->Open(QStringLiteral("/t/2 Talk.odp"));
    EXPECT_EQ(engine->state(), State::Running);
    EXPECT_EQ(engine->stages().CurrentStage(), 1);  // as the stage action: not while the tick runs
    EXPECT_EQ(host.time(), "04:57");
}

struct BeginCase {
    const char* before;  // what the timer did before the show began
    QStringList actions;
};
class ShowBeginTest : public LinkTest, public ::testing::WithParamInterface<BeginCase> {};

// Whatever the timer did first, the show's beginning runs one start action and counts from the
// stage's start. One second later the display shows 04:59, not a value carried over from the 200
// seconds before.
TEST_P(ShowBeginTest, StartsFromTheBeginningOfTheStage) {
    Load("[SYSTEM]\nShowMode=1\njsMode=1\n");
    const QString before = QString::fromLatin1(GetParam().before);
    if (before != u"ready") {
        engine->Action_startExecute();
        Seconds(200);
        if (before == u"stopped")
            engine->Action_stopExecute();
        if (before == u"paused")
            engine->Action_pauseExecute();
    }
    const Presentation p = program->Open(QStringLiteral("/t/deck.odp"));
    // Clears the actions so that only those of the show's beginning are compared.
    host.actions.clear();
    program->BeginShow(p);
    EXPECT_EQ(host.actions, GetParam().actions);
    EXPECT_EQ(engine->state(), State::Running);
    Seconds(1);
    EXPECT_EQ(host.time(), "04:59");
}
INSTANTIATE_TEST_SUITE_P(States, ShowBeginTest,
                         ::testing::Values(BeginCase{"ready", {"start"}},
                                           BeginCase{"running",
                                                     {"start"}},  // a show beginning while timing restarts it
                                           BeginCase{"paused", {"start"}},
                                           BeginCase{"stopped", {"start"}}));  // the open already cleared the display

// Here the open comes before the timing, so the show begins on a Stopped timer. The first start
// clears it to Ready, and the second starts the count.
TEST_F(LinkTest, ShowBeginningAfterAStopClearsThenStarts) {
    Load("[SYSTEM]\nShowMode=1\njsMode=1\n");
    const Presentation p = program->Open(QStringLiteral("/t/deck.odp"));
    engine->Action_startExecute();
    Seconds(10);
    engine->Action_stopExecute();
    host.actions.clear();
    program->BeginShow(p);
    EXPECT_EQ(host.actions, QStringList({"start", "start"}));
    EXPECT_EQ(engine->state(), State::Running);
}

// Counting up, 5 seconds show 00:05. Each end of a show runs the stop action again, even when the
// timer is already stopped.
TEST_F(LinkTest, ShowEndRunsTheStopActionWhateverTheState) {
    Load("[SYSTEM]\nShowMode=1\njsMode=0\n");
    const Presentation p = program->Open(QStringLiteral("/t/deck.odp"));
    program->BeginShow(p);
    Seconds(5);
    program->EndShow(p);
    EXPECT_EQ(engine->state(), State::Stopped);
    EXPECT_EQ(host.time(), "00:05");
    program->EndShow(p);  // already stopped
    EXPECT_EQ(host.actions, QStringList({"start", "stop", "stop"}));
    EXPECT_EQ(engine->state(), State::Stopped);
}

TEST_F(LinkTest, ClosingResetsOnlyAStoppedResult) {
    Load("[SYSTEM]\nShowMode=1\njsMode=0\n");
    const Presentation first = program->Open(QStringLiteral("/t/first.odp"));
    const Presentation second = program->Open(QStringLiteral("/t/second.odp"));
    program->BeginShow(second);
    Seconds(2);
    // By this point the link log has only two entries, and the timer keeps running.
    program->Close(first);  // while timing: nothing
    EXPECT_EQ(host.linkLogs.size(), 2);
    EXPECT_EQ(engine->state(), State::Running);

    program->EndShow(second);
    // Once the timer is stopped, closing the presentation logs the close and resets a count-up
    // display to 00:00 in Ready.
    program->Close(second);
    EXPECT_EQ(host.linkLogs.last(), "关闭文件: /t/second.odp");
    EXPECT_EQ(engine->state(), State::Ready);
    EXPECT_EQ(host.time(), "00:00");
}

// ---- Close countdown and time-up step

TEST_F(LinkTest, CountUpWarnsForTheLastTenSecondsOfTheGraceAndClosesAtItsEnd) {
    // The count up runs on the default five-minute stage with a 30-second grace, so the close
    // moment is 5:30. The ten warnings fall on 5:20 through 5:29, each naming the seconds left and
    // prefixed with the hint_closeppt1 text.
    Load(QStringLiteral("[SYSTEM]\nShowMode=1\njsMode=0\nAutoClosePPT=1\nAutoClosePPTSecs=30\n"
                        "AutoClosePPTHintSecs=10\nhint_closeppt1=还有\n")
             .toUtf8());
    const Presentation p = program->Open(QStringLiteral("/t/deck.odp"));
    program->BeginShow(p);
    Seconds(5 * 60 + 29);
    EXPECT_TRUE(Closes().isEmpty());
    ASSERT_EQ(host.balloonMoments(),
              QStringList({"5:20", "5:21", "5:22", "5:23", "5:24", "5:25", "5:26", "5:27", "5:28", "5:29"}));
    EXPECT_EQ(host.balloons.first().text, "还有10秒后将自动关闭PPT播放。");
    EXPECT_EQ(host.balloons.last().text, "还有1秒后将自动关闭PPT播放。");
    EXPECT_EQ(host.balloons.first().header, "提示");
    EXPECT_EQ(host.balloons.first().timeoutMs, 1500);

    // The close comes at 5:30 and adds no eleventh warning.
    Seconds(1);
    EXPECT_EQ(Closes(), QStringList({"close deck.odp"}));
    EXPECT_EQ(host.balloons.size(), 10);
}

TEST_F(LinkTest, CountDownWarnsBeforeZeroAndClosesOnTheSecondItReachesZero) {
    // A two-minute countdown with no grace warns at 0:05 down to 0:01 remaining. It closes the
    // presentation on the tick that shows 00:00, the 120th second.
    Load(
        "[SYSTEM]\nShowMode=1\njsMode=1\nAutoClosePPT=1\nAutoClosePPTSecs=0\nAutoClosePPTHintSecs=5\n"
        "[TIME1]\nTime_M_ST=2\n");
    const Presentation p = program->Open(QStringLiteral("/t/deck.odp"));
    program->BeginShow(p);
    Seconds(119);
    EXPECT_EQ(host.time(), "00:01");
    EXPECT_EQ(host.balloonMoments(), QStringList({"0:05", "0:04", "0:03", "0:02", "0:01"}));
    EXPECT_TRUE(Closes().isEmpty());
    Seconds(1);
    EXPECT_EQ(host.time(), "00:00");
    EXPECT_EQ(Closes(), QStringList({"close deck.odp"}));
}

TEST_F(LinkTest, CountDownOvertimeCountsTheGraceUp) {
    // A five-second countdown with a 10-second grace counts on into overtime. The three warnings
    // fall on overtime 0:07 to 0:09, with no prefix because hint_closeppt1 is unset, and the close
    // comes at overtime 0:10.
    Load(
        "[SYSTEM]\nShowMode=1\njsMode=1\nAutoClosePPT=1\nAutoClosePPTSecs=10\nAutoClosePPTHintSecs=3\n"
        "[TIME1]\nTime_M_ST=0\nTime_S_ST=5\n");
    const Presentation p = program->Open(QStringLiteral("/t/deck.odp"));
    program->BeginShow(p);
    Seconds(5);  // zero: the grace is not over, nothing closes
    EXPECT_TRUE(Closes().isEmpty());
    Seconds(9);
    EXPECT_EQ(host.time(), "00:09");  // the overtime
    ASSERT_EQ(host.balloonMoments(), QStringList({"0:07", "0:08", "0:09"}));
    EXPECT_EQ(host.balloons.first().text, "3秒后将自动关闭PPT播放。");
    Seconds(1);
    EXPECT_EQ(Closes(), QStringList({"close deck.odp"}));
}

TEST_F(LinkTest, CountUpWithoutGraceClosesOncePerTimeUp) {
    // With no grace, the close moment is the stage's end at 10 seconds. Only deck.odp closes,
    // though notes.odp is also open.
    Load("[SYSTEM]\nShowMode=1\njsMode=0\nAutoClosePPT=1\n[TIME1]\nTime_M_ST=0\nTime_S_ST=10\n");
    program->AlreadyOpen(QStringLiteral("/t/notes.odp"));
    const Presentation p = program->Open(QStringLiteral("/t/deck.odp"));
    program->BeginShow(p);
    Seconds(10);
    // The countdown step closes at the close moment; the time-up step of the same second does not close
    // the next presentation as well.
    EXPECT_EQ(Closes(), QStringList({"close deck.odp"}));
}

TEST_F(LinkTest, AfterTheCloseMomentAnOpenPresentationClosesWithoutNegativeWarnings) {
    // The close moment is 12 seconds: the 10-second stage plus a 2-second grace. The five-second
    // hint puts warnings only before that moment.
    Load(
        "[SYSTEM]\nShowMode=1\njsMode=0\nAutoClosePPT=1\nAutoClosePPTSecs=2\nAutoClosePPTHintSecs=5\n"
        "[TIME1]\nTime_M_ST=0\nTime_S_ST=10\n");
    const Presentation p = program->Open(QStringLiteral("/t/deck.odp"));
    program->BeginShow(p);
    Seconds(12);
    EXPECT_EQ(Closes().size(), 1);
    const qsizetype warnings = host.balloons.size();
    // A presentation still open after the close moment is closed on the following ticks. It gets
    // no warning, which would have a negative number of seconds left.
    program->AlreadyOpen(QStringLiteral("/t/other.odp"));  // the program did not close everything
    Seconds(2);
    EXPECT_EQ(host.balloons.size(), warnings);
    for (const auto& b : host.balloons)
        EXPECT_FALSE(b.text.startsWith(u'-')) << b.text.toStdString();
    EXPECT_EQ(Closes(), QStringList({"close deck.odp", "close other.odp"}));
}

// openPresentation decides whether a presentation is open before the count starts. No show is
// begun in these cases.
struct QuietCase {
    const char* ini;
    bool openPresentation;
};
class QuietCountdownTest : public LinkTest, public ::testing::WithParamInterface<QuietCase> {};

// Fifteen seconds pass the 10-second stage, inside a 100-second hint window. None of the three
// settings warns or closes, and the count up still shows 00:15.
TEST_P(QuietCountdownTest, NeitherWarnsNorCloses) {
    Load(GetParam().ini);
    if (GetParam().openPresentation)
        program->AlreadyOpen(QStringLiteral("/t/deck.odp"));
    engine->Action_startExecute();
    Seconds(15);
    EXPECT_TRUE(Closes().isEmpty());
    EXPECT_TRUE(host.balloons.isEmpty());
    EXPECT_EQ(host.time(), "00:15");  // the count goes on
}
INSTANTIATE_TEST_SUITE_P(
    Cases, QuietCountdownTest,
    ::testing::Values(
        // auto-close off
        QuietCase{"[SYSTEM]\nShowMode=1\njsMode=0\nAutoClosePPTHintSecs=100\n[TIME1]\nTime_M_ST=0\nTime_S_ST=10\n",
                  true},
        // full screen: auto-close is not even read
        QuietCase{"[SYSTEM]\nShowMode=0\njsMode=0\nAutoClosePPT=1\nAutoClosePPTHintSecs=100\n[TIME1]\nTime_M_ST=0\n"
                  "Time_S_ST=10\n",
                  true},
        // no presentation open
        QuietCase{"[SYSTEM]\nShowMode=1\njsMode=0\nAutoClosePPT=1\nAutoClosePPTHintSecs=100\n[TIME1]\nTime_M_ST=0\n"
                  "Time_S_ST=10\n",
                  false}));

}  // namespace
