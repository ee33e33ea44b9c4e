// The timing engine and the event sounds wired as the main window wires them: the sound decisions
// that span both (the announce action, the final-seconds voice).
#include <gtest/gtest.h>

#include <memory>

#include "engine/recording_host.h"
#include "engine/timer_engine.h"
#include "settings/settings_file.h"
#include "sound/event_sounds.h"
#include "sound/sound_fakes.h"
#include "support/manual_clock.h"
#include "support/temp_home.h"

namespace {

// The window's forwards from the engine to the sounds, one line each, recorded as the engine's fake
// records them.
class WiredHost : public RecordingHost {
  public:
    explicit WiredHost(EventSounds& eventSounds) : sounds_(eventSounds) {}

    void PhaseSound(const TimingValues& t) override {
        RecordingHost::PhaseSound(t);
        sounds_.EnterPhaseSound(t);
    }
    void FinalSecondSound(const TimingValues& t) override {
        RecordingHost::FinalSecondSound(t);
        sounds_.PlayPhaseSound(t);
    }
    bool PauseSound(const TimingValues& t) override { return sounds_.PauseSound(t); }
    bool ContinueSound(const TimingValues& t) override { return sounds_.ContinueSound(t); }
    void StopSound(const TimingValues& t, OvertimeAction action) override { sounds_.StopSound(t, action); }

  private:
    EventSounds& sounds_;
};

class TimerSoundsTest : public ::testing::Test {
  protected:
    void Load(const QByteArray& ini) {
        home.write(QStringLiteral("js.ini"), ini);
        engine.LoadProgramme();
        sounds.setRandom([] { return 1; });  // no signature sound
        sounds.CheckUserSounds();
        player.calls.clear();
    }
    void Seconds(int n) {
        for (int i = 0; i < 2 * n; ++i) {
            clock.advance(500);
            engine.tick().onTimeout();
        }
    }
    int FilePlays() const { return static_cast<int>(player.calls.filter(QStringLiteral("play ")).size()); }

    TempHome home;
    SettingsFile settings{home.file(QStringLiteral("js.ini"))};
    ManualClock clock;
    RecordingPlayer player;
    RecordingSpeech speech;
    RecordingSoundHost soundHost;
    EventSounds sounds{settings, player, speech, soundHost};
    WiredHost host{sounds};
    TimerEngine engine{settings, host, clock};
};

TEST_F(TimerSoundsTest, AnnounceSwitchesTheFinalSecondsToSpeech) {
    home.write(QStringLiteral("tick.wav"), "x");
    Load(
        "[SYSTEM]\njsMode=1\nSoundMode_djs=0\n[Sound]\nSF6=tick.wav\n[TIME1]\nTime_M_ST=0\nTime_S_ST=10\nT6=1\n"
        "Time_S_djs=5\n");
    engine.Action_startExecute();
    Seconds(6);  // 00:05 enters the final seconds, 00:04 is their first further second
    EXPECT_EQ(FilePlays(), 2);
    sounds.Action_BSExecute(engine.Timing(), true);  // Ctrl+B
    Seconds(2);
    EXPECT_EQ(FilePlays(), 2);
    EXPECT_EQ(speech.events, QStringList({"Remain T4 sec", "T3", "T2"}));
}

TEST_F(TimerSoundsTest, AnnounceInSystemTimeSpeaksTheCountersAsTheyStand) {
    Load("[SYSTEM]\njsMode=2\nRemainTime=0\n");
    Seconds(3);
    sounds.Action_BSExecute(engine.Timing(), true);  // Ctrl+B
    EXPECT_EQ(speech.events, QStringList({"passed T0 sec"}));
}

TEST_F(TimerSoundsTest, OnlyASpokenPauseAndContinueAreLogged) {
    for (const char* mode : {"0", "1"}) {
        SCOPED_TRACE(mode);
        host.logs.clear();
        Load(QByteArray("[SYSTEM]\njsMode=0\nLog=1\nSoundMode_pause=") + mode + "\n");
        engine.Action_startExecute();
        engine.Action_pauseExecute();
        engine.Action_pauseExecute();
        engine.Action_stopExecute();
        const auto lines = host.logs.count(QStringLiteral("暂停计时.")) + host.logs.count(QStringLiteral("恢复计时."));
        EXPECT_EQ(lines, *mode == '1' ? 2 : 0);
        engine.Action_startExecute();  // Clear
    }
}

}  // namespace
