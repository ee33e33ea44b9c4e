#include "display/alpha_plane.h"

#include <algorithm>
#include <cstring>

void AlphaPlane::reset(int w, int h) {
    width = w;
    height = h;
    data.assign(static_cast<std::size_t>(w) * h, 0);
}

void AlphaPlane::assignAlpha8(const QImage& image) {
    width = image.width();
    height = image.height();
    data.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        std::memcpy(row(y), image.constScanLine(y), static_cast<std::size_t>(width));
    }
}

void AlphaPlane::assignPadded(const AlphaPlane& source, int left, int top, int right, int bottom) {
    reset(source.width + left + right, source.height + top + bottom);
    for (int y = 0; y < source.height; ++y) {
        std::memcpy(row(y + top) + left, source.row(y), static_cast<std::size_t>(source.width));
    }
}

namespace {

// One box pass along a row of `n` samples; zero beyond both ends. The window's sum is scaled with a
// fixed-point reciprocal; the loop is split so that its middle runs without tests.
void BoxLine(const std::uint8_t* in, std::uint8_t* out, int n, int r) {
    const std::uint32_t scale = (1u << 24) / static_cast<std::uint32_t>(2 * r + 1);
    auto put = [scale](std::uint32_t sum) { return static_cast<std::uint8_t>((sum * scale + (1u << 23)) >> 24); };
    std::uint32_t sum = 0;
    for (int i = 0; i < std::min(r, n); ++i)
        sum += in[i];
    int i = 0;
    for (const int headEnd = std::min(n, r + 1); i < headEnd; ++i) {  // nothing leaves the window yet
        if (i + r < n)
            sum += in[i + r];
        out[i] = put(sum);
    }
    for (; i < n - r; ++i) {
        sum += in[i + r];
        sum -= in[i - r - 1];
        out[i] = put(sum);
    }
    for (; i < n; ++i) {  // nothing enters any more
        if (i - r - 1 >= 0)
            sum -= in[i - r - 1];
        out[i] = put(sum);
    }
}

void BoxBlur3(AlphaPlane& plane, int r) {
    if (r <= 0 || plane.width == 0 || plane.height == 0)
        return;
    const int w = plane.width;
    const int h = plane.height;
    thread_local std::vector<std::uint8_t> line;
    line.resize(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = plane.row(y);
        BoxLine(row, line.data(), w, r);
        BoxLine(line.data(), row, w, r);
        BoxLine(row, line.data(), w, r);
        std::memcpy(row, line.data(), static_cast<std::size_t>(w));
    }
    // Columns are blurred a row at a time with running sums per column, which keeps memory access linear.
    const std::uint32_t scale = (1u << 24) / static_cast<std::uint32_t>(2 * r + 1);
    thread_local std::vector<std::uint32_t> sums;
    sums.resize(static_cast<std::size_t>(w));
    std::uint32_t* sum = sums.data();
    thread_local AlphaPlane src;
    src.width = w;
    src.height = h;
    src.data.resize(plane.data.size());
    for (int pass = 0; pass < 3; ++pass) {
        std::swap(src.data, plane.data);
        std::fill(sums.begin(), sums.end(), 0u);
        for (int y = 0; y < std::min(r, h); ++y) {
            const std::uint8_t* s = src.row(y);
            for (int x = 0; x < w; ++x)
                sum[x] += s[x];
        }
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* add = y + r < h ? src.row(y + r) : nullptr;
            const std::uint8_t* sub = y - r - 1 >= 0 ? src.row(y - r - 1) : nullptr;
            std::uint8_t* out = plane.row(y);
            if (add && sub) {
                for (int x = 0; x < w; ++x) {
                    sum[x] += add[x] - sub[x];  // wraps and comes back: the sum never goes below zero
                    out[x] = static_cast<std::uint8_t>((sum[x] * scale + (1u << 23)) >> 24);
                }
                continue;
            }
            if (add) {
                for (int x = 0; x < w; ++x)
                    sum[x] += add[x];
            }
            if (sub) {
                for (int x = 0; x < w; ++x)
                    sum[x] -= sub[x];
            }
            for (int x = 0; x < w; ++x)
                out[x] = static_cast<std::uint8_t>((sum[x] * scale + (1u << 23)) >> 24);
        }
    }
}

// Averages k x k blocks (the last ones partial, divided by the full area like the others).
void Downsample(const AlphaPlane& plane, int k, AlphaPlane& out) {
    out.width = (plane.width + k - 1) / k;
    out.height = (plane.height + k - 1) / k;
    out.data.resize(static_cast<std::size_t>(out.width) * out.height);
    thread_local std::vector<std::uint16_t> column;  // k rows added up, per input column
    column.resize(static_cast<std::size_t>(out.width) * k);
    const std::uint32_t scale = (1u << 24) / static_cast<std::uint32_t>(k * k);
    for (int oy = 0; oy < out.height; ++oy) {
        std::fill(column.begin(), column.end(), std::uint16_t{0});
        for (int y = oy * k; y < std::min(plane.height, oy * k + k); ++y) {
            const std::uint8_t* s = plane.row(y);
            for (int x = 0; x < plane.width; ++x)
                column[x] = static_cast<std::uint16_t>(column[x] + s[x]);
        }
        std::uint8_t* o = out.row(oy);
        const std::uint16_t* c = column.data();
        for (int ox = 0; ox < out.width; ++ox, c += k) {
            std::uint32_t sum = 0;
            for (int j = 0; j < k; ++j)
                sum += c[j];
            o[ox] = static_cast<std::uint8_t>((sum * scale + (1u << 23)) >> 24);
        }
    }
}

