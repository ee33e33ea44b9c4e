#pragma once
// Band-limited rate conversion (Kaiser-windowed sinc, about 70 dB stopband). A sound brought to a higher rate
// keeps its treble and gains no mirror images above its old Nyquist frequency, and one brought to a lower rate
// loses what the new rate cannot hold instead of folding it back as noise; the players' linear interpolation
// (Convert) does neither, which a voice stored at half the output rate would show. The channel count is kept.
// Rates whose ratio needs more than kMaxPhases filter phases (odd rates such as 44101 Hz) go through Convert.
#include "sound/pcm_sound.h"

PcmSound Resample(const PcmSound& sound, int sampleRate);

namespace resample {
constexpr int kMaxPhases = 1024;
}
