#include "sound/event_sounds.h"

#include <gtest/gtest.h>

#include <QDir>
#include <deque>
#include <functional>

#include "settings/settings_file.h"
#include "sound/sound_fakes.h"
#include "support/temp_home.h"

namespace {

class EventSoundsTest : public ::testing::Test {
  protected:
    EventSoundsTest() {
        sounds.setRandom([this] { return draws.empty() ? 1 : takeDraw(); });
        sounds.setScheduler([this](int ms, std::function<void()> what) {
            delays.push_back(ms);
            pending.push_back(std::move(what));
        });
    }
    int takeDraw() {
        const int d = draws.front();
        draws.pop_front();
        return d;
    }
    void runScheduled() {
        while (!pending.empty()) {
            auto next = std::move(pending.front());
            pending.pop_front();
            next();
        }
    }
    void withSoundFile(const char* key, const QString& name) {
        home.write(name, "x");
        settings.WriteString(u"Sound"_qs, QString::fromLatin1(key), name);
    }
    void enableCustom() {
        sounds.CheckUserSounds();
        player.calls.clear();
    }
    TimingValues at(QChar phase) const {
        TimingValues t;
        t.phase = phase;
        t.running = true;
        t.mode = TimerMode::CountDown;
        t.standardMinutes = 5;
        t.minutes = 0;
        t.seconds = 4;
        return t;
    }

