/*
 * Chooses, for each timing event, between a custom sound file played through the PlaylistPlayer
 * and a spoken sentence queued on SpeechOutput. The choice comes from useSoundFile_, which is
 * refreshed from the event's [SYSTEM] mode key. File playback also needs userSoundsReady_, which
 * only CheckUserSounds sets; until it has succeeded, file-mode events stay silent. The random draw
 * decides whether the signature sound follows a file. The scheduler spaces out the sample
 * sentences, and its timers belong to timerContext_.
 */
#include "sound/event_sounds.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QObject>
#include <QRandomGenerator>
#include <QTimer>

#include "settings/settings_file.h"
#include "settings/text_helpers.h"
#include "sound/playlist_player.h"
#include "sound/sentences.h"
#include "sound/sound_host.h"

namespace {

// Reads the SF key of the given phase.
QString SoundFileOf(const SettingsFile& settings, QChar phase) {
    return keys::Read(settings, keys::At(keys::sound::SF, phase));
}

bool IsFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

}  // namespace

EventSounds::EventSounds(SettingsFile& settings, PlaylistPlayer& player, SpeechOutput& speech, SoundHost& host)
    : settings_(settings),
      player_(player),
      speech_(speech),
      host_(host),
      random_([] { return int(QRandomGenerator::global()->bounded(10)); }),
      timerContext_(std::make_unique<QObject>()) {
    // The timers are tied to timerContext_. When EventSounds is destroyed the context is deleted,
    // which cancels any sample step still waiting.
    scheduler_ = [context = timerContext_.get()](int ms, std::function<void()> what) {
        QTimer::singleShot(ms, Qt::PreciseTimer, context, std::move(what));
    };
}

EventSounds::~EventSounds() = default;

QString EventSounds::DeviceErrorText() {
    return QCoreApplication::translate("Tickora",
                                       "声音播放功能出错！您可在无声状态下继续使用本程序或重新启动电脑后尝试！");
}

void EventSounds::setUseSoundFileFrom(const ModeKey& modeKey) {
    // Only a value of 0 selects the sound file; any other value selects speech.
    useSoundFile_ = keys::Read(settings_, modeKey) == 0;
}

void EventSounds::CheckUserSounds() {
    userSoundsReady_ = false;
    player_.clear();
    // Start to overtime: the sounds of a run, without pause and continue.
    for (char16_t code = phase::kStandard.unicode(); code <= phase::kOvertime.unicode(); ++code) {
        const QString name = SoundFileOf(settings_, QChar(code));
        if (name.isEmpty())
            continue;
        // A bare file name is looked up in ProgramDir.
        const QString path = ResolveFileName(name, ProgramDir());
        if (IsFile(path))
            player_.add(path);
    }
    // With no existing file, ready stays false and no warning is shown.
    if (player_.count() == 0)
        return;
    player_.setSelectedIndex(0);
    // Opening the first file serves as the device check; a failure shows the device warning once.
    if (player_.open()) {
        userSoundsReady_ = true;
    } else {
        host_.showWarning(DeviceErrorText());
    }
}

bool EventSounds::playFile(const QString& file) {
    // Replaces the player's list each time, so only this one file is ever loaded.
    player_.clear();
    player_.add(file);
    player_.setSelectedIndex(0);
    if (!player_.open())
        return false;
    player_.play();
    return true;
}

const EventSounds::ModeKey* EventSounds::ModeKeyFor(QChar code) {
    namespace sys = keys::sys;
    // All four alarms share the SoundMode_a key.
    if (phase::AlarmNumber(code) != 0)
        return &sys::SoundMode_a;
    static constexpr struct {
        QChar code;
        const ModeKey* key;
    } kModeKeys[] = {
        {phase::kStandard, &sys::SoundMode_st},      {phase::kStop, &sys::SoundMode_stop},
        {phase::kFinalSeconds, &sys::SoundMode_djs}, {phase::kOvertime, &sys::SoundMode_over},
        {phase::kPause, &sys::SoundMode_pause},      {phase::kContinue, &sys::SoundMode_pause},
    };
    for (const auto& row : kModeKeys) {
        if (row.code == code)
            return row.key;
    }
    // For any other code EnterPhaseSound leaves useSoundFile_ unchanged. Pause, continue and stop
    // all have rows, so the direct dereferences further down never see null.
    return nullptr;
}

void EventSounds::EnterPhaseSound(const TimingValues& t) {
    if (const ModeKey* key = ModeKeyFor(t.phase))
        setUseSoundFileFrom(*key);
    PlayPhaseSound(t);
}

