// The main window's side of the slide-show link over the real timing engine and operation log, with a
// presentation program in memory and a manual clock: each close-countdown formula gets the counters it needs,
// and the link's log lines do not depend on the log switch.
#include <gtest/gtest.h>

#include <memory>

#include "app/presentation_host_adapter.h"
#include "desktop/operation_log.h"
#include "engine/recording_host.h"
#include "engine/timer_engine.h"
#include "present/fake_presentation_client.h"
#include "present/presentation_link.h"
#include "settings/settings_file.h"
#include "support/manual_clock.h"
#include "support/temp_home.h"

namespace {

using State = TimerEngine::State;

// The engine's calls as the window answers them: the presentation steps go to the link, log lines to the log.
class WindowSide final : public RecordingHost {
  public:
    PresentationLink* link = nullptr;
    OperationLog* log = nullptr;
    void PresentationCountdownStep(CountdownKind kind) override {
        link->PresentationCountdownStep(ToCloseCountdown(kind));
    }
    void PresentationTimeUp() override { link->PresentationTimeUp(); }
    void Log(const QString& message) override { log->LogLine(message); }
};

class AdapterTest : public ::testing::Test {
  protected:
    void Load(const QByteArray& ini) {
        home.write(QStringLiteral("js.ini"), ini);
        settings = std::make_unique<SettingsFile>(home.file(QStringLiteral("js.ini")));
        engine = std::make_unique<TimerEngine>(*settings, window, clock);
        adapter = std::make_unique<PresentationHostAdapter>(
            *engine, log, [this](const QString& header, const QString& text, int timeoutMs) {
                const TimerSession& s = engine->session();
                balloons << QStringLiteral("%1:%2 %3 %4 %5")
                                .arg(s.Minutes)
                                .arg(s.Seconds, 2, 10, QLatin1Char('0'))
                                .arg(header, text)
                                .arg(timeoutMs);
            });
        auto client = std::make_unique<FakePresentationClient>(record);
        program = client.get();
        link = std::make_unique<PresentationLink>(*settings, *adapter, std::move(client));
        window.link = link.get();
        window.log = &log;
        engine->LoadProgramme();
        link->ApplySettingsStep();
    }
    void Seconds(int n) {
        for (int i = 0; i < 2 * n; ++i) {
            clock.advance(500);
            engine->tick().onTimeout();
        }
    }
    QStringList Closes() const { return record->calls.filter(QStringLiteral("close ")); }

    TempHome home;
    ManualClock clock;
    WindowSide window;
    OperationLog log{[] { return QStringLiteral("t"); }};
    QStringList balloons;  // "m:ss header text timeout" at the counters of the moment
    std::shared_ptr<FakeProgramRecord> record = std::make_shared<FakeProgramRecord>();
    FakePresentationClient* program = nullptr;
    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<TimerEngine> engine;
    std::unique_ptr<PresentationHostAdapter> adapter;
    std::unique_ptr<PresentationLink> link;
};

// One case per close-countdown formula: warnings for the last seconds before the close moment, then the close.
struct CountdownCase {
    const char* name;
    const char* ini;
    int secondsBeforeClose;
    QStringList balloons;
};
void PrintTo(const CountdownCase& c, std::ostream* os) {
    *os << c.name;
}
class AdapterCountdownTest : public AdapterTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(AdapterCountdownTest, WarnsThenClosesAtTheCloseMoment) {
    const CountdownCase& c = GetParam();
    Load(QByteArray("[SYSTEM]\nShowMode=2\nAutoClosePPT=1\nhint_closeppt1=还有\nhint_closeppt2=秒\n") + c.ini);
    program->BeginShow(program->Open(QStringLiteral("/t/deck.odp")));
    ASSERT_EQ(engine->state(), State::Running);
    Seconds(c.secondsBeforeClose);
    EXPECT_TRUE(Closes().isEmpty());
    EXPECT_EQ(balloons, c.balloons);
    Seconds(1);
    EXPECT_EQ(Closes(), QStringList({"close deck.odp"}));
}
INSTANTIATE_TEST_SUITE_P(
    Formulas, AdapterCountdownTest,
    ::testing::Values(CountdownCase{"CountUp",
                                    "jsMode=0\nAutoClosePPTSecs=3\nAutoClosePPTHintSecs=2\n[TIME1]\nTime_M_ST=1\n",
                                    62,
                                    {"1:01 提示 还有2秒 1500", "1:02 提示 还有1秒 1500"}},
                      CountdownCase{"CountDownBeforeZero",
                                    "jsMode=1\nAutoClosePPTSecs=0\nAutoClosePPTHintSecs=2\n[TIME1]\nTime_M_ST=1\n",
                                    59,
                                    {"0:02 提示 还有2秒 1500", "0:01 提示 还有1秒 1500"}},
                      CountdownCase{
                          "CountDownOvertime",
                          "jsMode=1\nAutoClosePPTSecs=4\nAutoClosePPTHintSecs=1\n[TIME1]\nTime_M_ST=0\nTime_S_ST=30\n",
                          33,
                          {"0:03 提示 还有1秒 1500"}}),
    [](const ::testing::TestParamInfo<CountdownCase>& param) { return std::string(param.param.name); });

TEST_F(AdapterTest, ShowsDriveTheEngineAndTheLinkLogsWithTheLogSwitchOff) {
    Load(
        "[SYSTEM]\nShowMode=1\njsMode=1\nLog=0\nAutoChangeSegbyFilename=1\n[TIME3]\nName=Third\nTime_M_ST=3\n"
        "Time_S_ST=0\n");
    const Presentation deck = program->Open(QStringLiteral("/t/3 deck.odp"));
    EXPECT_EQ(engine->stages().CurrentStage(), 3);
    program->BeginShow(deck);
    Seconds(2);
    EXPECT_EQ(window.time(), "02:58");
    program->EndShow(deck);
    EXPECT_EQ(engine->state(), State::Stopped);
    // A new show after the stop clears first, then counts from the stage's start.
    program->BeginShow(deck);
    EXPECT_EQ(engine->state(), State::Running);
    EXPECT_EQ(window.time(), "03:00");
    program->EndShow(deck);
    program->Close(deck);
    EXPECT_EQ(engine->state(), State::Ready);
    // The timing events follow the log switch; the link's lines do not.
    EXPECT_EQ(log.entries(), QStringList({"t: 打开文件: /t/3 deck.odp", "t: 关闭文件: /t/3 deck.odp"}));
}

}  // namespace
