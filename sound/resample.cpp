#include "sound/resample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

constexpr int kHalfTaps = 16;       // taps on each side of an output sample, counted at the lower of the two rates
constexpr double kPassband = 0.92;  // share of the lower Nyquist frequency that passes; the rest is the transition
constexpr double kBeta = 7.0;       // Kaiser window shape: about 70 dB of stopband

double BesselI0(double x) {
    double sum = 1.0;
    double term = 1.0;
    for (int k = 1; k < 32; ++k) {
        const double half = x / (2.0 * k);
        term *= half * half;
        sum += term;
    }
    return sum;
}

// One row of taps per output phase; each row sums to one, so a steady level stays exactly steady.
struct Kernel {
    int half = 0;  // taps on each side, at the input rate
    int width = 0;
    std::vector<float> taps;  // phases x width
};

Kernel MakeKernel(int up, int down) {
    const double ratio = std::min(1.0, double(up) / double(down));
    const double cutoff = kPassband * ratio;  // in units of the input's Nyquist frequency
    Kernel kernel;
    kernel.half = int(std::ceil(kHalfTaps / ratio));
    kernel.width = 2 * kernel.half;
    kernel.taps.resize(size_t(up) * size_t(kernel.width));
    const double norm = BesselI0(kBeta);
    for (int phase = 0; phase < up; ++phase) {
        const double frac = double(phase) / up;  // the output sample lies this far past its base input sample
        float* row = kernel.taps.data() + size_t(phase) * size_t(kernel.width);
        double sum = 0.0;
        for (int j = 0; j < kernel.width; ++j) {
            const double t = (j - kernel.half + 1) - frac;
            const double edge = t / kernel.half;
            const double window = std::abs(edge) < 1.0 ? BesselI0(kBeta * std::sqrt(1.0 - edge * edge)) / norm : 0.0;
            const double sinc = t == 0.0 ? cutoff : std::sin(M_PI * cutoff * t) / (M_PI * t);
            row[j] = float(sinc * window);
            sum += row[j];
        }
        for (int j = 0; j < kernel.width; ++j)
            row[j] = float(row[j] / sum);
    }
    return kernel;
}

}  // namespace

PcmSound Resample(const PcmSound& sound, int sampleRate) {
    if (sound.isEmpty() || sampleRate <= 0 || sound.sampleRate == sampleRate)
        return Convert(sound, sampleRate, sound.channels);
    const int common = std::gcd(sound.sampleRate, sampleRate);
    const int up = sampleRate / common;
    const int down = sound.sampleRate / common;
    if (up > resample::kMaxPhases)
        return Convert(sound, sampleRate, sound.channels);
    const Kernel kernel = MakeKernel(up, down);
    const int channels = sound.channels;
    const qint64 inFrames = sound.frames();
    const qint64 outFrames = inFrames * up / down;
    const auto* src = reinterpret_cast<const int16_t*>(sound.samples.constData());
    PcmSound result{sampleRate, channels, QByteArray(outFrames * channels * 2, Qt::Uninitialized)};
    auto* dst = reinterpret_cast<int16_t*>(result.samples.data());
    for (qint64 f = 0; f < outFrames; ++f) {
        const qint64 position = f * down;  // in 1/up of an input sample
        const qint64 base = position / up;
        const float* row = kernel.taps.data() + size_t(position % up) * size_t(kernel.width);
        // Taps that fall before the start or past the end meet silence.
        const qint64 first = base - kernel.half + 1;
        const int from = int(std::max<qint64>(0, -first));
        const int to = int(std::min<qint64>(kernel.width, inFrames - first));
        for (int c = 0; c < channels; ++c) {
            float sum = 0.0f;
            for (int j = from; j < to; ++j)
                sum += row[j] * float(src[(first + j) * channels + c]);
            dst[f * channels + c] = int16_t(std::clamp(std::lround(sum), -32768L, 32767L));
        }
    }
    return result;
}
