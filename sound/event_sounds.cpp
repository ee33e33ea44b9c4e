#include "sound/event_sounds.h"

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

const QString kSystem = QStringLiteral("SYSTEM");
const QString kSound = QStringLiteral("SOUND");

QString FileKey(QChar phase) {
    return QStringLiteral("SF") + phase;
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
    scheduler_ = [context = timerContext_.get()](int ms, std::function<void()> what) {
        QTimer::singleShot(ms, Qt::PreciseTimer, context, std::move(what));
    };
}

EventSounds::~EventSounds() = default;

QString EventSounds::DeviceErrorText() {
    return QStringLiteral("声音播放功能出错！您可在无声状态下继续使用本程序或重新启动电脑后尝试！");
}

void EventSounds::setUseSoundFileFrom(const char* modeKey) {
    useSoundFile_ = settings_.ReadInteger(kSystem, QString::fromLatin1(modeKey), 0) == 0;
}

void EventSounds::CheckUserSounds() {
    userSoundsReady_ = false;
    player_.clear();
    for (char digit = '0'; digit <= '7'; ++digit) {
        const QString name = settings_.ReadString(kSound, FileKey(QChar::fromLatin1(digit)), QString());
        if (name.isEmpty())
            continue;
        const QString path = ResolveFileName(name, ProgramDir());
        if (IsFile(path))
            player_.add(path);
    }
    if (player_.count() == 0)
        return;
    player_.setSelectedIndex(0);
    if (player_.open()) {
        userSoundsReady_ = true;
    } else {
        host_.showWarning(DeviceErrorText());
    }
}

bool EventSounds::playFile(const QString& file) {
    player_.clear();
    player_.add(file);
    player_.setSelectedIndex(0);
    if (!player_.open())
        return false;
    player_.play();
    return true;
}

void EventSounds::PlayPhaseSound(const TimingValues& t) {
    if (muted_)
        return;
    if (!useSoundFile_) {
        switch (t.phase.unicode()) {
            case u'0':
                speech_.QueueSpeech(sentences::Start());
                break;
            case u'1':
            case u'2':
            case u'3':
            case u'4':
                Action_BSExecute(t, false);
                break;
            case u'6':
                if (const QString s = sentences::FinalSecond(t); !s.isEmpty())
                    speech_.QueueSpeech(s);
                break;
            case u'7':
                speech_.QueueSpeech(sentences::TimeIsUp());
                break;
            default:
                break;  // stop, pause and continue speak their own words
        }
        return;
    }
    if (!userSoundsReady_)
        return;
    const QString name = settings_.ReadString(kSound, FileKey(t.phase), QString());
    if (name.isEmpty())
        return;
    const QString path = ResolveFileName(name, ProgramDir());
    if (!IsFile(path))
        return;
    playFile(path);  // a failure here stays silent
    if (random_() % 2 == 0)
        PlaySignatureSound();
}

void EventSounds::PlaySignatureSound() {
    speech_.PlaySignature();
}

void EventSounds::PreviewSoundFile(int tag, const QString& fieldText) {
    if (tag < 1 || tag > 10)
        return;
    if (!IsFile(fieldText)) {
        host_.showWarning(QStringLiteral("文件不存在！"));
        return;
    }
    if (!playFile(fieldText))
        host_.showWarning(DeviceErrorText());
}

void EventSounds::loadMute() {
    muted_ = settings_.ReadBool(kSystem, QStringLiteral("Mute"), false);
    speech_.setMuted(muted_);
}

void EventSounds::N_muteClick() {
    muted_ = !muted_;
    speech_.setMuted(muted_);
    try {
        settings_.WriteBool(kSystem, QStringLiteral("Mute"), muted_);
    } catch (const SettingsWriteError& e) {
        host_.showWriteError(e.message());
    }
}

void EventSounds::Action_BSExecute(const TimingValues& t, bool withSender) {
    if (!t.running)
        return;
    if (withSender)
        useSoundFile_ = false;
    const bool remaining = settings_.ReadBool(kSystem, QStringLiteral("RemainTime"), true);
    speech_.QueueSpeech(sentences::Announce(t, remaining));
}

bool EventSounds::PauseSound(TimingValues t) {
    setUseSoundFileFrom(kModePause);
    if (player_.mode() == PlaylistPlayer::Mode::Playing)
        player_.stop();
    if (useSoundFile_) {
        t.phase = u'8';
        PlayPhaseSound(t);
        return false;
    }
    speech_.QueueSpeech(sentences::Pause());
    return true;
}

bool EventSounds::ContinueSound(TimingValues t) {
    setUseSoundFileFrom(kModePause);
    if (useSoundFile_) {
        t.phase = u'9';
        PlayPhaseSound(t);
        return false;
    }
    speech_.QueueSpeech(sentences::Continue());
    return true;
}

void EventSounds::StopSound(TimingValues t, int overTimeMode) {
    setUseSoundFileFrom(kModeStop);
    if (overTimeMode != 1 && t.phase == u'7' && player_.mode() == PlaylistPlayer::Mode::Playing)
        player_.stop();
    if (useSoundFile_) {
        t.phase = u'5';
        PlayPhaseSound(t);
        return;
    }
    const bool detail = settings_.ReadBool(kSystem, QStringLiteral("EndShowDetail"), true);
    speech_.QueueSpeech(sentences::Stop(t, detail));
}

void EventSounds::SpeakSample(int k, bool elapsed) {
    speakSequence(sentences::Sample(k, elapsed), ++sampleGeneration_);
}

void EventSounds::speakSequence(QStringList sentences, quint64 generation) {
    if (sentences.isEmpty() || generation != sampleGeneration_)
        return;
    speech_.QueueSpeech(sentences.takeFirst());
    if (sentences.isEmpty())
        return;
    scheduler_(sentences::kSampleRhythmMs, [this, rest = std::move(sentences), generation]() mutable {
        speakSequence(std::move(rest), generation);
    });
}
