#include <cstddef>
#include <cstdint>

#include "sound/wav_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto sound = ParseWav(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (sound) {
        // Whatever was accepted must also survive conversion to the players' format.
        (void)Convert(*sound, 44100, 2);
    }
    return 0;
}
