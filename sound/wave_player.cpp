#include "sound/wave_player.h"

#include "sound/audio_stream.h"
#include "sound/wav_parser.h"

WavePlayer& WavePlayer::instance() {
    static WavePlayer player;
    return player;
}

// Deliberately leaked: it must outlive every speech worker that may still be finishing at exit.
WavePlayer::WavePlayer() : stream_(new AudioStream(kSampleRate, 1)) {}

bool WavePlayer::playAsync(QByteArrayView wavBytes) {
    const auto sound = ParseWav(wavBytes);
    return sound ? playAsync(*sound) : false;
}

bool WavePlayer::playAsync(const PcmSound& sound) {
    return stream_->play(sound, true);
}
bool WavePlayer::queue(const PcmSound& sound) {
    return stream_->play(sound, false);
}

void WavePlayer::waitUntilPendingBelow(std::chrono::microseconds lead, std::stop_token stop) const {
    stream_->waitUntilPendingBelow(lead, stop);
}

bool WavePlayer::isPlaying() const {
    return stream_->isPlaying();
}
void WavePlayer::stop() {
    stream_->stop();
}
