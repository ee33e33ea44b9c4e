#pragma once
// What the sound logic needs from the window and the speech side; the main window and tests implement it.
#include <QString>

class SoundHost {
  public:
    virtual ~SoundHost() = default;
    // A message box with caption "提示" and the warning icon.
    virtual void showWarning(const QString& text) = 0;
    // A refused write to js.ini (the platform's error box).
    virtual void showWriteError(const QString& text) = 0;
};

// Where spoken sentences and the signature sound go.
class SpeechOutput {
  public:
    virtual ~SpeechOutput() = default;
    virtual void QueueSpeech(const QString& sentence) = 0;
    virtual void PlaySignature() = 0;  // the "pzr" word alone, in place of what the wave player plays
    virtual void setMuted(bool muted) = 0;
};
