#include "sound/voice_output.h"

#include "sound/voice_pack.h"
#include "sound/wave_player.h"

VoiceOutput::VoiceOutput() : queue_(words_) {}
VoiceOutput::~VoiceOutput() = default;

void VoiceOutput::loadPack(const SettingsFile& settings) {
    setPack(std::make_shared<const VoicePack>(VoicePack::SearchFolders(VoicePack::PackName(settings))));
}

void VoiceOutput::setPack(std::shared_ptr<const VoicePack> pack) {
    words_.setPack(std::move(pack));
}

void VoiceOutput::QueueSpeech(const QString& sentence) {
    queue_.QueueSpeech(sentence);
}

void VoiceOutput::PlaySignature() {
    const auto pack = words_.pack();
    if (!pack)
        return;
    if (const auto chime = pack->word(QStringLiteral("pzr")))
        WavePlayer::instance().playAsync(*chime);
}

void VoiceOutput::setMuted(bool muted) {
    queue_.setMuted(muted);
}
