#pragma once
// Decoded audio as interleaved signed 16-bit samples, the one form every player here mixes and plays.
#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

struct PcmSound {
    int sampleRate = 0;
    int channels = 0;
    QByteArray samples;  // interleaved int16, native byte order

    bool isEmpty() const { return samples.isEmpty() || sampleRate <= 0 || channels <= 0; }
    qint64 frames() const { return channels > 0 ? samples.size() / (2 * channels) : 0; }
    qint64 durationUs() const { return sampleRate > 0 ? frames() * 1000000 / sampleRate : 0; }
};

// Raw sample encodings met in WAV files and decoder output.
enum class SampleEncoding { UInt8, Int16, Int24, Int32, Float32 };

// Converts raw interleaved samples to int16 (truncating a trailing partial frame).
QByteArray ToInt16(QByteArrayView raw, SampleEncoding encoding, int channels);

// The sound in another rate and channel count (linear interpolation; mono is spread to every channel,
// more channels are averaged down to mono or cut to the first ones).
PcmSound Convert(const PcmSound& sound, int sampleRate, int channels);
