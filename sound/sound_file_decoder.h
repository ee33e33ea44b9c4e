#pragma once
// Sound files to PCM, off the calling thread, with a process-wide cache keyed by path, size and
// modification time (a sound repeated every second decodes once). WAV is parsed directly, .mid/.midi is
// rendered with FluidSynth and a General MIDI sound font, everything else goes through QAudioDecoder.
// Broken, unreadable or unknown files give an empty result, never an error.
#include <QString>
#include <functional>
#include <memory>

#include "sound/pcm_sound.h"

using DecodedSound = std::shared_ptr<const PcmSound>;  // null: nothing playable

namespace sound_files {

// Calls done(sound) once, on some thread, when the file is decoded (at once when cached).
void DecodeAsync(const QString& path, std::function<void(DecodedSound)> done);
// The cached sound, or null when the file has not been decoded (or has changed since).
DecodedSound Cached(const QString& path);

// Renders a MIDI file to 44.1 kHz stereo; empty when there is no sound font or the file is not MIDI.
PcmSound RenderMidi(const QString& path);
QString SoundFontPath();  // empty when none is installed

// The longest stretch decoded; longer files are cut.
constexpr int kMaxSeconds = 600;

}  // namespace sound_files
