#pragma once
// The process's one in-memory wave player: a new sound cuts off the one playing (the signature sound
// cuts off a spoken word and vice versa), while words queued with `queue` follow each other without gaps.
#include <QByteArrayView>
#include <chrono>
#include <stop_token>

#include "sound/pcm_sound.h"

class AudioStream;

class WavePlayer {
  public:
    static WavePlayer& instance();

    // Parses RIFF/WAVE bytes and plays them in place of anything playing; returns at once.
    // False for bytes that are no playable WAV or when there is no output.
    bool playAsync(QByteArrayView wavBytes);
    bool playAsync(const PcmSound& sound);
    // Appends the sound behind what is playing (no gap). False when nothing will be heard.
    bool queue(const PcmSound& sound);
    // Waits (off the GUI thread) until less than `lead` of sound is left.
    void waitUntilPendingBelow(std::chrono::microseconds lead, std::stop_token stop) const;
    bool isPlaying() const;
    void stop();
    AudioStream& stream() { return *stream_; }

    static constexpr int kSampleRate = 44100;

  private:
    WavePlayer();
    AudioStream* stream_;
};