    TempHome home;
    SettingsFile settings{home.file(u"js.ini"_qs)};
    RecordingPlayer player;
    RecordingSpeech speech;
    RecordingSoundHost host;
    EventSounds sounds{settings, player, speech, host};
    std::deque<int> draws;
    std::vector<int> delays;
    std::deque<std::function<void()>> pending;
};

TEST_F(EventSoundsTest, CheckUserSoundsListsExistingFilesOfStartToOvertime) {
    withSoundFile("SF0", u"start.wav"_qs);
    withSoundFile("SF3", u"alarm3.mp3"_qs);
    withSoundFile("SF8", u"pause.wav"_qs);  // pause and continue take no part
    settings.WriteString(u"Sound"_qs, u"SF1"_qs, u"missing.wav"_qs);
    sounds.CheckUserSounds();
    EXPECT_EQ(player.list, (QStringList{home.file(u"start.wav"_qs), home.file(u"alarm3.mp3"_qs)}));
    EXPECT_EQ(player.calls.mid(player.calls.size() - 2), (QStringList{u"select 0"_qs, u"open"_qs}));
    EXPECT_TRUE(sounds.userSoundsReady());
    EXPECT_TRUE(host.warnings.isEmpty());
}

TEST_F(EventSoundsTest, DeviceFailureWarnsOnEveryLoadAndLeavesCustomSoundsOff) {
    withSoundFile("SF0", u"start.wav"_qs);
    player.openSucceeds = false;
    sounds.CheckUserSounds();
    sounds.CheckUserSounds();
    EXPECT_FALSE(sounds.userSoundsReady());
    EXPECT_EQ(host.warnings, QStringList(2, EventSounds::DeviceErrorText()));
    player.calls.clear();
    sounds.PlayPhaseSound(at(u'0'));
    EXPECT_TRUE(player.calls.isEmpty());
}

TEST_F(EventSoundsTest, NoConfiguredFileMeansNoMessageAndSilentPauseInCustomMode) {
    withSoundFile("SF8", u"pause.wav"_qs);
    withSoundFile("SF9", u"continue.wav"_qs);
    sounds.CheckUserSounds();
    EXPECT_FALSE(sounds.userSoundsReady());
    EXPECT_TRUE(host.warnings.isEmpty());
    EXPECT_FALSE(sounds.PauseSound(at(u'1')));
    EXPECT_FALSE(sounds.ContinueSound(at(u'1')));
    EXPECT_EQ(player.calls, QStringList{u"clear"_qs});
    EXPECT_TRUE(speech.events.isEmpty());
}

TEST_F(EventSoundsTest, SpokenItemsByPhase) {
    settings.WriteInteger(u"SYSTEM"_qs, u"SoundMode_a"_qs, 1);
    sounds.setUseSoundFileFrom(keys::sys::SoundMode_a);
    ASSERT_FALSE(sounds.useSoundFile());
    TimingValues t = at(u'0');
    t.minutes = 3;
    t.seconds = 0;
    const struct {
        char phase;
        const char* expected;  // nullptr: nothing queued
    } table[] = {
        {'0', "Start pzr"},
        {'1', "Remain T3 minute"},
        {'4', "Remain T3 minute"},
        {'6', "T0"},
        {'7', "Timeisup pzr"},
        {'5', nullptr},
        {'8', nullptr},
        {'9', nullptr},
    };
    for (const auto& row : table) {
        speech.events.clear();
        t.phase = QChar::fromLatin1(row.phase);
        sounds.PlayPhaseSound(t);
        EXPECT_EQ(speech.events, row.expected ? QStringList{QString::fromLatin1(row.expected)} : QStringList())
            << row.phase;
    }
    EXPECT_TRUE(player.calls.isEmpty());
}

TEST_F(EventSoundsTest, EnteringAPhaseReadsThatPhasesModeKey) {
    // Each event's mode key alone decides; the final seconds' further seconds keep the entry's choice.
    const struct {
        char phase;
        const char* spokenKey;  // this key alone set to 1 makes the phase speak
    } table[] = {{'0', "SoundMode_st"},
                 {'1', "SoundMode_a"},
                 {'4', "SoundMode_a"},
                 {'6', "SoundMode_djs"},
                 {'7', "SoundMode_over"}};
    for (const auto& row : table) {
        for (const char* key : {"SoundMode_st", "SoundMode_a", "SoundMode_djs", "SoundMode_over"}) {
            settings.WriteInteger(u"SYSTEM"_qs, QString::fromLatin1(key), qstrcmp(key, row.spokenKey) == 0 ? 1 : 0);
        }
        speech.events.clear();
        sounds.EnterPhaseSound(at(QChar::fromLatin1(row.phase)));
        EXPECT_FALSE(sounds.useSoundFile()) << row.phase;
        EXPECT_EQ(speech.events.size(), 1) << row.phase;
        settings.WriteInteger(u"SYSTEM"_qs, QString::fromLatin1(row.spokenKey), 0);
        sounds.EnterPhaseSound(at(QChar::fromLatin1(row.phase)));
        EXPECT_TRUE(sounds.useSoundFile()) << row.phase;
    }
    EXPECT_EQ(EventSounds::ModeKeyFor(u'5')->spec.key, std::string("SoundMode_stop"));
    EXPECT_EQ(EventSounds::ModeKeyFor(u'8')->spec.key, std::string("SoundMode_pause"));
    EXPECT_EQ(EventSounds::ModeKeyFor(u'9')->spec.key, std::string("SoundMode_pause"));
}

TEST_F(EventSoundsTest, CustomSoundReplacesTheListAndTheSignatureFollowsOnEvenDraws) {
    withSoundFile("SF0", u"start.wav"_qs);
    withSoundFile("SF6", u"tick.wav"_qs);
    enableCustom();
    draws = {4, 7, 0};
    for (int i = 0; i < 3; ++i)
        sounds.PlayPhaseSound(at(u'6'));
    const QString tick = home.file(u"tick.wav"_qs);
    const QStringList once{u"clear"_qs, u"add "_qs + tick, u"select 0"_qs, u"open"_qs, u"play "_qs + tick};
    EXPECT_EQ(player.calls, once + once + once);  // the final-seconds file starts again every second
    EXPECT_EQ(speech.events, (QStringList{u"<signature>"_qs, u"<signature>"_qs}));
}

TEST_F(EventSoundsTest, CustomModeWithMissingFileOrMuteIsSilent) {
    withSoundFile("SF0", u"start.wav"_qs);
    settings.WriteString(u"Sound"_qs, u"SF2"_qs, u"gone.wav"_qs);
    enableCustom();
    draws = {0, 0};
    sounds.PlayPhaseSound(at(u'2'));
    EXPECT_TRUE(player.calls.isEmpty());
    EXPECT_TRUE(speech.events.isEmpty());  // no signature without a custom sound

    sounds.N_muteClick();
    EXPECT_TRUE(settings.ReadBool(u"SYSTEM"_qs, u"Mute"_qs, false));
    speech.events.clear();
    sounds.PlayPhaseSound(at(u'0'));
    sounds.setUseSoundFile(false);
    sounds.PlayPhaseSound(at(u'7'));
    EXPECT_TRUE(player.calls.isEmpty());
    EXPECT_TRUE(speech.events.isEmpty());

    sounds.N_muteClick();
    EXPECT_FALSE(settings.ReadBool(u"SYSTEM"_qs, u"Mute"_qs, true));
    EXPECT_EQ(speech.events, QStringList{u"<mute off>"_qs});
}

TEST_F(EventSoundsTest, FileNamesWithoutFolderAreTakenFromTheProgramFolder) {
    withSoundFile("SF0", u"start.wav"_qs);
    const QString elsewhere = QDir::currentPath();
    QDir::setCurrent(QDir::tempPath());
    enableCustom();
    sounds.PlayPhaseSound(at(u'0'));
    QDir::setCurrent(elsewhere);
    EXPECT_TRUE(player.calls.contains(u"play "_qs + home.file(u"start.wav"_qs)));
}

TEST_F(EventSoundsTest, PauseContinueAndStop) {
    withSoundFile("SF0", u"start.wav"_qs);
    withSoundFile("SF8", u"pause.wav"_qs);
    withSoundFile("SF5", u"stop.wav"_qs);
    enableCustom();
    player.playing = true;  // a custom sound is still playing
    EXPECT_FALSE(sounds.PauseSound(at(u'1')));
    ASSERT_GE(player.calls.size(), 2);
    EXPECT_EQ(player.calls.first(), u"stop"_qs);
    EXPECT_EQ(player.calls.last(), u"play "_qs + home.file(u"pause.wav"_qs));

    // spoken mode
    settings.WriteInteger(u"SYSTEM"_qs, u"SoundMode_pause"_qs, 1);
    settings.WriteInteger(u"SYSTEM"_qs, u"SoundMode_stop"_qs, 1);
    EXPECT_TRUE(sounds.PauseSound(at(u'1')));
    EXPECT_TRUE(sounds.ContinueSound(at(u'1')));
    TimingValues t = at(u'1');
    t.minutes = 3;
    t.seconds = 20;
    sounds.StopSound(t, OvertimeAction::None);
    settings.WriteBool(u"SYSTEM"_qs, u"EndShowDetail"_qs, false);
    sounds.StopSound(t, OvertimeAction::None);
    EXPECT_EQ(speech.events,
              (QStringList{u"pause"_qs, u"continue"_qs, u"Stop realused T1 min T40 sec quenby"_qs, u"Stop quenby"_qs}));
}

TEST_F(EventSoundsTest, StopInOvertimeCutsThePlayingSoundUnlessTheOvertimeActionIsStop) {
    withSoundFile("SF0", u"start.wav"_qs);
    withSoundFile("SF5", u"stop.wav"_qs);
    enableCustom();
    const struct {
        char phase;
        OvertimeAction action;
        bool cut;
    } table[] = {{'7', OvertimeAction::None, true},
                 {'7', OvertimeAction::Reset, true},
                 {'7', OvertimeAction::Stop, false},
                 {'3', OvertimeAction::None, false}};
    for (const auto& row : table) {
        player.calls.clear();
        player.playing = true;
        sounds.StopSound(at(QChar::fromLatin1(row.phase)), row.action);
        EXPECT_EQ(player.calls.value(0) == u"stop", row.cut) << row.phase << static_cast<int>(row.action);
    }
}

TEST_F(EventSoundsTest, AnnounceClearsUseSoundFileOnlyWithASender) {
    TimingValues t = at(u'2');
    t.minutes = 2;
    t.seconds = 0;
    sounds.setUseSoundFile(true);
    sounds.Action_BSExecute(t, false);
    EXPECT_TRUE(sounds.useSoundFile());
    sounds.Action_BSExecute(t, true);
    EXPECT_FALSE(sounds.useSoundFile());
    settings.WriteBool(u"SYSTEM"_qs, u"RemainTime"_qs, false);
    sounds.Action_BSExecute(t, true);
    t.running = false;  // paused: says nothing
    sounds.Action_BSExecute(t, true);
    EXPECT_EQ(speech.events, (QStringList{u"Remain T2 minute"_qs, u"Remain T2 minute"_qs, u"passed T3 minute"_qs}));
}

TEST_F(EventSoundsTest, PreviewPlaysTheFieldAsTypedAndReportsProblems) {
    home.write(u"preview.wav"_qs, "x");
    sounds.N_muteClick();  // mute is not consulted
    sounds.PreviewSoundFile(1, home.file(u"preview.wav"_qs));
    EXPECT_EQ(player.calls.last(), u"play "_qs + home.file(u"preview.wav"_qs));
    sounds.PreviewSoundFile(2, u"preview.wav"_qs);  // a bare name is not resolved
    player.openSucceeds = false;
    sounds.PreviewSoundFile(3, home.file(u"preview.wav"_qs));
    EXPECT_EQ(host.warnings, (QStringList{u"文件不存在！"_qs, EventSounds::DeviceErrorText()}));
}

TEST_F(EventSoundsTest, SampleSixKeepsItsRhythmThroughTheScheduler) {
    sounds.SpeakSample(6, false);
    EXPECT_EQ(speech.events, QStringList{u"T5"_qs});  // returns at once, nothing blocks
    runScheduled();
    EXPECT_EQ(speech.events, (QStringList{u"T5"_qs, u"T4"_qs, u"T3"_qs, u"T2"_qs, u"T1"_qs, u"Timeisup"_qs}));
    EXPECT_EQ(delays, std::vector<int>(5, 995));

    speech.events.clear();
    sounds.SpeakSample(6, false);
    sounds.SpeakSample(1, true);  // a new sample replaces the running sequence
    runScheduled();
    EXPECT_EQ(speech.events, (QStringList{u"T5"_qs, u"Passed T4 minute"_qs}));
}

}  // namespace
