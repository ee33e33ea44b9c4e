#pragma once
// Recording stand-ins for the media player, the speech side and the window.
#include <QString>
#include <QStringList>

#include "sound/playlist_player.h"
#include "sound/sound_host.h"

class RecordingPlayer : public PlaylistPlayer {
  public:
    QStringList calls;  // "clear", "add <file>", "select <i>", "open", "play <file>", "stop", "close"
    QStringList list;
    QString file;
    bool openSucceeds = true;
    bool playing = false;

    void clear() override {
        calls << u"clear"_qs;
        list.clear();
        file.clear();
    }
    void add(const QString& name) override {
        calls << u"add "_qs + name;
        list << name;
    }
    int count() const override { return int(list.size()); }
    void setSelectedIndex(int index) override {
        calls << u"select "_qs + QString::number(index);
        file = list.isEmpty() ? QString() : list.at(std::clamp(index, 0, int(list.size()) - 1));
    }
    QString fileName() const override { return file; }
    bool open() override {
        calls << u"open"_qs;
        return openSucceeds;
    }
    void play() override {
        calls << u"play "_qs + file;
        playing = true;
    }
    void stop() override {
        calls << u"stop"_qs;
        playing = false;
    }
    void close() override { calls << u"close"_qs; }
    Mode mode() const override { return playing ? Mode::Playing : Mode::Stopped; }
};

class RecordingSpeech : public SpeechOutput {
  public:
    QStringList events;  // sentences, "<signature>", "<mute on|off>"
    void QueueSpeech(const QString& sentence) override { events << sentence; }
    void PlaySignature() override { events << u"<signature>"_qs; }
    void setMuted(bool muted) override { events << (muted ? u"<mute on>"_qs : u"<mute off>"_qs); }
};

class RecordingSoundHost : public SoundHost {
  public:
    QStringList warnings;
    QStringList writeErrors;
    void showWarning(const QString& text) override { warnings << text; }
    void showWriteError(const QString& text) override { writeErrors << text; }
};
