// The slide-show link with a real LibreOffice Impress: the plugin's client as the program loads it, a link
// driven by a recording host over the real timing engine and the real tick, and the tests' own connection
// to the office doing what the user would.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <memory>

#include "engine/clock.h"
#include "linked_host.h"
#include "office_process.h"
#include "present/presentation_client.h"
#include "settings/settings_file.h"
#include "support/temp_home.h"

namespace {

using State = TimerEngine::State;

// Longest pause of the GUI thread while it runs: a probe that should fire every 20 ms.
class StallProbe {
  public:
    StallProbe() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.callOnTimeout([this] { maxGapMs_ = std::max(maxGapMs_, clock_.restart()); });
        clock_.start();
        timer_.start(20);
    }
    qint64 maxGapMs() const { return maxGapMs_; }

  private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 maxGapMs_ = 0;
};

class ImpressOfficeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const QString missing = OfficeProcess::Missing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        QString error;
        ASSERT_TRUE(office.Start(&error)) << error.toStdString();
        qputenv("TICKORA_OFFICE_PIPE", office.pipeName().toLatin1());
        // The office is ours: the client must never start another one.
        qputenv("TICKORA_OFFICE_PROGRAM", "/bin/true");
        qputenv("TICKORA_OFFICE_DEADLINE_MS", "2000");
    }
    void TearDown() override {
        if (engine)
            engine->tick().stop();
        link.reset();
    }

    // The main window's settings load with the client the program would load, then waits until the client
    // follows the office: it knows the presentation opened beforehand.
    void Link(const QByteArray& ini) {
        const OfficeDriver::Document warmup =
            office.driver().Load(office.MakePresentation(QStringLiteral("0 Warmup.odp")));
        (void)warmup;
        home.write(QStringLiteral("js.ini"), ini);
        settings = std::make_unique<SettingsFile>(home.file(QStringLiteral("js.ini")));
        engine = std::make_unique<TimerEngine>(*settings, host, clock);
        std::unique_ptr<PresentationClient> created = CreatePresentationClient();
        client = created.get();
        link = std::make_unique<PresentationLink>(*settings, host, std::move(created));
        host.engine = engine.get();
        host.link = link.get();
        engine->LoadProgramme();
        link->ApplySettingsStep();
        ASSERT_TRUE(link->Connected()) << "the Impress plugin did not load or refused to connect";
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return link->Dead() || client->ActivePresentation().has_value(); }, 30000));
        ASSERT_FALSE(link->Dead()) << "the client could not connect";
        ASSERT_TRUE(client->ActivePresentation().has_value()) << "the client never learnt of the open presentation";
    }
    int ShownSeconds() const { return engine->session().Minutes * 60 + engine->session().Seconds; }

    // On the tests' display where there is one: its second monitor brings the office's presenter console
    // into every show, which vetoes closing a document while the show runs.
    OfficeProcess office;
    TempHome home;
    SystemClock clock;
    LinkedHost host;
    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<TimerEngine> engine;
    PresentationClient* client = nullptr;  // owned by the link while it lives
    std::unique_ptr<PresentationLink> link;
};

TEST_F(ImpressOfficeTest, OpeningAPresentationSelectsTheStageOfItsFileName) {
    const QString path = office.MakePresentation(QStringLiteral("3 Keynote.odp"));
    ASSERT_NO_FATAL_FAILURE(
        Link("[SYSTEM]\nShowMode=1\njsMode=1\nAutoChangeSegbyFilename=1\n[TIME3]\nName=Third\nTime_M_ST=3\n"));
    office.driver().Load(path);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !host.linkLogs.isEmpty(); }, 10000));
    EXPECT_EQ(host.linkLogs, QStringList({QStringLiteral("打开文件: ") + path}));
    EXPECT_EQ(engine->stages().CurrentStage(), 3);
    EXPECT_EQ(host.time(), "03:00");
    EXPECT_EQ(client->ActivePresentation()->name, "3 Keynote.odp");
}

TEST_F(ImpressOfficeTest, TheShowStartsAndStopsTheCount) {
    const QString path = office.MakePresentation(QStringLiteral("Talk.odp"));
    ASSERT_NO_FATAL_FAILURE(Link("[SYSTEM]\nShowMode=1\njsMode=1\n"));
    const OfficeDriver::Document talk = office.driver().Load(path);
    ASSERT_TRUE(QTest::qWaitFor([this] { return host.linkLogs.size() == 1; }, 10000));

    office.driver().StartShow(talk);
    ASSERT_TRUE(QTest::qWaitFor([this] { return engine->state() == State::Running; }, 15000));
    QTest::qWait(2200);
    EXPECT_EQ(host.time(), "04:58");

    office.driver().EndShow(talk);
    ASSERT_TRUE(QTest::qWaitFor([this] { return engine->state() == State::Stopped; }, 10000));
    EXPECT_EQ(host.actions, QStringList({"start", "stop"}));
    EXPECT_EQ(host.note, "实际用时");
}

