#pragma once
// Pixel measurements shared by the display widget tests.
#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdint>

namespace display_test {

// Sum of the alpha channel: how much ink an image carries.
inline std::uint64_t InkSum(const QImage& image) {
    std::uint64_t sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            sum += static_cast<std::uint64_t>(qAlpha(image.pixel(x, y)));
    }
    return sum;
}

// The smallest rectangle holding every pixel whose alpha exceeds `threshold`.
inline QRect InkBox(const QImage& image, int threshold = 0) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > threshold)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

inline int ColourDistance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

}  // namespace display_test
