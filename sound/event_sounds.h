#pragma once
// The sound of every timing event: custom files through the playlist player or spoken sentences, the
// signature sound, mute, the device check after a settings load, the preview of the settings dialog and
// the spoken time announcement. GUI thread only. Settings are read from js.ini when needed.
#include <QString>
#include <functional>
#include <memory>

#include "sound/timing_values.h"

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

    // [SYSTEM] mode keys of the events.
    static constexpr const char* kModeStart = "SoundMode_st";
    static constexpr const char* kModeAlarm = "SoundMode_a";
    static constexpr const char* kModeFinal = "SoundMode_djs";
    static constexpr const char* kModeOver = "SoundMode_over";
    static constexpr const char* kModePause = "SoundMode_pause";
    static constexpr const char* kModeStop = "SoundMode_stop";

    // UseSoundFile: true when the mode key reads 0 or is absent.
    void setUseSoundFileFrom(const char* modeKey);
    bool useSoundFile() const { return useSoundFile_; }
    void setUseSoundFile(bool use) { useSoundFile_ = use; }
    bool userSoundsReady() const { return userSoundsReady_; }

    void CheckUserSounds();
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
    // overTimeMode: 0 none, 1 stop, 2 reset, 3 next stage.
    void StopSound(TimingValues t, int overTimeMode);

    // A sample sentence of the settings dialog; sample 6 keeps its rhythm through the scheduler.
    void SpeakSample(int k, bool elapsed);

    static QString DeviceErrorText();

  private:
    bool playFile(const QString& file);  // the file as the player's only entry; false when open fails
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