TEST_F(ImpressOfficeTest, WithoutGraceThePresentationClosesWhenTheCountReachesZero) {
    const QString path = office.MakePresentation(QStringLiteral("Short.odp"));
    ASSERT_NO_FATAL_FAILURE(Link(
        "[SYSTEM]\nShowMode=1\njsMode=1\nAutoClosePPT=1\nAutoClosePPTSecs=0\n[TIME1]\nTime_M_ST=0\nTime_S_ST=3\n"));
    const OfficeDriver::Document talk = office.driver().Load(path);
    ASSERT_TRUE(QTest::qWaitFor([this] { return host.linkLogs.size() == 1; }, 10000));
    office.driver().StartShow(talk);
    ASSERT_TRUE(QTest::qWaitFor([this] { return engine->state() == State::Running; }, 15000));
    QTest::qWait(2500);
    EXPECT_TRUE(office.driver().IsOpen(talk)) << "closed before zero";

    ASSERT_TRUE(QTest::qWaitFor([&] { return !office.driver().IsOpen(talk); }, 10000));
    // The close ended the show, which stopped the count at zero, and the close then cleared the display.
    ASSERT_TRUE(QTest::qWaitFor([this] { return host.linkLogs.size() == 2; }, 10000))
        << host.actions.join(u',').toStdString() << " / " << host.linkLogs.join(u',').toStdString() << " / "
        << host.times.join(u',').toStdString();
    EXPECT_EQ(host.linkLogs.last(), QStringLiteral("关闭文件: ") + path);
    EXPECT_EQ(host.actions, QStringList({"start", "stop", "start"}));
    const QStringList afterZero = host.times.mid(host.times.indexOf("00:00"));
    EXPECT_FALSE(afterZero.isEmpty());
    EXPECT_FALSE(afterZero.contains("00:02")) << "the overtime ran on after the close";
    EXPECT_EQ(engine->state(), State::Ready);
}

// The office dies mid-show (killed), or stops answering (stopped): the count goes on, on time, the link goes
// dead, and letting go of the link does not wait for the office.
struct FaultCase {
    const char* name;
    int signal;
    bool letGoAtOnce;  // the program closes while the office hangs, before the watchdog gives up
};
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}
class OfficeFaultTest : public ImpressOfficeTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(OfficeFaultTest, TheCountGoesOnAndNothingWaitsForTheOffice) {
    const FaultCase c = GetParam();
    const QString path = office.MakePresentation(QStringLiteral("Talk.odp"));
    ASSERT_NO_FATAL_FAILURE(
        Link("[SYSTEM]\nShowMode=1\njsMode=1\nAutoClosePPT=1\nAutoClosePPTSecs=0\nAutoClosePPTHintSecs=600\n"));
    const OfficeDriver::Document talk = office.driver().Load(path);
    ASSERT_TRUE(QTest::qWaitFor([this] { return host.linkLogs.size() == 1; }, 15000));
    office.driver().StartShow(talk);
    ASSERT_TRUE(QTest::qWaitFor([this] { return engine->state() == State::Running; }, 15000))
        << "show running: " << office.driver().ShowRunning(talk) << ", " << office.driver().lastError().toStdString()
        << "; the link did " << host.actions.join(u',').toStdString();
    ASSERT_GT(office.pid(), 0);

    StallProbe probe;
    QElapsedTimer since;
    since.start();
    const int shownAtFault = ShownSeconds();
    office.Signal(c.signal);

    if (c.letGoAtOnce) {
        QTest::qWait(300);  // a poll is under way and hangs
        QElapsedTimer closing;
        closing.start();
        link.reset();
        EXPECT_LT(closing.elapsed(), 3000) << "closing waited for the hung office";
        EXPECT_EQ(engine->state(), State::Running);
        return;
    }

    // Every second of the count asks the client for the active presentation and may warn: none of it may
    // wait for the office.
    EXPECT_TRUE(QTest::qWaitFor([this] { return link->Dead(); }, 6000)) << c.name;
    QTest::qWait(2000);
    const int counted = shownAtFault - ShownSeconds();
    const int elapsed = static_cast<int>(since.elapsed() / 1000);
    EXPECT_NEAR(counted, elapsed, 1) << "the count fell behind the clock";
    EXPECT_EQ(engine->state(), State::Running);
    EXPECT_LT(probe.maxGapMs(), 250) << "the GUI thread was held up";

    QElapsedTimer closing;
    closing.start();
    link.reset();
    EXPECT_LT(closing.elapsed(), 1000);
}
INSTANTIATE_TEST_SUITE_P(Faults, OfficeFaultTest,
                         ::testing::Values(FaultCase{"killed", SIGKILL, false}, FaultCase{"stopped", SIGSTOP, false},
                                           FaultCase{"stopped, closing at once", SIGSTOP, true}),
                         [](const ::testing::TestParamInfo<FaultCase>& param) {
                             return std::string(param.param.signal == SIGKILL ? "Killed" : "Stopped") +
                                    (param.param.letGoAtOnce ? "ClosingAtOnce" : "");
                         });

}  // namespace
