// Plays through the PulseAudio null sink and proves from its recorded monitor what came out.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <chrono>

#include "settings/settings_file.h"
#include "sound/audio_stream.h"
#include "sound/event_sounds.h"
#include "sound/media_player.h"
#include "sound/sink_recorder.h"
#include "sound/sound_fakes.h"
#include "sound/voice_output.h"
#include "sound/voice_pack.h"
#include "sound/wav_bytes.h"
#include "sound/wave_player.h"
#include "support/temp_home.h"

namespace {

// Before any application exists: the decoders need Qt's ffmpeg backend.
const bool kBackend = [] {
    // The flag only makes this lambda run during static initialisation, before main creates any
    // application.
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    return true;
}();

using namespace sink_recorder;

// A format-0 MIDI file with one note of about half a second.
QByteArray TinyMidi() {
    // The events are assembled first so the track length is known for the MTrk header.
    QByteArray track;
    const unsigned char events[] = {
        0x00, 0xC0, 0x00,              // program: acoustic grand piano
        0x00, 0x90, 0x45, 0x70,        // note on A4
        0x83, 0x60, 0x80, 0x45, 0x00,  // 480 ticks later: note off
        0x00, 0xFF, 0x2F, 0x00,        // end of track
    };
    track.append(reinterpret_cast<const char*>(events), sizeof events);
    QByteArray midi("MThd");
    const unsigned char header[] = {0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0};  // format 0, one track, 480 ticks/quarter
    midi.append(reinterpret_cast<const char*>(header), sizeof header);
    midi.append("MTrk");
    const quint32 len = quint32(track.size());
    // The track length is stored most significant byte first.
    const char lenBytes[] = {char(len >> 24), char(len >> 16), char(len >> 8), char(len)};
    midi.append(lenBytes, 4);
    midi.append(track);
    return midi;
}

class AudioPlayback : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without a reachable server the test is skipped, not failed.
        if (!AudioServerReachable())
            GTEST_SKIP() << "no audio server (TICKORA_AUDIO_SINK unset or pactl fails)";
        // The recorder starts before warm-up, and warm-up plays only silence, so it adds nothing a
        // later measurement counts as sound.
        ASSERT_TRUE(recorder.start());
        WarmUp(WavePlayer::instance().stream());
    }
    // The first PulseAudio stream of a process starts late; measurements start once it runs.
    static void WarmUp(AudioStream& stream) {
        ASSERT_TRUE(stream.open());
        stream.play(PcmSound{44100, 1, QByteArray(4410, 0)}, true);
        QElapsedTimer t;
        t.start();
        // Polls every 5 ms for up to 5 s; a stream still playing after that fails the setup.
        while (stream.isPlaying() && t.elapsed() < 5000)
            QThread::msleep(5);
        ASSERT_FALSE(stream.isPlaying()) << "the sink never started";
    }
    // Records until `ms` have passed, letting queued events run.
    QByteArray recordFor(int ms) {
        QElapsedTimer t;
        t.start();
        // Processing events in 10 ms slices lets the players' queued work run on this thread while
        // the time passes.
        while (t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            recorder.bytesSoFar();
            QThread::msleep(5);
        }
        return recorder.stop();
    }
    void playFile(MediaPlayer& player, const QString& path) {
        // Each player's stream is warmed once, remembered by its address in warmed_.
        if (!warmed_.contains(&player)) {
            WarmUp(player.stream());
            warmed_ << &player;
        }
        // Clearing first leaves the path as the only entry, selected at index 0 before open and
        // play.
        player.clear();
        player.add(path);
        player.setSelectedIndex(0);
        ASSERT_TRUE(player.open());
        player.play();
    }

    TempHome home;
    Recorder recorder;
    QList<MediaPlayer*> warmed_;
};

TEST_F(AudioPlayback, CustomWavThenMp3ComeOutInOrder) {
    // A 400 ms WAV at 440 Hz, followed by a 0.4 s MP3 at 1760 Hz made by sox.
    home.write(u"a.wav"_qs, wav_bytes::ToneWav(440, 400, 44100));
    QProcess sox;
    sox.start(u"sox"_qs, {u"-n"_qs, u"-r"_qs, u"44100"_qs, u"-c"_qs, u"1"_qs, home.file(u"b.mp3"_qs), u"synth"_qs,
                          u"0.4"_qs, u"sine"_qs, u"1760"_qs, u"vol"_qs, u"0.5"_qs});
    ASSERT_TRUE(sox.waitForFinished(10000) && sox.exitCode() == 0) << sox.readAllStandardError().constData();
    MediaPlayer player;
    playFile(player, home.file(u"a.wav"_qs));
    QElapsedTimer t;
    t.start();
    // Waiting 700 ms lets the 400 ms WAV finish before the MP3 starts, leaving a gap that
    // separates the two stretches.
    while (t.elapsed() < 700) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        recorder.bytesSoFar();
        QThread::msleep(5);
    }
    playFile(player, home.file(u"b.mp3"_qs));
    const QByteArray recorded = recordFor(1500);
    const auto parts = Stretches(recorded, 0.02, 20);
    // Exactly two stretches in playing order, near 440 Hz then 1760 Hz, each about 400 ms long.
    ASSERT_EQ(parts.size(), 2u) << "recorded " << recorded.size() / 88 << " ms";
    EXPECT_NEAR(parts[0].hz, 440, 30);
    EXPECT_NEAR(parts[1].hz, 1760, 60);
    EXPECT_NEAR(parts[0].endMs - parts[0].startMs, 400, 30);
    EXPECT_NEAR(parts[1].endMs - parts[1].startMs, 400, 60);
}

