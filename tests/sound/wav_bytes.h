#pragma once
// WAV fixtures made in code: a 16-bit PCM header around generated samples.
#include <QByteArray>
#include <QtEndian>
#include <cmath>
#include <cstdint>

namespace wav_bytes {

inline void Put32(QByteArray& out, uint32_t v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}
inline void Put16(QByteArray& out, uint16_t v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

// A RIFF/WAVE file around `data`; sizes may be overridden to build broken files.
inline QByteArray Wrap(const QByteArray& data, int rate = 22050, int channels = 1, int bits = 16, int tag = 1,
                       int64_t declaredData = -1) {
    QByteArray out("RIFF");
    Put32(out, uint32_t(36 + data.size()));
    out.append("WAVEfmt ");
    Put32(out, 16);
    Put16(out, uint16_t(tag));
    Put16(out, uint16_t(channels));
    Put32(out, uint32_t(rate));
    Put32(out, uint32_t(rate * channels * bits / 8));
    Put16(out, uint16_t(channels * bits / 8));
    Put16(out, uint16_t(bits));
    out.append("data");
    Put32(out, uint32_t(declaredData >= 0 ? declaredData : data.size()));
    out.append(data);
    return out;
}

// A sine tone, 16-bit mono.
inline QByteArray Tone(double hz, int ms, int rate = 22050, double amplitude = 0.5) {
    const int n = rate * ms / 1000;
    QByteArray data(n * 2, Qt::Uninitialized);
    auto* s = reinterpret_cast<int16_t*>(data.data());
    for (int i = 0; i < n; ++i)
        s[i] = int16_t(amplitude * 32767 * std::sin(2 * M_PI * hz * i / rate));
    return data;
}

inline QByteArray ToneWav(double hz, int ms, int rate = 22050) {
    return Wrap(Tone(hz, ms, rate), rate);
}

}  // namespace wav_bytes
