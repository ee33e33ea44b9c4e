#include "sound/sink_recorder.h"

#include <QElapsedTimer>
#include <QThread>
#include <cmath>
#include <cstdint>

namespace sink_recorder {

bool AudioServerReachable() {
    if (qEnvironmentVariableIsEmpty("TICKORA_AUDIO_SINK"))
        return false;
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

Recorder::Recorder() = default;
Recorder::~Recorder() {
    if (parec_.state() != QProcess::NotRunning) {
        parec_.kill();
        parec_.waitForFinished(2000);
    }
}

bool Recorder::start() {
    const QString monitor = qEnvironmentVariable("TICKORA_AUDIO_SINK") + QStringLiteral(".monitor");
    parec_.start(QStringLiteral("parec"),
                 {QStringLiteral("-d"), monitor, QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                  QStringLiteral("--channels=1"), QStringLiteral("--raw"), QStringLiteral("--latency-msec=5")});
    if (!parec_.waitForStarted(5000))
        return false;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        if (bytesSoFar() > 0)
            return true;
        parec_.waitForReadyRead(50);
    }
    return false;
}

qint64 Recorder::bytesSoFar() {
    // Pull what the pipe holds now, so the count marks the present moment.
    while (parec_.waitForReadyRead(0))
        data_ += parec_.readAllStandardOutput();
    data_ += parec_.readAllStandardOutput();
    return data_.size();
}

QByteArray Recorder::stop() {
    bytesSoFar();
    parec_.terminate();
    parec_.waitForFinished(2000);
    data_ += parec_.readAllStandardOutput();
    return data_;
}

std::vector<double> WindowRms(const QByteArray& samples) {
    const auto* s = reinterpret_cast<const int16_t*>(samples.constData());
    const qsizetype n = samples.size() / 2;
    const int w = kRate * kWindowMs / 1000;
    std::vector<double> out;
    for (qsizetype i = 0; i + w <= n; i += w) {
        double sum = 0;
        for (int j = 0; j < w; ++j)
            sum += double(s[i + j]) * s[i + j];
        out.push_back(std::sqrt(sum / w) / 32768.0);
    }
    return out;
}

namespace {
double Pitch(const QByteArray& samples, int startMs, int endMs) {
    const auto* s = reinterpret_cast<const int16_t*>(samples.constData());
    const qsizetype a = qsizetype(startMs) * kRate / 1000, b = qsizetype(endMs) * kRate / 1000;
    int crossings = 0;
    for (qsizetype i = a + 1; i < b && i < samples.size() / 2; ++i) {
        if ((s[i - 1] < 0) != (s[i] < 0))
            ++crossings;
    }
    const double seconds = double(endMs - startMs) / 1000.0;
    return seconds > 0 ? crossings / 2.0 / seconds : 0;
}
}  // namespace

std::vector<Stretch> Stretches(const QByteArray& samples, double threshold, int joinMs) {
    const auto rms = WindowRms(samples);
    std::vector<Stretch> out;
    for (size_t i = 0; i < rms.size(); ++i) {
        if (rms[i] < threshold)
            continue;
        const int t = int(i) * kWindowMs;
        if (!out.empty() && t - out.back().endMs <= joinMs) {
            out.back().endMs = t + kWindowMs;
        } else {
            out.push_back({t, t + kWindowMs, 0});
        }
    }
    for (auto& st : out)
        st.hz = Pitch(samples, st.startMs, st.endMs);
    return out;
}

int LongestInnerSilenceMs(const QByteArray& samples, double threshold) {
    const auto rms = WindowRms(samples);
    int first = -1, last = -1;
    for (size_t i = 0; i < rms.size(); ++i) {
        if (rms[i] >= threshold) {
            if (first < 0)
                first = int(i);
            last = int(i);
        }
    }
    int longest = 0, run = 0;
    for (int i = first; i >= 0 && i <= last; ++i) {
        run = rms[size_t(i)] < threshold ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest * kWindowMs;
}

int FirstSoundMs(const QByteArray& samples, double threshold) {
    const auto rms = WindowRms(samples);
    for (size_t i = 0; i < rms.size(); ++i) {
        if (rms[i] >= threshold)
            return int(i) * kWindowMs;
    }
    return -1;
}

}  // namespace sink_recorder
