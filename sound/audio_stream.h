#pragma once
// One continuous PCM stream to the default audio output through QAudioSink. Sounds handed to it are
// converted to the stream's format and queued back to back, so consecutive sounds play without gaps.
// The sink lives on a private audio thread; every member is callable from any thread and none of them
// waits for playback except waitUntilPendingBelow. Between sounds the sink is fed silence and is released
// after a few idle seconds.
#include <QAudioDevice>
#include <chrono>
#include <memory>
#include <stop_token>

#include "sound/pcm_sound.h"

class QObject;
class QThread;

// The thread that hosts every sink and decoder of the process (needs a QCoreApplication).
QThread* AudioThread();
// An object living on that thread, to run work there with QMetaObject::invokeMethod.
QObject* AudioContext();

class AudioStream {
  public:
    AudioStream(int sampleRate, int channels);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Starts the sink now and reports whether the output could be opened: false when there is no
    // audio output device or the sink reports an error right after start(). Blocks briefly.
    bool open();
    // Queues the sound behind what is playing, or in its place when replace is set. Starts the sink if
    // needed without waiting for it. False when nothing will be heard (no device, empty sound).
    bool play(const PcmSound& sound, bool replace);
    void stop();   // drops what is still to play
    void close();  // stops and releases the sink
    bool isPlaying() const;
    std::chrono::microseconds pending() const;
    // Blocks the calling thread (never the GUI thread) until less than `lead` is left to play, the
    // stream is stopped or a stop is requested.
    void waitUntilPendingBelow(std::chrono::microseconds lead, std::stop_token stop) const;
    // When the sink last handed out the first bytes of a sound that followed silence (for measurements).
    std::chrono::steady_clock::time_point lastSoundStart() const;

    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }

    struct Shared;  // the queued samples; defined in the source

  private:
    class Host;
    int rate_;
    int channels_;
    std::shared_ptr<Shared> shared_;
    Host* host_ = nullptr;  // lives on the audio thread
};
