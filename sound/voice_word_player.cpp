#include "sound/voice_word_player.h"

#include "sound/voice_pack.h"
#include "sound/wave_player.h"

void VoiceWordPlayer::setPack(std::shared_ptr<const VoicePack> pack) {
    std::lock_guard lock(mutex_);
    pack_ = std::move(pack);
}

std::shared_ptr<const VoicePack> VoiceWordPlayer::pack() const {
    std::lock_guard lock(mutex_);
    return pack_;
}

void VoiceWordPlayer::playWord(const QString& token, std::stop_token stop) {
    const auto current = pack();
    if (!current)
        return;
    const auto sound = current->word(token);
    if (!sound)
        return;
    WavePlayer& player = WavePlayer::instance();
    if (!player.queue(*sound))
        return;
    player.waitUntilPendingBelow(kLead, stop);
}
