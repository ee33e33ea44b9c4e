#pragma once
// An 8-bit coverage plane: the working surface of the text effects (blur, spray, shadow).
#include <QImage>
#include <cstdint>
#include <vector>

struct AlphaPlane {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> data;

    AlphaPlane() = default;
    AlphaPlane(int w, int h) : width(w), height(h), data(static_cast<std::size_t>(w) * h, 0) {}

    std::uint8_t* row(int y) { return data.data() + static_cast<std::size_t>(y) * width; }
    const std::uint8_t* row(int y) const { return data.data() + static_cast<std::size_t>(y) * width; }
    // Coverage at (x, y); 0 outside the plane.
    std::uint8_t at(int x, int y) const { return (x < 0 || y < 0 || x >= width || y >= height) ? 0 : row(y)[x]; }

    // Storage is kept between uses: renders repeat at one size, and fresh large buffers cost page faults.
    void reset(int w, int h);
    // The alpha channel of an Alpha8 image.
    void assignAlpha8(const QImage& image);
    // `source` inside a larger plane, `left`/`top` empty pixels before it and `right`/`bottom` after.
    void assignPadded(const AlphaPlane& source, int left, int top, int right, int bottom);
};

// Approximates a gaussian of about `radius` pixels with three box passes per direction. Large radii run
// on a copy downscaled by BlurBlock(radius), which looks the same and costs a fraction; a plane that is a
// band of a wider one gives the same pixels as the wider one, away from its cut edges, when the band
// starts at a multiple of that block.
void BlurPlane(AlphaPlane& plane, int radius);
int BlurBlock(int radius);
// How far one pixel's ink can reach after BlurPlane, and how far a cut edge spoils it.
int BlurReach(int radius);
// Takes every pixel from a seeded pseudo-random neighbour at most `reach` pixels away: a sprayed look.
// `originX` is the plane's first column within the whole picture, so bands of it spray alike.
void SprayPlane(AlphaPlane& plane, int reach, int originX = 0);
// A repeatable pseudo-random value for a pixel: noise and spray depend on nothing else.
inline std::uint32_t PixelHash(std::uint32_t x, std::uint32_t y, std::uint32_t salt) {
    std::uint32_t h = x * 0x9E3779B1u ^ (y * 0x85EBCA77u + salt * 0xC2B2AE3Du);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}
// Effects look a pixel's pseudo-random value up in a table of kHashTile x kHashTile, which costs less than
// hashing every pixel; the repetition is far too fine to see. Fills `tile` with make(PixelHash(x, y, salt)).
inline constexpr int kHashTile = 256;
template <typename T, typename Make>
void FillHashTile(std::vector<T>& tile, std::uint32_t salt, Make make) {
    tile.resize(std::size_t(kHashTile) * kHashTile);
    for (int y = 0; y < kHashTile; ++y) {
        for (int x = 0; x < kHashTile; ++x)
            tile[std::size_t(y) * kHashTile + x] =
                make(PixelHash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), salt));
    }
}
// A value in -reach..reach from 16 bits of a hash.
inline int HashSpread(std::uint32_t bits16, int reach) {
    return static_cast<int>((bits16 * static_cast<std::uint32_t>(2 * reach + 1)) >> 16) - reach;
}
