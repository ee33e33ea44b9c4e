#pragma once
// Records the null sink's monitor with parec and measures what came out: loudness per 5 ms window,
// the sounding stretches, their pitch (zero crossings) and the gaps between them.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <vector>

namespace sink_recorder {

constexpr int kRate = 44100;
constexpr int kWindowMs = 5;

// True when a PulseAudio server answers and TICKORA_AUDIO_SINK names the sink to record.
bool AudioServerReachable();

class Recorder {
  public:
    Recorder();
    ~Recorder();
    bool start();       // waits until parec delivers samples
    QByteArray stop();  // mono s16le at kRate
    qint64 bytesSoFar();

  private:
    QProcess parec_;
    QByteArray data_;
};

struct Stretch {
    int startMs;
    int endMs;
    double hz;  // estimated pitch
};

std::vector<double> WindowRms(const QByteArray& samples);  // 0..1 per window
// Sounding stretches: windows above `threshold` joined across gaps shorter than `joinMs`.
std::vector<Stretch> Stretches(const QByteArray& samples, double threshold = 0.02, int joinMs = 0);
// The longest run of quiet windows between the first and the last sounding window, in ms.
int LongestInnerSilenceMs(const QByteArray& samples, double threshold = 0.02);
// The time of the first sounding window, in ms from the start of the recording; -1 for none.
int FirstSoundMs(const QByteArray& samples, double threshold = 0.02);

}  // namespace sink_recorder
