#pragma once
// PlaylistPlayer over PCM playback: .wav/.mp3/.wma (and whatever the ffmpeg backend reads) decoded with
// QAudioDecoder, .mid/.midi rendered with FluidSynth; decoded sounds are cached. Opening fails exactly
// when there is no audio output or the sink reports an error on start. A file that cannot be decoded
// plays nothing.
#include <atomic>
#include <memory>

#include "sound/playlist_player.h"

class AudioStream;

class MediaPlayer : public PlaylistPlayer {
  public:
    MediaPlayer();
    ~MediaPlayer() override;

    void clear() override;
    void add(const QString& fileName) override;
    int count() const override;
    void setSelectedIndex(int index) override;
    QString fileName() const override;
    bool open() override;
    void play() override;
    void stop() override;
    void close() override;
    Mode mode() const override;

    AudioStream& stream() { return *state_->stream; }

  private:
    struct State {
        std::unique_ptr<AudioStream> stream;
        std::atomic<quint64> ticket{0};  // the play request a finished decode may still start
        std::atomic<bool> decoding{false};
    };
    QStringList list_;
    int selected_ = -1;
    QString fileName_;
    bool open_ = false;
    std::shared_ptr<State> state_;
};
