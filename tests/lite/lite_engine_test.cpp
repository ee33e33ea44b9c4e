// The lite timing engine driven through its operations and the tick, with a manual clock.
#include <gtest/gtest.h>

#include <memory>

#include "lite/lite_engine.h"
#include "lite_recording_host.h"
#include "settings/settings_file.h"
#include "support/manual_clock.h"
#include "support/temp_home.h"

namespace {

using State = LiteEngine::State;

class LiteEngineTest : public ::testing::Test {
  protected:
    void Load(const QByteArray& ini) {
        home.write(QStringLiteral("js.ini"), ini);
        settings = std::make_unique<SettingsFile>(home.file(QStringLiteral("js.ini")));
        engine = std::make_unique<LiteEngine>(*settings, host, clock);
        engine->LoadSettings();
    }
    // One 500 ms tick through the real driver (nothing happens while it is off).
    void Tick() {
        clock.advance(500);
        engine->tick().onTimeout();
    }
    void Seconds(int n) {
        for (int i = 0; i < 2 * n; ++i)
            Tick();
    }
    LiteSession& s() { return engine->session(); }

    TempHome home;
    ManualClock clock;
    LiteRecordingHost host;
    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<LiteEngine> engine;
};

struct TickCase {
    const char* name;
    const char* ini;
    int seconds;          // counted after Start
    const char* entered;  // phases shown, each with the time on display then
    const char* sounds;   // phase sounds asked for
    const char* shown;
    const char* note;
    State state;
    char code;              // PhaseCode afterwards
    const char* stopShown;  // after a Stop then; nullptr where the count has already stopped
    const char* stopNote;
};

void PrintTo(const TickCase& c, std::ostream* os) {
    *os << c.name;
}

class LiteTickTest : public LiteEngineTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(LiteTickTest, CountsAndEntersPhases) {
    const TickCase c = GetParam();
    Load(QByteArray(c.ini));
    engine->Action_startExecute();
    ASSERT_EQ(engine->state(), State::Running);
    Seconds(c.seconds);
    EXPECT_EQ(host.entered.join(u' '), QString::fromUtf8(c.entered));
    EXPECT_EQ(host.sounds, QString::fromUtf8(c.sounds));
    EXPECT_EQ(host.time(), QString::fromUtf8(c.shown));
    EXPECT_EQ(host.note, QString::fromUtf8(c.note));
    EXPECT_EQ(engine->state(), c.state);
    EXPECT_EQ(engine->TickEnabled(), c.state == State::Running);
    EXPECT_EQ(s().PhaseCode, QLatin1Char(c.code));
    if (c.stopShown != nullptr) {
        engine->Action_stopExecute();
        EXPECT_EQ(host.time(), QString::fromUtf8(c.stopShown));
        EXPECT_EQ(host.note, QString::fromUtf8(c.stopNote));
        EXPECT_EQ(engine->state(), State::Stopped);
        EXPECT_EQ(host.commands.startCaption, "清零");
    }
    EXPECT_TRUE(host.messages.isEmpty());
}

// jsMode=1 counts up. Alarms are elapsed time in both modes; final seconds are remaining time.
INSTANTIATE_TEST_SUITE_P(
    Cases, LiteTickTest,
    ::testing::Values(
        TickCase{"alarm 0:00 counting down", "[TIME]\nTime_M_ST1=0\nTime_S_ST1=10\n", 5, "", "", "00:05", "",
                 State::Running, '1', "00:05", "实际用时"},
        TickCase{"alarm 0:00 counting up", "[SYSTEM]\njsMode=1\n[TIME]\nTime_M_ST1=0\nTime_S_ST1=10\n", 5, "", "",
                 "00:05", "", State::Running, '1', "00:05", "实际用时"},
        TickCase{"alarm counting up",
                 "[SYSTEM]\njsMode=1\n[TIME]\nTime_M_ST1=0\nTime_S_ST1=10\nTime_S_A11=3\n"
                 "Note_A11=报警\n",
                 5, "1@00:03", "1", "00:05", "报警", State::Running, '1', "00:05", "实际用时"},
        TickCase{"alarm counting down", "[TIME]\nTime_M_ST1=0\nTime_S_ST1=10\nTime_S_A11=3\nNote_A11=报警\n", 5,
                 "1@00:07", "1", "00:05", "报警", State::Running, '4', "00:05", "实际用时"},
        TickCase{"count down 1:00 with final seconds 2", "[TIME]\nTime_M_ST1=1\nTime_S_djs1=2\n", 62, "7@00:00", "7",
                 "00:00", "时间到", State::Stopped, '0', nullptr, nullptr},
        TickCase{"count down 0:05 with final seconds 3", "[TIME]\nTime_M_ST1=0\nTime_s_ST1=5\nTime_S_djs1=3\n", 6,
                 "6@00:03 7@00:00", "6667", "00:00", "时间到", State::Stopped, '0', nullptr, nullptr},
        TickCase{"count up 0:30 with final seconds 10",
                 "[SYSTEM]\njsMode=1\n[TIME]\nTime_M_ST1=0\nTime_S_ST1=30\nTime_S_djs1=10\n", 32, "6@00:20 7@00:30",
                 "66666666667", "00:30", "时间到", State::Stopped, '0', nullptr, nullptr},
        TickCase{"12 minutes padded with zero counting down", "[SYSTEM]\nAddZero=0\n[TIME]\nTime_M_ST1=12\n", 7 * 60,
                 "", "", " 5:00", "", State::Running, '1', " 7:00", "实际用时"},
        TickCase{"12 minutes padded with zero counting up", "[SYSTEM]\njsMode=1\nAddZero=0\n[TIME]\nTime_M_ST1=12\n",
                 5 * 60, "", "", " 5:00", "", State::Running, '1', " 5:00", "实际用时"},
        TickCase{"overtime goes on counting down", "[SYSTEM]\nLiteAutoStop=0\n[TIME]\nTime_M_ST1=0\nTime_S_ST1=3\n", 5,
                 "7@00:00", "7", "00:02", "超　时：", State::Running, '7', "00:02", "超　时："},
        TickCase{"overtime goes on counting up",
                 "[SYSTEM]\njsMode=1\nLiteAutoStop=0\n[NOTELABEL]\nOver=加时\n[TIME]\nTime_M_ST1=0\nTime_S_ST1=3\n", 5,
                 "7@00:03", "7", "00:05", "加时", State::Running, '7', "00:02", "超　时："}),
    [](const ::testing::TestParamInfo<TickCase>& param) { return "case" + std::to_string(param.index); });

TEST_F(LiteEngineTest, PhaseNotesFollowTheTimeSectionOutsideTimeOnlyMode) {
    const QByteArray notes =
        "[TIME]\nTime_M_ST1=0\nTime_S_ST1=5\nTime_S_A11=1\nTime_S_djs1=3\nNote_ST1=开始\nNote_A11=报警\n"
        "Note_D1=倒数\nNote_O1=超时\n";
    struct Row {
        const char* showMode;
        QStringList notes;
    };
    for (const Row& row :
         {Row{"0", {"开始", "报警", "倒数", "超时", "超　时：", "时间到"}}, Row{"1", {"超　时：", "时间到"}}}) {
        host = LiteRecordingHost();
        Load("[SYSTEM]\nShowMode=" + QByteArray(row.showMode) + "\n" + notes);
        engine->Action_startExecute();
        Seconds(5);
        QStringList shown;
        for (const QString& call : host.calls) {
            if (call.startsWith(u"note "))
                shown << call.mid(5);
        }
        EXPECT_EQ(shown, row.notes) << "ShowMode " << row.showMode;
    }
}

TEST_F(LiteEngineTest, StartRefusesZeroStandardTimeOnlyWhenCountingDown) {
    for (const char* mode : {"0", "1"}) {
        host = LiteRecordingHost();
        Load("[SYSTEM]\njsMode=" + QByteArray(mode) + "\n[TIME]\nTime_M_ST1=0\nTime_S_ST1=0\n");
        engine->Action_startExecute();
        const bool countingDown = QByteArray(mode) == "0";
        EXPECT_EQ(host.messages, countingDown ? QStringList{"标准时间不能为零！"} : QStringList{}) << mode;
        EXPECT_EQ(engine->state(), countingDown ? State::Ready : State::Running) << mode;
        EXPECT_EQ(engine->TickEnabled(), !countingDown) << mode;
    }
}

TEST_F(LiteEngineTest, StartSoundPlaysBeforeTheStartPhaseFromTheProgramFolder) {
    home.write(QStringLiteral("start.wav"), "RIFF");
    struct Row {
        QString sf0;
        QString played;  // empty: no start sound
    };
    for (const Row& row : {Row{u"start.wav"_qs, home.file(u"start.wav"_qs)},
                           Row{home.file(u"start.wav"_qs), home.file(u"start.wav"_qs)}, Row{u"missing.wav"_qs, {}}}) {
        host = LiteRecordingHost();
        Load(("[Sound]\nSF0=" + row.sf0 + "\n[TIME]\nNote_ST1=开始\n").toUtf8());
        engine->Action_startExecute();
        QStringList expected{u"leave adjust"_qs};
        if (!row.played.isEmpty())
            expected << u"start sound "_qs + row.played;
        expected << u"note 开始"_qs << u"focus stop"_qs;
        EXPECT_EQ(host.calls, expected) << row.sf0.toStdString();
        EXPECT_TRUE(host.sounds.isEmpty());  // the start phase asks for no phase sound
    }
}

TEST_F(LiteEngineTest, PauseHoldsTheCountAndStopThenClearShowsTheReadyTime) {
    Load("[TIME]\nTime_M_ST1=1\nNote_ST1=开始\n");
    engine->Action_startExecute();
    Seconds(3);
    engine->Action_pauseExecute();
    EXPECT_EQ(host.commands.pauseCaption, "继续");
    EXPECT_FALSE(engine->TickEnabled());
    Seconds(5);
    EXPECT_EQ(host.time(), "00:57");
    engine->Action_pauseExecute();
    EXPECT_EQ(host.commands.pauseCaption, "暂停");
    Seconds(2);
    EXPECT_EQ(host.time(), "00:55");
    EXPECT_TRUE(host.sounds.isEmpty());

    engine->Action_stopExecute();
    EXPECT_EQ(host.time(), "00:05");
    EXPECT_EQ(host.note, "实际用时");
    EXPECT_FALSE(host.commands.settings);
    engine->Action_startExecute();  // Clear
    EXPECT_EQ(engine->state(), State::Ready);
    EXPECT_EQ(host.time(), "01:00");
    EXPECT_EQ(host.note, "");
    EXPECT_EQ(host.calls.mid(host.calls.size() - 2), QStringList({"looks 0", "note "}));
    EXPECT_EQ(host.commands.startCaption, "开始");
    EXPECT_TRUE(host.commands.settings);
    EXPECT_FALSE(host.commands.reset);
}

TEST_F(LiteEngineTest, TimeLabelIsCentredWhenItsLengthChangesAndTitleShowsTimeWhileMinimised) {
    Load("[TIME]\nTime_M_ST1=100\nTime_S_ST1=1\n");
    EXPECT_EQ(host.time(), "100:01");
    EXPECT_EQ(host.centrings, 1);
    EXPECT_EQ(host.title, "Tickora精简版");
    engine->Action_startExecute();
    Seconds(1);
    EXPECT_EQ(host.centrings, 1);  // the blank separator keeps the length
    host.minimised = true;
    Seconds(1);
    EXPECT_EQ(host.time(), "99:59");
    EXPECT_EQ(host.centrings, 2);
    EXPECT_EQ(host.title, "99:59");
    host.minimised = false;
    Tick();
    EXPECT_EQ(host.title, "Tickora精简版");
}

TEST_F(LiteEngineTest, CentringFollowsTheTimelableSectionNotTimeLabel) {
    Load("[TIMELABEL]\nCenter=1\n[Timelable]\ncenter=0\n");
    engine->Action_startExecute();
    Seconds(2);
    EXPECT_EQ(host.centrings, 0);
}

}  // namespace
