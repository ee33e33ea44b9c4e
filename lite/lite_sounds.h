#pragma once
// The lite edition's sounds: custom files only, through the playlist player. The player list is checked at
// every settings load; the phase sounds (alarm, final seconds, time up) play the phase's file as the full
// edition's custom-file branch does, without the signature sound; the start sound is the file the engine
// found; mute is [SYSTEM] Mute. No speech: nothing here reaches the spoken-sentence code.
#include <QChar>
#include <QString>

class PlaylistPlayer;
class SettingsFile;
class SoundHost;

class LiteSounds {
  public:
    LiteSounds(SettingsFile& settings, PlaylistPlayer& player, SoundHost& host);

    // The settings load: the player list from [SOUND] SF0 to SF7 (names resolved against the program folder,
    // as the start sound is); a device that will not open is told once with DeviceErrorText().
    void RebuildPlayerList();
    bool ready() const { return ready_; }

    // The engine's phase-sound request; nothing while muted, without a ready player or without a file.
    void PhaseSound(QChar phase);
    // The start action's sound: `file` becomes the player's only entry. Errors are swallowed.
    void PlayStartSound(const QString& file);
    // The settings dialog's "播放": the file once, also while muted; a player that fails is told.
    void PreviewFile(const QString& file);

    void LoadMute();
    // Flips mute and stores it; may throw SettingsWriteError (mute is flipped all the same).
    void N_muteClick();
    bool muted() const { return muted_; }

    static QString DeviceErrorText();

  private:
    void PlayOnly(const QString& file);

    SettingsFile& settings_;
    PlaylistPlayer& player_;
    SoundHost& host_;
    bool ready_ = false;
    bool muted_ = false;
};
