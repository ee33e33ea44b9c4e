#pragma once
// A GIF made in code: solid frames, one colour each, looping for ever. Shared by the tests and the benchmark.
#include <QByteArray>
#include <QColor>
#include <QSize>
#include <vector>

namespace gif_bytes {

inline void PutWord(QByteArray& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// The pixels of one frame, all of colour index 0, as LZW codes of 3 bits with a clear code every two
// pixels, so the code width never grows.
inline QByteArray SolidFrameData(int pixels) {
    constexpr int kClear = 4;
    constexpr int kEnd = 5;
    std::vector<int> codes;
    for (int i = 0; i < pixels; i += 2) {
        codes.push_back(kClear);
        codes.push_back(0);
        if (i + 1 < pixels)
            codes.push_back(0);
    }
    codes.push_back(kEnd);
    QByteArray packed;
    unsigned bits = 0;
    int used = 0;
    for (int code : codes) {
        bits |= static_cast<unsigned>(code) << used;
        used += 3;
        while (used >= 8) {
            packed += static_cast<char>(bits & 0xFF);
            bits >>= 8;
            used -= 8;
        }
    }
    if (used > 0)
        packed += static_cast<char>(bits & 0xFF);
    QByteArray out;
    out += static_cast<char>(2);  // minimum code size
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        out += static_cast<char>(block.size());
        out += block;
    }
    out += '\0';
    return out;
}

// delayCs: hundredths of a second per frame.
inline QByteArray Make(QSize size, const std::vector<QColor>& frames, int delayCs = 10) {
    QByteArray out("GIF89a");
    PutWord(out, size.width());
    PutWord(out, size.height());
    out += QByteArray("\x00\x00\x00", 3);  // no global colour table
    out += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    const QByteArray pixels = SolidFrameData(size.width() * size.height());
    for (const QColor& colour : frames) {
        out += QByteArray("\x21\xF9\x04\x04", 4);
        PutWord(out, delayCs);
        out += QByteArray("\x00\x00", 2);
        out += '\x2C';
        PutWord(out, 0);
        PutWord(out, 0);
        PutWord(out, size.width());
        PutWord(out, size.height());
        out += '\x81';  // a local colour table of four entries
        out += static_cast<char>(colour.red());
        out += static_cast<char>(colour.green());
        out += static_cast<char>(colour.blue());
        out += QByteArray(9, '\0');
        out += pixels;
    }
    out += '\x3B';
    return out;
}

}  // namespace gif_bytes
