#include "sound/pcm_sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

int BytesPerSample(SampleEncoding encoding) {
    switch (encoding) {
        case SampleEncoding::UInt8:
            return 1;
        case SampleEncoding::Int16:
            return 2;
        case SampleEncoding::Int24:
            return 3;
        case SampleEncoding::Int32:
            return 4;
        case SampleEncoding::Float32:
            return 4;
    }
    return 2;
}

int16_t ReadOne(const unsigned char* p, SampleEncoding encoding) {
    switch (encoding) {
        case SampleEncoding::UInt8:
            return static_cast<int16_t>((int(p[0]) - 128) << 8);
        case SampleEncoding::Int16:
            return static_cast<int16_t>(p[0] | (p[1] << 8));
        case SampleEncoding::Int24:
            return static_cast<int16_t>(p[1] | (p[2] << 8));
        case SampleEncoding::Int32:
            return static_cast<int16_t>(p[2] | (p[3] << 8));
        case SampleEncoding::Float32: {
            uint32_t bits = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
            float f;
            std::memcpy(&f, &bits, sizeof f);
            if (!std::isfinite(f))
                return 0;
            return static_cast<int16_t>(std::clamp(f, -1.0f, 1.0f) * 32767.0f);
        }
    }
    return 0;
}

}  // namespace

QByteArray ToInt16(QByteArrayView raw, SampleEncoding encoding, int channels) {
    if (channels <= 0)
        return {};
    const qsizetype width = BytesPerSample(encoding);
    const qsizetype frameBytes = width * channels;
    const qsizetype count = (raw.size() / frameBytes) * channels;
    QByteArray out(count * 2, Qt::Uninitialized);
    auto* dst = reinterpret_cast<int16_t*>(out.data());
    const auto* src = reinterpret_cast<const unsigned char*>(raw.data());
    for (qsizetype i = 0; i < count; ++i)
        dst[i] = ReadOne(src + i * width, encoding);
    return out;
}

PcmSound Convert(const PcmSound& sound, int sampleRate, int channels) {
    if (sound.isEmpty() || sampleRate <= 0 || channels <= 0)
        return {sampleRate, channels, {}};
    if (sound.sampleRate == sampleRate && sound.channels == channels)
        return sound;
    const auto* src = reinterpret_cast<const int16_t*>(sound.samples.constData());
    const qint64 inFrames = sound.frames();
    const int inCh = sound.channels;
    // Channel mapping first, at the source rate.
    std::vector<int16_t> mapped(static_cast<size_t>(inFrames) * channels);
    for (qint64 f = 0; f < inFrames; ++f) {
        const int16_t* in = src + f * inCh;
        int16_t* out = mapped.data() + f * channels;
        if (inCh == channels) {
            std::copy(in, in + inCh, out);
        } else if (inCh == 1) {
            std::fill(out, out + channels, in[0]);
        } else if (channels == 1) {
            int sum = 0;
            for (int c = 0; c < inCh; ++c)
                sum += in[c];
            out[0] = static_cast<int16_t>(sum / inCh);
        } else {
            for (int c = 0; c < channels; ++c)
                out[c] = in[std::min(c, inCh - 1)];
        }
    }
    PcmSound result{sampleRate, channels, {}};
    if (sound.sampleRate == sampleRate) {
        result.samples = QByteArray(reinterpret_cast<const char*>(mapped.data()), qsizetype(mapped.size() * 2));
        return result;
    }
    const qint64 outFrames = inFrames * sampleRate / sound.sampleRate;
    result.samples = QByteArray(outFrames * channels * 2, Qt::Uninitialized);
    auto* dst = reinterpret_cast<int16_t*>(result.samples.data());
    const double step = double(sound.sampleRate) / sampleRate;
    for (qint64 f = 0; f < outFrames; ++f) {
        const double pos = f * step;
        const qint64 i = std::min<qint64>(static_cast<qint64>(pos), inFrames - 1);
        const qint64 j = std::min<qint64>(i + 1, inFrames - 1);
        const double frac = pos - double(i);
        for (int c = 0; c < channels; ++c) {
            const double a = mapped[size_t(i * channels + c)];
            const double b = mapped[size_t(j * channels + c)];
            dst[f * channels + c] = static_cast<int16_t>(a + (b - a) * frac);
        }
    }
    return result;
}
