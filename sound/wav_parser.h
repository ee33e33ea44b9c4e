#pragma once
// RIFF/WAVE bytes to PCM. Accepts PCM (8/16/24/32 bit), IEEE float and WAVE_FORMAT_EXTENSIBLE with those.
// Anything else - truncated headers, chunk sizes running past the end, absurd declared lengths, other
// codecs, data that is no WAV at all - gives nullopt and never reads outside the bytes given. A data
// chunk that declares more than the file holds is read up to the end of the file.
#include <QByteArrayView>
#include <optional>

#include "sound/pcm_sound.h"

std::optional<PcmSound> ParseWav(QByteArrayView bytes);
