#pragma once
// The sound of every timing event: custom files through the playlist player or spoken sentences, the
// signature sound, mute, the device check after a settings load, the preview of the settings dialog and
// the spoken time announcement. GUI thread only. Settings are read from js.ini when needed.
#include <QString>
#include <functional>
#include <memory>

#include "settings/key_catalogue.h"
#include "settings/timing_codes.h"

class PlaylistPlayer;
class QObject;
class SettingsFile;
class SoundHost;
class SpeechOutput;

class EventSounds {
  public:
    // Draws a number 0..9 (the signature sound follows a custom sound when it is even).
    using Random = std::function<int()>;
    // Runs `what` after `ms` milliseconds on the GUI thread.
    using Scheduler = std::function<void(int ms, std::function<void()> what)>;

    EventSounds(SettingsFile& settings, PlaylistPlayer& player, SpeechOutput& speech, SoundHost& host);
    ~EventSounds();

    void setRandom(Random random) { random_ = std::move(random); }
    void setScheduler(Scheduler scheduler) { scheduler_ = std::move(scheduler); }

    // The [SYSTEM] mode key of the event that sounds a phase code; continue shares pause's. Null for other codes.
    using ModeKey = keys::Key<keys::Int, keys::Shape::Single>;
    static const ModeKey* ModeKeyFor(QChar code);
    // UseSoundFile: true when the mode key reads 0 or is absent. This class holds the only copy.
    void setUseSoundFileFrom(const ModeKey& modeKey);
    bool useSoundFile() const { return useSoundFile_; }
    void setUseSoundFile(bool use) { useSoundFile_ = use; }
    bool userSoundsReady() const { return userSoundsReady_; }

    void CheckUserSounds();
    // Entering phase t.phase: UseSoundFile from the phase's mode key, then its sound.
    void EnterPhaseSound(const TimingValues& t);
    // The sound of t.phase with UseSoundFile as it stands (each further second of the final seconds).
    void PlayPhaseSound(const TimingValues& t);
    void PlaySignatureSound();
    // tag: the settings dialog's test item (1..10); fieldText: that event's file field, used as typed.
    void PreviewSoundFile(int tag, const QString& fieldText);

    void loadMute();  // at start-up, from [SYSTEM] Mute
    void N_muteClick();
    bool muted() const { return muted_; }

    // The announce action; withSender is false when the program itself asks (alarms in spoken mode).
    void Action_BSExecute(const TimingValues& t, bool withSender);

    // Pause, continue and stop: each reads its mode key and sounds as its event does. Pause and continue
    // return true when they spoke (the caller logs then).
    bool PauseSound(TimingValues t);
    bool ContinueSound(TimingValues t);
    // In overtime a playing file is cut off, unless the overtime action itself stopped the timer.
    void StopSound(TimingValues t, OvertimeAction action);

    // A sample sentence of the settings dialog; sample 6 keeps its rhythm through the scheduler.
    void SpeakSample(int k, bool elapsed);

    static QString DeviceErrorText();

  private:
    bool playFile(const QString& file);  // the file as the player's only entry; false when open fails
    void speakPhase(const TimingValues& t);
    void speakSequence(QStringList sentences, quint64 generation);

    SettingsFile& settings_;
    PlaylistPlayer& player_;
    SpeechOutput& speech_;
    SoundHost& host_;
    Random random_;
    Scheduler scheduler_;
    std::unique_ptr<QObject> timerContext_;
    bool useSoundFile_ = true;
    bool userSoundsReady_ = false;
    bool muted_ = false;
    quint64 sampleGeneration_ = 0;
};
