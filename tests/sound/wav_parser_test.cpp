#include "sound/wav_parser.h"

#include <gtest/gtest.h>

#include "sound/wav_bytes.h"

namespace {

using namespace wav_bytes;

TEST(WavParser, ReadsPcmOfEveryWidthAsInt16) {
    const auto sound = ParseWav(ToneWav(440, 100));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->sampleRate, 22050);
    EXPECT_EQ(sound->channels, 1);
    EXPECT_EQ(sound->frames(), 2205);

    QByteArray u8(4, char(0xFF));
    const auto eight = ParseWav(Wrap(u8, 8000, 2, 8));
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->frames(), 2);
    EXPECT_EQ(reinterpret_cast<const int16_t*>(eight->samples.constData())[0], 127 << 8);

    QByteArray f32;
    Put32(f32, 0x3F800000);  // 1.0f
    Put32(f32, 0xBF800000);  // -1.0f
    const auto fl = ParseWav(Wrap(f32, 48000, 1, 32, 3));
    ASSERT_TRUE(fl);
    EXPECT_EQ(reinterpret_cast<const int16_t*>(fl->samples.constData())[0], 32767);
    EXPECT_EQ(reinterpret_cast<const int16_t*>(fl->samples.constData())[1], -32767);
}

TEST(WavParser, SkipsUnknownChunksAndPadding) {
    QByteArray wav = ToneWav(440, 10);
    QByteArray extra("LIST");
    Put32(extra, 3);
    extra.append("abc");
    extra.append('\0');  // pad byte of an odd chunk
    wav.insert(36, extra);
    const auto sound = ParseWav(wav);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->frames(), 220);
}

TEST(WavParser, RejectsBrokenInputQuietly) {
    const QByteArray good = ToneWav(440, 10);
    QByteArray wrongFmtSize = good;
    wrongFmtSize[16] = char(0xFF);  // fmt chunk claims more than the file holds
    QByteArray noData = good.left(36);
    QByteArray fmtAfterData = good;
    fmtAfterData.replace(12, 4, "JUNK");  // data without a format before it
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("RIFF"),
        good.left(20),  // truncated header
        wrongFmtSize,
        noData,
        fmtAfterData,
        QByteArray("ID3\x03 this is not audio at all, just text named .mp3"),
        Wrap(Tone(440, 10), 22050, 1, 16, 2),  // ADPCM: not supported
        Wrap(Tone(440, 10), 22050, 0, 16),     // no channels
        Wrap(Tone(440, 10), 10, 1, 16),        // absurd rate
        Wrap(QByteArray(), 22050),             // no samples
    };
    for (const QByteArray& bytes : cases)
        EXPECT_FALSE(ParseWav(bytes)) << bytes.left(16).toHex().constData();
}

TEST(WavParser, DeclaredGigabytesReadOnlyWhatIsThere) {
    const auto sound = ParseWav(Wrap(Tone(440, 10), 22050, 1, 16, 1, 0xFFFFFFF0LL));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->frames(), 220);
}

TEST(PcmConvert, ResamplesAndMapsChannels) {
    PcmSound mono{22050, 1, Tone(440, 100)};
    const PcmSound stereo = Convert(mono, 44100, 2);
    EXPECT_EQ(stereo.channels, 2);
    EXPECT_EQ(stereo.frames(), 4410);
    const auto* s = reinterpret_cast<const int16_t*>(stereo.samples.constData());
    EXPECT_EQ(s[200], s[201]);  // both channels carry the mono signal
    const PcmSound back = Convert(stereo, 22050, 1);
    EXPECT_EQ(back.frames(), 2205);
    EXPECT_TRUE(Convert(PcmSound{}, 44100, 2).isEmpty());
}

}  // namespace
