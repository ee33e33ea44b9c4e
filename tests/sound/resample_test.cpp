#include "sound/resample.h"

#include <gtest/gtest.h>

#include <complex>
#include <cstdint>

#include "sound/wav_bytes.h"

namespace {

// One or two tones at `rate`, each at `amplitude`, in every channel.
PcmSound Tones(int rate, int channels, double hz, double extraHz, int ms = 500, double amplitude = 0.4) {
    const QByteArray a = wav_bytes::Tone(hz, ms, rate, amplitude);
    const QByteArray b = extraHz > 0 ? wav_bytes::Tone(extraHz, ms, rate, amplitude) : QByteArray(a.size(), 0);
    const auto* sa = reinterpret_cast<const int16_t*>(a.constData());
    const auto* sb = reinterpret_cast<const int16_t*>(b.constData());
    const qsizetype frames = a.size() / 2;
    PcmSound sound{rate, channels, QByteArray(frames * channels * 2, Qt::Uninitialized)};
    auto* out = reinterpret_cast<int16_t*>(sound.samples.data());
    for (qsizetype i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out[i * channels + c] = int16_t(sa[i] + sb[i]);
    return sound;
}

// The amplitude (full scale 1) of one frequency in one channel, over the middle half (the edges ring).
double Level(const PcmSound& sound, double hz, int channel) {
    const auto* x = reinterpret_cast<const int16_t*>(sound.samples.constData());
    const qint64 start = sound.frames() / 4;
    const qint64 n = sound.frames() / 2;
    std::complex<double> sum;
    double weights = 0;
    for (qint64 i = 0; i < n; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(n));  // Hann: no leakage from the tone
        const double t = double(start + i) / sound.sampleRate;
        sum += w * (x[(start + i) * sound.channels + channel] / 32768.0) * std::polar(1.0, -2 * M_PI * hz * t);
        weights += w;
    }
    return 2 * std::abs(sum) / weights;
}

struct Case {
    const char* what;
    int from, to, channels;
    double tone, extra;  // extra: a second input tone above the new Nyquist frequency (0: none)
    double unwanted;     // where nothing may be heard: the mirror image of the tone, or where the extra would fold
};

TEST(Resample, KeepsTheToneAndAddsNeitherMirrorImagesNorFoldedNoise) {
    const Case cases[] = {
        {"the generated packs' rate, doubled", 22050, 44100, 1, 3000, 0, 22050 - 3000},
        {"telephone rate", 8000, 44100, 1, 1000, 0, 8000 - 1000},
        {"down from 48 kHz, stereo", 48000, 44100, 2, 1000, 26000, 44100 - 26000},
        {"the highest rate a WAV may have", 384000, 44100, 1, 1000, 30000, 44100 - 30000},
        {"an odd rate goes the linear way", 30011, 44100, 1, 1000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PcmSound in = Tones(c.from, c.channels, c.tone, c.extra);
        const PcmSound out = Resample(in, c.to);
        EXPECT_EQ(out.sampleRate, c.to);
        ASSERT_EQ(out.channels, c.channels);
        EXPECT_EQ(out.frames(), in.frames() * c.to / c.from);
        for (int ch = 0; ch < c.channels; ++ch) {
            EXPECT_NEAR(Level(out, c.tone, ch), 0.4, 0.4 * 0.06);  // within half a decibel
            if (c.unwanted > 0) {
                EXPECT_LT(Level(out, c.unwanted, ch), 0.4 * 1e-3);  // 60 dB down; linear interpolation: 0 to 35 dB
            }
        }
    }
}

TEST(Resample, ASteadyLevelStaysExactAndTheSameRateIsACopy) {
    PcmSound steady{22050, 1, QByteArray(22050 * 2, Qt::Uninitialized)};
    auto* s = reinterpret_cast<int16_t*>(steady.samples.data());
    std::fill(s, s + 22050, int16_t(-32768));  // full scale: the taps must land on the int16 limit, not past it
    const PcmSound out = Resample(steady, 44100);
    const auto* o = reinterpret_cast<const int16_t*>(out.samples.constData());
    for (qint64 i = 64; i < out.frames() - 64; ++i)
        ASSERT_EQ(o[i], -32768) << i;
    EXPECT_EQ(Resample(steady, 22050).samples, steady.samples);
    EXPECT_TRUE(Resample(PcmSound{}, 44100).isEmpty());
}

}  // namespace
