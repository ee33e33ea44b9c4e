#pragma once
// Speaks tokens from a voice pack through the wave player. A word is handed on as soon as the one before
// it is nearly done, so the words of a sentence meet without a gap.
#include <QString>
#include <chrono>
#include <memory>
#include <mutex>

#include "sound/speech_queue.h"

class VoicePack;

class VoiceWordPlayer : public WordPlayer {
  public:
    VoiceWordPlayer() = default;
    // Swaps the pack (at a settings load); words under way finish with the old one.
    void setPack(std::shared_ptr<const VoicePack> pack);
    std::shared_ptr<const VoicePack> pack() const;

    void playWord(const QString& token, std::stop_token stop) override;

    // How much of the previous word may still be left when the next is queued behind it.
    static constexpr std::chrono::milliseconds kLead{60};

  private:
    mutable std::mutex mutex_;
    std::shared_ptr<const VoicePack> pack_;
};