void EventSounds::PlayPhaseSound(const TimingValues& t) {
    if (muted_)
        return;
    if (!useSoundFile_) {
        speakPhase(t);
        return;
    }
    // File mode without ready files stays silent; it does not fall back to speech.
    if (!userSoundsReady_)
        return;
    const QString name = SoundFileOf(settings_, t.phase);
    if (name.isEmpty())
        return;
    const QString path = ResolveFileName(name, ProgramDir());
    if (!IsFile(path))
        return;
    playFile(path);  // a failure here stays silent
    // With the default random draw, the even values 0, 2, 4, 6 and 8 add the signature sound half
    // the time.
    if (random_() % 2 == 0)
        PlaySignatureSound();
}

void EventSounds::speakPhase(const TimingValues& t) {
    // Alarms speak through the announce action with withSender false, so useSoundFile_ is kept.
    if (phase::AlarmNumber(t.phase) != 0) {
        Action_BSExecute(t, false);
        return;
    }
    QString sentence;
    if (t.phase == phase::kStandard) {
        sentence = sentences::Start();
    } else if (t.phase == phase::kFinalSeconds) {
        sentence = sentences::FinalSecond(t);
    } else if (t.phase == phase::kOvertime) {
        sentence = sentences::TimeIsUp();
    }
    // Stop, pause and continue speak their own words.
    if (!sentence.isEmpty())
        speech_.QueueSpeech(sentence);
}

void EventSounds::PlaySignatureSound() {
    speech_.PlaySignature();
}

void EventSounds::PreviewSoundFile(int tag, const QString& fieldText) {
    if (tag < 1 || tag > 10)
        return;
    if (!IsFile(fieldText)) {
        host_.showWarning(QCoreApplication::translate("Tickora", "文件不存在！"));
        return;
    }
    if (!playFile(fieldText))
        host_.showWarning(DeviceErrorText());
}

void EventSounds::loadMute() {
    muted_ = keys::Read(settings_, keys::sys::Mute);
    speech_.setMuted(muted_);
}

void EventSounds::N_muteClick() {
    muted_ = !muted_;
    speech_.setMuted(muted_);
    try {
        keys::Write(settings_, keys::sys::Mute, muted_);
    } catch (const SettingsWriteError& e) {
        host_.showWriteError(e.message());
    }
}

void EventSounds::Action_BSExecute(const TimingValues& t, bool withSender) {
    // Nothing is announced while the main tick is stopped.
    if (!t.running)
        return;
    if (withSender)
        useSoundFile_ = false;
    const bool remaining = keys::Read(settings_, keys::sys::RemainTime);
    speech_.QueueSpeech(sentences::Announce(t, remaining));
}

bool EventSounds::PauseSound(TimingValues t) {
    setUseSoundFileFrom(*ModeKeyFor(phase::kPause));
    // A file that is still playing is stopped before the pause sound starts.
    if (player_.mode() == PlaylistPlayer::Mode::Playing)
        player_.stop();
    if (useSoundFile_) {
        // Only the local copy gets the pause code; the caller's values are left as they are.
        t.phase = phase::kPause;
        PlayPhaseSound(t);
        return false;
    }
    speech_.QueueSpeech(sentences::Pause());
    return true;
}

bool EventSounds::ContinueSound(TimingValues t) {
    setUseSoundFileFrom(*ModeKeyFor(phase::kContinue));
    if (useSoundFile_) {
        t.phase = phase::kContinue;
        PlayPhaseSound(t);
        return false;
    }
    speech_.QueueSpeech(sentences::Continue());
    return true;
}

void EventSounds::StopSound(TimingValues t, OvertimeAction action) {
    setUseSoundFileFrom(*ModeKeyFor(phase::kStop));
    // Example: in overtime with action Reset, a playing file is cut off. With action Stop, the
    // overtime file keeps playing.
    if (action != OvertimeAction::Stop && t.phase == phase::kOvertime &&
        player_.mode() == PlaylistPlayer::Mode::Playing)
        player_.stop();
    if (useSoundFile_) {
        t.phase = phase::kStop;
        PlayPhaseSound(t);
        return;
    }
    const bool detail = keys::Read(settings_, keys::sys::EndShowDetail);
    speech_.QueueSpeech(sentences::Stop(t, detail));
}

void EventSounds::SpeakSample(int k, bool elapsed) {
    // Incrementing the generation stops any chain still scheduled from an earlier sample.
    speakSequence(sentences::Sample(k, elapsed), ++sampleGeneration_);
}

void EventSounds::speakSequence(QStringList sentences, quint64 generation) {
    // A chain whose generation is outdated ends here without speaking.
    if (sentences.isEmpty() || generation != sampleGeneration_)
        return;
    speech_.QueueSpeech(sentences.takeFirst());
    if (sentences.isEmpty())
        return;
    // Each step queues one sentence and schedules the rest after kSampleRhythmMs.
    scheduler_(sentences::kSampleRhythmMs, [this, rest = std::move(sentences), generation]() mutable {
        speakSequence(std::move(rest), generation);
    });
}