// Bilinear enlargement of `small` by k back onto `plane`'s size: each small row is widened once, then
// every output row blends the two widened rows around it.
void Upsample(const AlphaPlane& small, int k, AlphaPlane& plane) {
    struct Tap {
        int i0, i1;
        std::uint32_t f;  // weight of i1, 0..256
    };
    auto taps = [k](int n, int limit) {
        std::vector<Tap> t(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const double s = (i + 0.5) / k - 0.5;
            const int i0 = std::clamp(static_cast<int>(s < 0 ? -1 : s), 0, limit - 1);
            const int i1 = std::min(i0 + 1, limit - 1);
            const double f = std::clamp(s - i0, 0.0, 1.0);
            t[i] = {i0, i1, static_cast<std::uint32_t>(f * 256.0 + 0.5)};
        }
        return t;
    };
    const auto xs = taps(plane.width, small.width);
    const auto ys = taps(plane.height, small.height);
    const int w = plane.width;
    // Widened rows, 8.8 fixed point, two at a time.
    thread_local std::vector<std::uint16_t> wide;
    wide.resize(static_cast<std::size_t>(w) * 2);
    int held[2] = {-1, -1};
    auto widened = [&](int sy) -> const std::uint16_t* {
        for (int slot = 0; slot < 2; ++slot) {
            if (held[slot] == sy)
                return wide.data() + static_cast<std::size_t>(slot) * w;
        }
        const int slot = held[0] == -1 || (held[1] != -1 && held[0] < held[1]) ? 0 : 1;
        std::uint16_t* out = wide.data() + static_cast<std::size_t>(slot) * w;
        const std::uint8_t* s = small.row(sy);
        for (int x = 0; x < w; ++x) {
            const Tap& t = xs[x];
            out[x] = static_cast<std::uint16_t>(s[t.i0] * (256 - t.f) + s[t.i1] * t.f);
        }
        held[slot] = sy;
        return out;
    };
    for (int y = 0; y < plane.height; ++y) {
        const std::uint16_t* a = widened(ys[y].i0);
        const std::uint16_t* b = widened(ys[y].i1);
        const std::uint32_t fy = ys[y].f;
        std::uint8_t* out = plane.row(y);
        for (int x = 0; x < w; ++x)
            out[x] = static_cast<std::uint8_t>((a[x] * (256 - fy) + b[x] * fy + (1u << 15)) >> 16);
    }
}

}  // namespace

int BlurBlock(int radius) {
    // Box passes cost the same at any radius; the pixel count is what matters.
    return radius >= 4 ? std::max(2, radius / 4) : 1;
}

namespace {
int SmallRadius(int radius, int k) {
    return std::max(1, (radius + k / 2) / k);
}
}  // namespace

int BlurReach(int radius) {
    if (radius <= 0)
        return 0;
    const int k = BlurBlock(radius);
    if (k == 1)
        return 3 * radius;
    // Three box passes over the blocks, then one more block for the bilinear enlargement and one for the
    // block a pixel falls in.
    return (3 * SmallRadius(radius, k) + 2) * k;
}

void BlurPlane(AlphaPlane& plane, int radius) {
    if (radius <= 0)
        return;
    const int k = BlurBlock(radius);
    if (k == 1) {
        BoxBlur3(plane, radius);
        return;
    }
    thread_local AlphaPlane small;
    Downsample(plane, k, small);
    BoxBlur3(small, SmallRadius(radius, k));
    Upsample(small, k, plane);
}

namespace {

struct SprayOffset {
    std::int8_t dx, dy;
};

const SprayOffset* SprayTile(int reach) {
    thread_local int tileReach = -1;
    thread_local std::vector<SprayOffset> tile;
    if (tileReach != reach) {
        FillHashTile(tile, 7u, [reach](std::uint32_t h) {
            return SprayOffset{static_cast<std::int8_t>(HashSpread(h & 0xFFFFu, reach)),
                               static_cast<std::int8_t>(HashSpread(h >> 16, reach))};
        });
        tileReach = reach;
    }
    return tile.data();
}

}  // namespace

void SprayPlane(AlphaPlane& plane, int reach, int originX) {
    if (reach <= 0)
        return;
    reach = std::min(reach, 127);  // offsets are kept in a byte
    const SprayOffset* tile = SprayTile(reach);
    thread_local AlphaPlane src;
    src = plane;
    for (int y = 0; y < plane.height; ++y) {
        std::uint8_t* out = plane.row(y);
        const SprayOffset* offsets = tile + std::size_t(y % kHashTile) * kHashTile;
        const bool inside = y >= reach && y + reach < plane.height;
        for (int x = 0; x < plane.width; ++x) {
            const SprayOffset o = offsets[(x + originX) & (kHashTile - 1)];
            const int sx = x + o.dx;
            const int sy = y + o.dy;
            if (inside && sx >= 0 && sx < plane.width)
                out[x] = src.row(sy)[sx];
            else
                out[x] = src.at(sx, sy);
        }
    }
}
