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

// One box pass along a line of `n` samples `stride` apart; zero beyond both ends.
void BoxLine(const std::uint8_t* in, std::uint8_t* out, int n, int stride, int r) {
    const int window = 2 * r + 1;
    const std::uint32_t scale = (1u << 24) / static_cast<std::uint32_t>(window);
    std::uint32_t sum = 0;
    for (int i = 0; i < std::min(r, n); ++i)
        sum += in[i * stride];
    for (int i = 0; i < n; ++i) {
        if (i + r < n)
            sum += in[(i + r) * stride];
        if (i - r - 1 >= 0)
            sum -= in[(i - r - 1) * stride];
        out[i * stride] = static_cast<std::uint8_t>((sum * scale + (1u << 23)) >> 24);
    }
}

void BoxBlur3(AlphaPlane& plane, int r) {
    if (r <= 0 || plane.width == 0 || plane.height == 0)
        return;
    std::vector<std::uint8_t> line(static_cast<std::size_t>(std::max(plane.width, plane.height)));
    for (int y = 0; y < plane.height; ++y) {
        std::uint8_t* row = plane.row(y);
        for (int pass = 0; pass < 3; ++pass) {
            BoxLine(row, line.data(), plane.width, 1, r);
            std::memcpy(row, line.data(), static_cast<std::size_t>(plane.width));
        }
    }
    // Columns are blurred a row at a time with running sums per column, which keeps memory access linear.
    const int w = plane.width;
    const int h = plane.height;
    const int window = 2 * r + 1;
    const std::uint32_t scale = (1u << 24) / static_cast<std::uint32_t>(window);
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(w));
    thread_local AlphaPlane src;
    src.reset(w, h);
    for (int pass = 0; pass < 3; ++pass) {
        std::swap(src.data, plane.data);
        std::fill(sums.begin(), sums.end(), 0u);
        for (int y = 0; y < std::min(r, h); ++y) {
            const std::uint8_t* s = src.row(y);
            for (int x = 0; x < w; ++x)
                sums[x] += s[x];
        }
        for (int y = 0; y < h; ++y) {
            if (y + r < h) {
                const std::uint8_t* add = src.row(y + r);
                for (int x = 0; x < w; ++x)
                    sums[x] += add[x];
            }
            if (y - r - 1 >= 0) {
                const std::uint8_t* sub = src.row(y - r - 1);
                for (int x = 0; x < w; ++x)
                    sums[x] -= sub[x];
            }
            std::uint8_t* out = plane.row(y);
            for (int x = 0; x < w; ++x)
                out[x] = static_cast<std::uint8_t>((sums[x] * scale + (1u << 23)) >> 24);
        }
    }
}

AlphaPlane Downsample(const AlphaPlane& plane, int k) {
    AlphaPlane out((plane.width + k - 1) / k, (plane.height + k - 1) / k);
    std::vector<std::uint32_t> acc(static_cast<std::size_t>(out.width));
    const std::uint32_t area = static_cast<std::uint32_t>(k * k);
    for (int oy = 0; oy < out.height; ++oy) {
        std::fill(acc.begin(), acc.end(), 0u);
        for (int y = oy * k; y < std::min(plane.height, oy * k + k); ++y) {
            const std::uint8_t* s = plane.row(y);
            for (int ox = 0, x = 0; ox < out.width; ++ox) {
                std::uint32_t sum = 0;
                for (const int end = std::min(plane.width, x + k); x < end; ++x)
                    sum += s[x];
                acc[ox] += sum;
            }
        }
        std::uint8_t* o = out.row(oy);
        for (int ox = 0; ox < out.width; ++ox)
            o[ox] = static_cast<std::uint8_t>(acc[ox] / area);
    }
    return out;
}

// Bilinear enlargement of `small` by k back onto `plane`'s size.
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
    std::vector<std::uint32_t> rowMix(static_cast<std::size_t>(small.width));
    for (int y = 0; y < plane.height; ++y) {
        const std::uint8_t* a = small.row(ys[y].i0);
        const std::uint8_t* b = small.row(ys[y].i1);
        const std::uint32_t fy = ys[y].f;
        for (int x = 0; x < small.width; ++x)
            rowMix[x] = a[x] * (256 - fy) + b[x] * fy;
        std::uint8_t* out = plane.row(y);
        for (int x = 0; x < plane.width; ++x) {
            const Tap& t = xs[x];
            out[x] = static_cast<std::uint8_t>((rowMix[t.i0] * (256 - t.f) + rowMix[t.i1] * t.f + (1u << 15)) >> 16);
        }
    }
}

}  // namespace

void BlurPlane(AlphaPlane& plane, int radius) {
    if (radius <= 0)
        return;
    // Box passes cost the same at any radius; the pixel count is what matters.
    const int k = radius >= 4 ? std::max(2, radius / 4) : 1;
    if (k == 1) {
        BoxBlur3(plane, radius);
        return;
    }
    AlphaPlane small = Downsample(plane, k);
    BoxBlur3(small, std::max(1, (radius + k / 2) / k));
    Upsample(small, k, plane);
}

void SprayPlane(AlphaPlane& plane, int reach) {
    if (reach <= 0)
        return;
    thread_local AlphaPlane src;
    src = plane;
    const std::uint32_t span = static_cast<std::uint32_t>(2 * reach + 1);
    for (int y = 0; y < plane.height; ++y) {
        std::uint8_t* out = plane.row(y);
        for (int x = 0; x < plane.width; ++x) {
            const std::uint32_t h = PixelHash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 7u);
            const int dx = static_cast<int>(((h & 0xFFFFu) * span) >> 16) - reach;
            const int dy = static_cast<int>(((h >> 16) * span) >> 16) - reach;
            out[x] = src.at(x + dx, y + dy);
        }
    }
}