TEST_F(AudioPlayback, MidiIsRenderedAndPlayed) {
    home.write(u"tune.mid"_qs, TinyMidi());
    MediaPlayer player;
    playFile(player, home.file(u"tune.mid"_qs));
    const QByteArray recorded = recordFor(2500);
    // Only requires that some sound lasts longer than 200 ms.
    const auto parts = Stretches(recorded, 0.005, 50);
    ASSERT_FALSE(parts.empty());
    EXPECT_GT(parts.front().endMs - parts.front().startMs, 200);
}

TEST_F(AudioPlayback, BrokenFilesPlayNothingAndNeverStall) {
    home.write(u"text.mp3"_qs, "this is a text file, not audio\n");
    // huge.wav declares a vast size but keeps only 60 bytes, cut.wav keeps the first 30 bytes of a
    // real WAV, and missing.wma does not exist.
    home.write(u"huge.wav"_qs, wav_bytes::Wrap(wav_bytes::Tone(440, 5), 22050, 1, 16, 1, 0x7FFFFFF0LL).left(60));
    home.write(u"cut.wav"_qs, wav_bytes::ToneWav(440, 100).left(30));
    MediaPlayer player;
    for (const char* name : {"text.mp3", "huge.wav", "cut.wav", "missing.wma"}) {
        QElapsedTimer t;
        t.start();
        playFile(player, home.file(QString::fromLatin1(name)));
        EXPECT_LT(t.elapsed(), 500) << name;  // the caller is never held up
    }
    const QByteArray recorded = recordFor(1500);
    // -1 means no sound was found at all, and the player ends stopped.
    EXPECT_EQ(FirstSoundMs(recorded, 0.001), -1);
    EXPECT_EQ(player.mode(), PlaylistPlayer::Mode::Stopped);
}

// The words last 250, 200 and 220 ms, which sum to the 670 ms expected below.
TEST_F(AudioPlayback, SpokenSentenceWordsFollowInOrderWithoutGaps) {
    // A pack of pure tones, one pitch per word, so order can be read from the recording.
    QDir().mkpath(home.file(u"voice/zh"_qs));
    home.write(u"voice/zh/Remain.wav"_qs, wav_bytes::ToneWav(440, 250));
    home.write(u"voice/zh/T1.wav"_qs, wav_bytes::ToneWav(880, 200));
    home.write(u"voice/zh/minute.wav"_qs, wav_bytes::ToneWav(1760, 220));
    VoiceOutput voice;
    voice.setPack(std::make_shared<const VoicePack>(QStringList{home.file(u"voice/zh"_qs)}));
    voice.QueueSpeech(u"Remain T1 minute"_qs);
    const QByteArray recorded = recordFor(1500);
    const auto parts = Stretches(recorded, 0.02, 0);
    ASSERT_EQ(parts.size(), 1u) << "the words must form one unbroken stretch";
    EXPECT_NEAR(parts[0].endMs - parts[0].startMs, 670, 25);
    const int start = parts[0].startMs;
    // Millisecond offsets inside the stretch become byte offsets as ms times kRate / 1000 samples
    // of 2 bytes each. Each window sits inside one word: 20–230 within 0–250, 270–430 within
    // 250–450, and 470–650 within 450–670.
    auto pitchAt = [&](int from, int to) {
        return Stretches(
                   recorded.mid(qsizetype(start + from) * kRate / 1000 * 2, qsizetype(to - from) * kRate / 1000 * 2))
            .front()
            .hz;
    };
    EXPECT_NEAR(pitchAt(20, 230), 440, 30);
    EXPECT_NEAR(pitchAt(270, 430), 880, 40);
    EXPECT_NEAR(pitchAt(470, 650), 1760, 60);
    // No silence may appear between the words.
    EXPECT_EQ(LongestInnerSilenceMs(recorded), 0);
}

TEST_F(AudioPlayback, GeneratedPackSpeaksASentence) {
    const QString pack = QCoreApplication::applicationDirPath() + u"/voice/zh"_qs;
    // Skipped where the generated packs are absent.
    if (!QFile::exists(pack + u"/Remain.wav"_qs))
        GTEST_SKIP() << "voice packs not generated (target assets)";
    VoiceOutput voice;
    voice.setPack(std::make_shared<const VoicePack>(QStringList{pack}));
    voice.QueueSpeech(u"Stop realused T4 min T05 sec quenby"_qs);
    const QByteArray recorded = recordFor(4500);
    const auto parts = Stretches(recorded, 0.01, 120);
    ASSERT_FALSE(parts.empty());
    // From the first sound to the end of the last must exceed 1.5 s.
    EXPECT_GT(parts.back().endMs - parts.front().startMs, 1500);
}

TEST_F(AudioPlayback, EventSoundsWithARealDevice) {
    home.write(u"start.wav"_qs, wav_bytes::ToneWav(660, 300, 44100));
    SettingsFile settings(home.file(u"js.ini"_qs));
    // SF0 names start.wav by a bare file name, the tone written into the home folder above.
    settings.WriteString(u"Sound"_qs, u"SF0"_qs, u"start.wav"_qs);
    MediaPlayer player;
    RecordingSpeech speech;
    RecordingSoundHost host;
    EventSounds sounds(settings, player, speech, host);
    WarmUp(player.stream());
    // A fixed random source makes any random choice repeatable.
    sounds.setRandom([] { return 1; });
    sounds.CheckUserSounds();
    // The check must find the configured sound usable and report no warnings.
    EXPECT_TRUE(sounds.userSoundsReady());
    EXPECT_TRUE(host.warnings.isEmpty());
    TimingValues t;
    sounds.PlayPhaseSound(t);
    const QByteArray recorded = recordFor(1000);
    const auto parts = Stretches(recorded, 0.02, 20);
    // One stretch near 660 Hz, the tone of start.wav.
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_NEAR(parts[0].hz, 660, 30);
}

}  // namespace
