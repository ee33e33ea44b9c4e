// With no audio server at all: the device check reports once per load, sounds stay silent, nothing hangs.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>

#include "settings/settings_file.h"
#include "sound/event_sounds.h"
#include "sound/media_player.h"
#include "sound/sound_fakes.h"
#include "sound/voice_output.h"
#include "sound/voice_pack.h"
#include "sound/wav_bytes.h"
#include "sound/wave_player.h"
#include "support/temp_home.h"

namespace {

const bool kNoServer = [] {
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    qputenv("PULSE_SERVER", "unix:/nonexistent/tickora-no-server");
    qputenv("PULSE_RUNTIME_PATH", "/nonexistent/tickora-no-server");
    qunsetenv("PULSE_SINK");
    return true;
}();

TEST(NoAudioServer, CheckUserSoundsWarnsAndEverythingStaysQuiet) {
    TempHome home;
    home.write(u"start.wav"_qs, wav_bytes::ToneWav(440, 100));
    SettingsFile settings(home.file(u"js.ini"_qs));
    settings.WriteString(u"Sound"_qs, u"SF0"_qs, u"start.wav"_qs);
    MediaPlayer player;
    VoiceOutput voice;
    QDir().mkpath(home.file(u"voice/zh"_qs));
    home.write(u"voice/zh/Start.wav"_qs, wav_bytes::ToneWav(440, 100));
    home.write(u"voice/zh/pzr.wav"_qs, wav_bytes::ToneWav(880, 100));
    voice.loadPack(settings);
    RecordingSoundHost host;
    EventSounds sounds(settings, player, voice, host);
    QElapsedTimer clock;
    clock.start();
    sounds.CheckUserSounds();
    EXPECT_FALSE(sounds.userSoundsReady());
    EXPECT_EQ(host.warnings, QStringList{EventSounds::DeviceErrorText()});
    sounds.setUseSoundFile(false);
    TimingValues t;
    sounds.PlayPhaseSound(t);  // "Start pzr" spoken into nothing
    sounds.PlaySignatureSound();
    sounds.PreviewSoundFile(1, home.file(u"start.wav"_qs));
    EXPECT_EQ(host.warnings.size(), 2);
    voice.queue().waitIdle();
    EXPECT_FALSE(WavePlayer::instance().isPlaying());
    EXPECT_LT(clock.elapsed(), 3000);
}

}  // namespace
