#pragma once
// The production SpeechOutput: the speech queue and its worker speaking from the voice pack chosen in
// [SYSTEM] VoicePack. Sentences queued while muted are dropped, not kept for later.
#include <memory>

#include "sound/sound_host.h"
#include "sound/speech_queue.h"
#include "sound/voice_word_player.h"

class SettingsFile;

class VoiceOutput : public SpeechOutput {
  public:
    VoiceOutput();
    ~VoiceOutput() override;  // asks the worker to stop and waits for it

    // Locates the pack named in the settings (at every settings load).
    void loadPack(const SettingsFile& settings);
    void setPack(std::shared_ptr<const VoicePack> pack);

    void QueueSpeech(const QString& sentence) override;
    void PlaySignature() override;
    void setMuted(bool muted) override;

    SpeechQueue& queue() { return queue_; }

  private:
    VoiceWordPlayer words_;
    SpeechQueue queue_;  // declared after words_: stopped before the player goes
};
