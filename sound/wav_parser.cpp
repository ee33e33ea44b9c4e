#include "sound/wav_parser.h"

#include <cstdint>

namespace {

uint32_t Le32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;

}  // namespace

std::optional<PcmSound> ParseWav(QByteArrayView bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    if (size < 12 || bytes.first(4) != QByteArrayView("RIFF") || bytes.sliced(8, 4) != QByteArrayView("WAVE")) {
        return std::nullopt;
    }
    bool haveFormat = false;
    uint16_t tag = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    qsizetype pos = 12;
    while (pos + 8 <= size) {
        const QByteArrayView id = bytes.sliced(pos, 4);
        const qsizetype declared = Le32(data + pos + 4);
        const qsizetype body = pos + 8;
        const qsizetype available = size - body;
        if (id == QByteArrayView("fmt ")) {
            if (declared < 16 || available < 16)
                return std::nullopt;
            tag = Le16(data + body);
            channels = Le16(data + body + 2);
            rate = Le32(data + body + 4);
            blockAlign = Le16(data + body + 12);
            bits = Le16(data + body + 14);
            if (tag == kExtensible) {
                if (declared < 40 || available < 40)
                    return std::nullopt;
                tag = Le16(data + body + 24);  // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (id == QByteArrayView("data")) {
            if (!haveFormat)
                return std::nullopt;
            SampleEncoding encoding;
            if (tag == kPcm && bits == 8) {
                encoding = SampleEncoding::UInt8;
            } else if (tag == kPcm && bits == 16) {
                encoding = SampleEncoding::Int16;
            } else if (tag == kPcm && bits == 24) {
                encoding = SampleEncoding::Int24;
            } else if (tag == kPcm && bits == 32) {
                encoding = SampleEncoding::Int32;
            } else if (tag == kFloat && bits == 32) {
                encoding = SampleEncoding::Float32;
            } else {
                return std::nullopt;
            }
            if (channels == 0 || channels > 8 || rate < 1000 || rate > 384000)
                return std::nullopt;
            if (blockAlign != channels * (bits / 8))
                return std::nullopt;
            const qsizetype length = std::min(declared, available);
            PcmSound sound;
            sound.sampleRate = static_cast<int>(rate);
            sound.channels = channels;
            sound.samples = ToInt16(bytes.sliced(body, length), encoding, channels);
            if (sound.samples.isEmpty())
                return std::nullopt;
            return sound;
        }
        if (declared > available)
            return std::nullopt;
        pos = body + declared + (declared & 1);  // chunks are padded to even sizes
    }
    return std::nullopt;
}
