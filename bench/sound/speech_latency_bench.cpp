// Spoken-time figures through the PulseAudio null sink (TICKORA_AUDIO_SINK), measured from the recording:
//  - from QueueSpeech to the first sample heard (target < 50 ms),
//  - the longest silence between two words of a sentence (target < 30 ms),
//  - the time a word takes the first time it is read (file, parse, bringing it to the player's rate).
// Uses the generated pack beside the executable; prints the figures and exits 0 when no sink is reachable.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "sound/audio_stream.h"
#include "sound/sink_recorder.h"
#include "sound/voice_output.h"
#include "sound/voice_pack.h"
#include "sound/wav_parser.h"
#include "sound/wave_player.h"

using namespace sink_recorder;

int main(int argc, char** argv) {
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QCoreApplication app(argc, argv);
    if (!AudioServerReachable()) {
        std::printf("speech latency: skipped (no audio server; source scripts/headless-env and start_pulse)\n");
        return 0;
    }
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/voice/zh");
    if (!QFile::exists(folder + QStringLiteral("/Remain.wav"))) {
        std::printf("speech latency: skipped (build the assets target first)\n");
        return 0;
    }
    {
        // A pack of its own: the one spoken below still reads each word for the first time in the first round.
        // Baseline: the file read and parsed alone, as a pack at the player's rate would cost.
        const VoicePack fresh(QStringList{folder});
        const QStringList words = QDir(folder).entryList({QStringLiteral("*.wav")}, QDir::Files);
        std::vector<double> word, parse;
        for (const QString& name : words) {
            QElapsedTimer t;
            t.start();
            (void)fresh.word(QFileInfo(name).completeBaseName());
            word.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            QFile file(folder + u'/' + name);
            if (file.open(QIODevice::ReadOnly))
                (void)ParseWav(file.readAll());
            parse.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        auto line = [](const char* what, std::vector<double> v) {
            std::sort(v.begin(), v.end());
            if (!v.empty())
                std::printf("%-44s median %5.2f ms  max %5.2f ms  (%zu words)\n", what, v[v.size() / 2], v.back(),
                            v.size());
        };
        line("first reading of a word", word);
        line("  baseline: file and WAV parse alone", parse);
    }
    VoiceOutput voice;
    voice.setPack(std::make_shared<const VoicePack>(QStringList{folder}));
    const char* sentences[] = {"Remain T1 min T40 sec", "passed T3 min T02 sec", "overtime T12 sec",
                               "Stop realused T4 min T05 sec quenby", "Remain T125 minute"};
    std::vector<int> latencies, gaps;
    for (int round = 0; round < 3; ++round) {
        for (const char* sentence : sentences) {
            Recorder recorder;
            if (!recorder.start())
                return 1;
            // Warm stream: the first PulseAudio stream of a process starts late, which this does not measure.
            AudioStream& stream = WavePlayer::instance().stream();
            stream.open();
            QThread::msleep(300);
            const qint64 before = recorder.bytesSoFar();
            voice.QueueSpeech(QString::fromLatin1(sentence));
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 4000) {
                recorder.bytesSoFar();
                QThread::msleep(5);
            }
            const QByteArray all = recorder.stop();
            const QByteArray after = all.mid(before);
            const int first = FirstSoundMs(after, 0.01);
            if (first >= 0)
                latencies.push_back(first);
            gaps.push_back(LongestInnerSilenceMs(after, 0.003));
        }
    }
    auto report = [](const char* what, std::vector<int> v, int target) {
        std::sort(v.begin(), v.end());
        if (v.empty()) {
            std::printf("%-44s no data\n", what);
            return;
        }
        std::printf("%-44s median %4d ms  max %4d ms  (target < %d ms, %zu runs)\n", what, v[v.size() / 2], v.back(),
                    target, v.size());
    };
    report("QueueSpeech -> first sample in the recording", latencies, 50);
    report("longest silence between words", gaps, 30);
    return 0;
}
