#include "sound/voice_pack.h"

#include <gtest/gtest.h>

#include <QDir>

#include "settings/settings_file.h"
#include "sound/wav_bytes.h"
#include "sound/wave_player.h"
#include "support/temp_home.h"

namespace {

TEST(VoicePack, LooksTokensUpWithoutRegardToCaseAndReadsThemAsData) {
    TempHome home;
    QDir().mkpath(home.file(u"voice/zh"_qs));
    home.write(u"voice/zh/Overtime.wav"_qs, wav_bytes::ToneWav(440, 50));
    home.write(u"voice/zh/T5.WAV"_qs, wav_bytes::ToneWav(660, 50));
    home.write(u"voice/zh/broken.wav"_qs, "RIFF....WAVEfmt garbage");
    home.write(u"voice/zh/cut.wav"_qs, wav_bytes::ToneWav(440, 50).left(30));  // ends inside the header
    home.write(u"voice/zh/empty.wav"_qs, QByteArray());
    const VoicePack pack(VoicePack::SearchFolders(u"zh"_qs));
    ASSERT_FALSE(pack.isEmpty());
    EXPECT_TRUE(pack.word(u"overtime"_qs));
    EXPECT_TRUE(pack.word(u"OVERTIME"_qs));
    EXPECT_TRUE(pack.word(u"t5"_qs));
    for (const char* bad : {"broken", "cut", "empty"})
        EXPECT_FALSE(pack.word(QString::fromLatin1(bad))) << bad;
    EXPECT_FALSE(pack.word(u"quenby"_qs));
    EXPECT_FALSE(pack.word(QString()));
}

TEST(VoicePack, WordsComeAtThePlayersRateWhateverTheRateOfTheirFiles) {
    TempHome home;
    QDir().mkpath(home.file(u"voice/mine"_qs));
    const int rates[] = {8000, 22050, 44100, 48000};  // 22050: the generated packs
    for (int rate : rates)
        home.write(u"voice/mine/w%1.wav"_qs.arg(rate), wav_bytes::ToneWav(440, 250, rate));
    const VoicePack pack(VoicePack::SearchFolders(u"mine"_qs));
    for (int rate : rates) {
        const auto word = pack.word(u"w%1"_qs.arg(rate));
        ASSERT_TRUE(word) << rate;
        EXPECT_EQ(word->sampleRate, WavePlayer::kSampleRate) << rate;
        EXPECT_EQ(word->channels, 1) << rate;
        EXPECT_NEAR(double(word->durationUs()), 250000.0, 100.0) << rate;
    }
}

TEST(VoicePack, NeverSearchesTheCurrentDirectory) {
    TempHome home;
    TempHome planted;  // a folder that holds a pack, made current
    QDir().mkpath(planted.file(u"voice/zh"_qs));
    planted.write(u"voice/zh/Start.wav"_qs, wav_bytes::ToneWav(440, 50));
    TempHome again;  // TICKORA_HOME now points elsewhere (no pack)
    const QString previous = QDir::currentPath();
    QDir::setCurrent(planted.path());
    const QStringList folders = VoicePack::SearchFolders(u"zh"_qs);
    QDir::setCurrent(previous);
    for (const QString& f : folders) {
        EXPECT_TRUE(QDir::isAbsolutePath(f)) << f.toStdString();
        EXPECT_FALSE(QDir::cleanPath(f).startsWith(QDir::cleanPath(planted.path()))) << f.toStdString();
    }
    EXPECT_FALSE(VoicePack(QStringList{u"voice/zh"_qs}).word(u"Start"_qs));  // relative folders are refused
}

TEST(VoicePack, PackNameComesFromTheSettingsAndCannotClimbOut) {
    TempHome home;
    SettingsFile settings(home.file(u"js.ini"_qs));
    EXPECT_EQ(VoicePack::PackName(settings), u"zh");
    settings.WriteString(u"SYSTEM"_qs, u"VoicePack"_qs, u"en"_qs);
    EXPECT_EQ(VoicePack::PackName(settings), u"en");
    settings.WriteString(u"SYSTEM"_qs, u"VoicePack"_qs, u"../../etc"_qs);
    EXPECT_EQ(VoicePack::PackName(settings), u"zh");
}

}  // namespace
