#pragma once
// The playlist media player the event sounds drive: a list of file names and a selected index.
// Contract:
//  - setSelectedIndex clamps the index into the list and makes that entry the player's file name
//    (an empty list leaves no file name);
//  - open() prepares the output device and reports false when it cannot be opened;
//  - play() returns at once and the sound plays on; errors while playing are silent;
//  - stop() ends what is playing; close() also releases the device.
#include <QString>
#include <QStringList>

class PlaylistPlayer {
  public:
    enum class Mode { NotReady, Stopped, Playing, Open };
    virtual ~PlaylistPlayer() = default;

    virtual void clear() = 0;
    virtual void add(const QString& fileName) = 0;
    virtual int count() const = 0;
    virtual void setSelectedIndex(int index) = 0;
    virtual QString fileName() const = 0;
    virtual bool open() = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void close() = 0;
    virtual Mode mode() const = 0;
};
