#include "sound/media_player.h"

#include "sound/audio_stream.h"
#include "sound/sound_file_decoder.h"

MediaPlayer::MediaPlayer() : state_(std::make_shared<State>()) {
    state_->stream = std::make_unique<AudioStream>(44100, 2);
}

MediaPlayer::~MediaPlayer() {
    ++state_->ticket;
    state_->stream->close();
}

void MediaPlayer::clear() {
    list_.clear();
    selected_ = -1;
    fileName_.clear();
}

void MediaPlayer::add(const QString& fileName) {
    list_ << fileName;
}
int MediaPlayer::count() const {
    return int(list_.size());
}

void MediaPlayer::setSelectedIndex(int index) {
    if (list_.isEmpty()) {
        selected_ = -1;
        fileName_.clear();
        return;
    }
    selected_ = std::clamp(index, 0, int(list_.size()) - 1);
    fileName_ = list_.at(selected_);
}

QString MediaPlayer::fileName() const {
    return fileName_;
}

bool MediaPlayer::open() {
    open_ = state_->stream->open();
    // Decode ahead so the first play starts at once.
    if (open_ && !fileName_.isEmpty())
        sound_files::DecodeAsync(fileName_, [](DecodedSound) {});
    return open_;
}

void MediaPlayer::play() {
    if (!open_ || fileName_.isEmpty())
        return;
    const quint64 ticket = ++state_->ticket;
    state_->stream->stop();
    if (DecodedSound sound = sound_files::Cached(fileName_)) {
        state_->stream->play(*sound, true);
        return;
    }
    state_->decoding = true;
    std::weak_ptr<State> weak = state_;
    sound_files::DecodeAsync(fileName_, [weak, ticket](DecodedSound sound) {
        auto state = weak.lock();
        if (!state || state->ticket.load() != ticket)
            return;
        if (sound)
            state->stream->play(*sound, true);
        state->decoding = false;
    });
}

void MediaPlayer::stop() {
    ++state_->ticket;
    state_->decoding = false;
    state_->stream->stop();
}

void MediaPlayer::close() {
    stop();
    state_->stream->close();
    open_ = false;
}

PlaylistPlayer::Mode MediaPlayer::mode() const {
    if (!open_)
        return Mode::NotReady;
    if (state_->decoding.load() || state_->stream->isPlaying())
        return Mode::Playing;
    return Mode::Stopped;
}
