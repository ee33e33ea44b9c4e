#include "display/text_effect_renderer.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "display/alpha_plane.h"

namespace {

// One glyph as the text's shaping places it, baseline at the font's ascent like the outline path.
struct PlacedGlyph {
    QRawFont font;
    quint32 index = 0;
    QPointF pos;
    bool hidden = false;  // a blank shaped as the stand-in: it takes room but is not drawn
    QRectF ink;           // the control points of its outline at its place: no pixel of it lies beyond
};

// Where everything sits, in image coordinates.
struct Layout {
    QPainterPath glyphs;  // the text's outline, baseline at the font's ascent
    QTransform place;     // glyph coordinates -> text mask coordinates
    QRect textMask;       // the text's coverage plane (turned box plus blur and spray spread)
    QRect shadowMask;     // the shadow's plane; empty without a shadow
    QRectF inkBox;        // the turned text box, which the gradient and the texture span
    QSize size;
    int blurRadius = 0;
    int shadowRadius = 0;
    int sprayReach = 0;
    std::vector<PlacedGlyph> placed;  // filled where arranging placed the glyphs one by one

    bool operator==(const Layout& o) const {
        return place == o.place && textMask == o.textMask && shadowMask == o.shadowMask && inkBox == o.inkBox &&
               size == o.size && blurRadius == o.blurRadius && shadowRadius == o.shadowRadius &&
               sprayReach == o.sprayReach;
    }
    // How far the text's ink travels through spray and blur, and the shadow's through its blur.
    int textReach() const { return sprayReach + BlurReach(blurRadius); }
    int shadowReach() const { return BlurReach(shadowRadius); }
    int shadowPad() const { return shadowMask.isNull() ? 0 : (shadowMask.width() - textMask.width()) / 2; }
};

double EmPixels(const QFont& font) {
    const QFontInfo info(font);
    return std::max(1, info.pixelSize());
}

int Scaled(int amount, double em, double divisor) {
    return static_cast<int>(std::lround(std::clamp(amount, 0, 100) / 100.0 * em / divisor));
}

// A glyph's outline, kept for the few dozen glyphs last asked for: a ticking time asks for the same digits
// every second, and a large outline takes as long to get as the rest of arranging the text.
QPainterPath GlyphOutline(const QRawFont& font, quint32 index) {
    struct Kept {
        QRawFont font;
        quint32 index = 0;
        QPainterPath outline;
    };
    constexpr std::size_t kKept = 64;
    thread_local std::vector<Kept> kept;
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->index == index && it->font == font) {
            std::rotate(kept.begin(), it, it + 1);
            return kept.front().outline;
        }
    }
    if (kept.size() == kKept)
        kept.pop_back();
    kept.insert(kept.begin(), Kept{font, index, font.pathForGlyph(index)});
    return kept.front().outline;
}

QString ShapedText(const TextRenderInput& in) {
    if (in.blankStandIn.isNull())
        return in.text;
    QString shaped = in.text;
    shaped.replace(u' ', in.blankStandIn);
    return shaped;
}

std::vector<PlacedGlyph> PlaceGlyphs(const TextRenderInput& in) {
    const QString shaped = ShapedText(in);
    QTextLayout layout(shaped, in.font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return {};
    }
    line.setNumColumns(static_cast<int>(shaped.size()));
    layout.endLayout();
    const QPointF baseline(0, QFontMetricsF(in.font).ascent() - line.ascent());
    std::vector<PlacedGlyph> glyphs;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i)
            glyphs.push_back({run.rawFont(), indexes[i], positions[i] + baseline, false, {}});
    }
    if (in.blankStandIn.isNull())
        return glyphs;
    for (qsizetype c = 0; c < in.text.size(); ++c) {
        if (in.text[c] != u' ')
            continue;
        for (const QGlyphRun& run : layout.glyphRuns(static_cast<int>(c), 1)) {
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
                for (PlacedGlyph& g : glyphs) {
                    if (g.index == indexes[i] && g.pos == positions[i] + baseline && g.font == run.rawFont())
                        g.hidden = true;
                }
            }
        }
    }
    return glyphs;
}

Layout Arrange(const TextRenderInput& in) {
    const TextEffect& fx = in.effect;
    const QFontMetricsF metrics(in.font);
    const double em = EmPixels(in.font);
    Layout l;
    QRectF box;
    if (in.blankStandIn.isNull()) {
        l.glyphs.addText(0, metrics.ascent(), in.font, in.text);
        box = QRectF(0, 0, metrics.horizontalAdvance(in.text), metrics.height());
        if (!l.glyphs.isEmpty())
            box = box.united(l.glyphs.boundingRect());
    } else {
        // Hidden glyphs count for the box, so both states of a blinking separator arrange alike.
        box = QRectF(0, 0, metrics.horizontalAdvance(ShapedText(in)), metrics.height());
        l.placed = PlaceGlyphs(in);
        for (PlacedGlyph& g : l.placed) {
            const QPainterPath outline = GlyphOutline(g.font, g.index).translated(g.pos);
            g.ink = outline.controlPointRect();
            if (outline.isEmpty())
                continue;
            box = box.united(outline.boundingRect());
            if (!g.hidden)
                l.glyphs.addPath(outline);
        }
    }

    l.blurRadius = Scaled(fx.blur, em, 8.0);
    l.sprayReach = std::min(Scaled(fx.spray, em, 16.0), 127);  // the spray's offsets are bytes
    const int spread = 3 * l.blurRadius + l.sprayReach + 1;

    QTransform turn;
    turn.rotate(-fx.angle);
    const QTransform centred = QTransform::fromTranslate(-box.center().x(), -box.center().y()) *
                               QTransform::fromScale(fx.horzMirror ? -1 : 1, fx.vertMirror ? -1 : 1) * turn;
    const QRectF turned = centred.mapRect(box);
    QRect text = turned.toAlignedRect().adjusted(-spread, -spread, spread, spread);
    QRect all = text;
    QRect shadow;
    if (fx.shadow) {
        l.shadowRadius = Scaled(fx.shadowBlur, em, 16.0);
        const int s = 3 * l.shadowRadius + 1;
        shadow = text.translated(fx.shadowOffsetX, fx.shadowOffsetY).adjusted(-s, -s, s, s);
        all = all.united(shadow);
    }
    const QPoint origin = all.topLeft();
    l.textMask = text.translated(-origin);
    l.shadowMask = shadow.isNull() ? QRect() : shadow.translated(-origin);
    l.inkBox = turned.translated(-origin);
    l.place = centred * QTransform::fromTranslate(-text.left(), -text.top());
    l.size = all.size();
    return l;
}

bool Fits(QSize size) {
    return size.width() <= TextEffectRenderer::kMaxImageSide && size.height() <= TextEffectRenderer::kMaxImageSide &&
           qint64(size.width()) * size.height() <= TextEffectRenderer::kMaxImagePixels;
}

// The pixel size the font asks for, found without loading it at that size: a font engine gives up on
// sizes far beyond the screen.
double RequestedPixels(const QFont& font) {
    if (font.pixelSize() > 0)
        return font.pixelSize();
    QFont probe(font);
    probe.setPointSize(72);
    return std::max(1.0, font.pointSizeF() * std::max(1, QFontInfo(probe).pixelSize()) / 72.0);
}

// Where each glyph of an arrangement sits, from arranging or worked out at first need, and shared by every
// copy of the arrangement: a ticking label asks for it twice a tick.
struct GlyphPlaces {
    bool known = false;
    std::vector<PlacedGlyph> glyphs;
};

// The input as it is drawn (its font or text reduced until the picture fits), and its arrangement.
struct Fitted {
    TextRenderInput in;
    Layout layout;
    std::shared_ptr<GlyphPlaces> places = std::make_shared<GlyphPlaces>();
};

const std::vector<PlacedGlyph>& GlyphsOf(const Fitted& f) {
    GlyphPlaces& p = *f.places;
    if (!p.known) {
        p.glyphs = PlaceGlyphs(f.in);
        for (PlacedGlyph& g : p.glyphs)
            g.ink = GlyphOutline(g.font, g.index).controlPointRect().translated(g.pos);
        p.known = true;
    }
    return p.glyphs;
}

Fitted FitAnew(const TextRenderInput& in) {
    constexpr int kProbePixels = 256;
    const double asked = RequestedPixels(in.font);
    if (asked <= kProbePixels) {
        Layout l = Arrange(in);
        if (Fits(l.size))
            return {in, std::move(l)};
    }
    // Every extent grows with the size, so one arrangement tells which size fits; the few fixed
    // pixels (shadow offsets, edges) are taken care of by shrinking a little more.
    Fitted f{in, {}};
    const double probe = std::min(asked, double(kProbePixels));
    f.in.font.setPixelSize(std::max(1, static_cast<int>(probe)));
    const Layout sample = Arrange(f.in);
    const double w = std::max(1.0, sample.size.width() * asked / probe);
    const double h = std::max(1.0, sample.size.height() * asked / probe);
    const double scale = std::min({1.0, TextEffectRenderer::kMaxImageSide / w, TextEffectRenderer::kMaxImageSide / h,
                                   std::sqrt(double(TextEffectRenderer::kMaxImagePixels) / (w * h))});
    int pixels = std::max(TextEffectRenderer::kMinFittedPixels, static_cast<int>(asked * scale));
    for (;;) {
        f.in.font.setPixelSize(pixels);
        f.layout = Arrange(f.in);
        if (Fits(f.layout.size) || pixels == TextEffectRenderer::kMinFittedPixels)
            break;
        pixels = std::max(TextEffectRenderer::kMinFittedPixels, pixels * 15 / 16);
    }
    // Too long even at the smallest size: only its start is drawn.
    while (!Fits(f.layout.size) && f.in.text.size() > 1) {
        f.in.text.truncate(f.in.text.size() * 3 / 4);
        f.layout = Arrange(f.in);
    }
    return f;
}

// A ticking label fits the same text several times over (measured, compared with the text before, rendered):
// the last few arrangements are kept per thread. The key leaves out what arranging does not read (the colour,
// the texture's picture) and holds the family the font resolves to.
Fitted Fit(const TextRenderInput& in) {
    struct Kept {
        TextRenderInput key;
        QString family;
        Fitted fitted;
    };
    constexpr std::size_t kKept = 8;
    thread_local std::vector<Kept> kept;
    TextRenderInput key = in;
    key.color = 0;
    key.effect.texturePicture = QImage();
    const QString family = QFontInfo(in.font).family();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->family != family || it->key.text != key.text || it->key.font != key.font ||
            it->key.blankStandIn != key.blankStandIn || !(it->key.effect == key.effect))
            continue;
        Fitted f = it->fitted;
        f.in.color = in.color;
        f.in.effect = in.effect;
        std::rotate(kept.begin(), it, it + 1);
        return f;
    }
    Fitted f = FitAnew(in);
    if (!f.layout.placed.empty()) {
        f.places->glyphs = std::move(f.layout.placed);
        f.places->known = true;
        f.layout.placed.clear();
    }
    if (kept.size() == kKept)
        kept.pop_back();
    kept.insert(kept.begin(), Kept{std::move(key), family, f});
    return f;
}

// Working buffers kept per thread between renders.
struct TextureKey {
    QSize size;
    QRectF box;
    int mode = 0;
    qint64 picture = 0;
    QRgb base = 0;
    bool operator==(const TextureKey&) const = default;
};

struct Scratch {
    QImage mask;
    QImage texture;
    TextureKey textureKey;  // what the texture buffer holds: a ticking label keeps its texture
    AlphaPlane text;
    AlphaPlane shadow;
};

Scratch& Buffers() {
    thread_local Scratch scratch;
    return scratch;
}

void Reuse(QImage& image, QSize size, QImage::Format format) {
    if (image.size() != size || image.format() != format || !image.isDetached())
        image = QImage(size, format);
}

// The contours of `path` that reach device columns [x0, x1) under `toDevice`, curves kept as they are.
// A closed contour wholly left or right of a column adds nothing to it, so a band drawn from these
// alone gets the coverage of the whole path.
QPainterPath ContoursWithin(const QPainterPath& path, const QTransform& toDevice, double x0, double x1) {
    QPainterPath part;
    part.setFillRule(path.fillRule());
    const int n = path.elementCount();
    for (int start = 0; start < n;) {
        int end = start + 1;
        while (end < n && path.elementAt(end).type != QPainterPath::MoveToElement)
            ++end;
        // The control points enclose the curves.
        double left = path.elementAt(start).x, right = left, top = path.elementAt(start).y, bottom = top;
        for (int i = start; i < end; ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            left = std::min(left, e.x);
            right = std::max(right, e.x);
            top = std::min(top, e.y);
            bottom = std::max(bottom, e.y);
        }
        const QRectF placed = toDevice.mapRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
        if (placed.right() >= x0 && placed.left() <= x1) {
            for (int i = start; i < end; ++i) {
                const QPainterPath::Element e = path.elementAt(i);
                if (e.type == QPainterPath::MoveToElement) {
                    part.moveTo(e);
                } else if (e.type == QPainterPath::LineToElement) {
                    part.lineTo(e);
                } else if (e.type == QPainterPath::CurveToElement && i + 2 < end) {
                    part.cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
                    i += 2;
                }
            }
        }
        start = end;
    }
    return part;
}

// Columns rasterised at once: the ARGB canvas of a 300-point label would otherwise weigh as much as the
// label's own picture, for the moment of a whole render.
constexpr int kCoverageChunk = 128;

// Coverage of text-plane columns [a, b), rasterised into ARGB (Qt's fastest path for anti-aliased fills,
// quicker than Alpha8) a chunk of columns at a time, each chunk taking only the contours near it. Chunks lie
// on a fixed grid of the plane, so a band and a whole render rasterise the same chunks alike.
void DrawCoverage(const TextRenderInput& in, const Layout& l, int a, int b, AlphaPlane& plane) {
    QImage& canvas = Buffers().mask;
    const int tw = l.textMask.width();
    const int h = l.textMask.height();
    plane.width = b - a;
    plane.height = h;
    plane.data.resize(static_cast<std::size_t>(plane.width) * plane.height);
    const double pen = in.effect.outline ? std::max(1.0, EmPixels(in.font) / 32.0) : 0.0;
    for (int k = a - a % kCoverageChunk; k < b; k += kCoverageChunk) {
        const int w = std::min(kCoverageChunk, tw - k);
        if (canvas.height() != h || canvas.width() < w || canvas.format() != QImage::Format_ARGB32_Premultiplied ||
            !canvas.isDetached())
            canvas = QImage(QSize(std::min(kCoverageChunk, tw), h), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < h; ++y)
            std::memset(canvas.scanLine(y), 0, static_cast<std::size_t>(w) * 4);
        if (!l.glyphs.isEmpty()) {
            QPainter p(&canvas);
            p.setClipRect(0, 0, w, h);
            p.setRenderHint(QPainter::Antialiasing);
            const QTransform toDevice = l.place * QTransform::fromTranslate(-k, 0);
            p.setTransform(toDevice);
            const bool whole = k == 0 && w == tw;
            const QPainterPath glyphs = whole ? l.glyphs : ContoursWithin(l.glyphs, toDevice, -pen - 2, w + pen + 2);
            if (in.effect.outline)
                p.strokePath(glyphs, QPen(Qt::white, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            else
                p.fillPath(glyphs, Qt::white);
        }
        const int from = std::max(a, k), to = std::min(b, k + w);
        for (int y = 0; y < h; ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(canvas.constScanLine(y)) + (from - k);
            std::uint8_t* dst = plane.row(y) + (from - a);
            for (int x = 0; x < to - from; ++x)
                dst[x] = static_cast<std::uint8_t>(qAlpha(src[x]));
        }
    }
}

QRgb Mix(const QColor& a, const QColor& b, double t) {
    return qRgb(static_cast<int>(a.red() + (b.red() - a.red()) * t + 0.5),
                static_cast<int>(a.green() + (b.green() - a.green()) * t + 0.5),
                static_cast<int>(a.blue() + (b.blue() - a.blue()) * t + 0.5));
}

// Fill colour per pixel, delivered a row at a time (opaque RGB).
class Fill {
  public:
    Fill(const TextRenderInput& in, const Layout& l) : width_(l.size.width()), row_(width_) {
        const TextEffect& fx = in.effect;
        const QColor base = ColorFromValue(in.color);
        if (fx.texture && !fx.texturePicture.isNull()) {
            Scratch& scratch = Buffers();
            texture_ = &scratch.texture;
            const TextureKey key{l.size, l.inkBox, fx.textureMode, fx.texturePicture.cacheKey(), base.rgb()};
            if (scratch.textureKey == key && texture_->size() == l.size)
                return;
            Reuse(*texture_, l.size, QImage::Format_RGB32);
            texture_->fill(base);
            PaintTexture(fx, l.inkBox);
            scratch.textureKey = key;
            return;
        }
        if (!fx.gradual) {
            std::fill(row_.begin(), row_.end(), base.rgb());
            return;
        }
        const QColor from = ColorFromValue(fx.gradualStartColor);
        const QColor to = ColorFromValue(fx.gradualEndColor);
        const int style = std::clamp(fx.gradualStyle, 0, 5);
        vertical_ = style == 2 || style == 3 || style == 5;
        const double lo = vertical_ ? l.inkBox.top() : l.inkBox.left();
        const double span = std::max(1.0, vertical_ ? l.inkBox.height() : l.inkBox.width());
        const int n = vertical_ ? l.size.height() : width_;
        ramp_.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            double t = std::clamp((i + 0.5 - lo) / span, 0.0, 1.0);
            if (style == 1 || style == 3)
                t = 1.0 - t;
            if (style == 4 || style == 5)
                t = std::abs(2.0 * t - 1.0);  // centre -> both ends
            ramp_[i] = Mix(from, to, t);
        }
        if (!vertical_)
            row_ = ramp_;
    }

    const QRgb* row(int y) {
        if (texture_)
            return reinterpret_cast<const QRgb*>(texture_->constScanLine(y));
        if (vertical_)
            std::fill(row_.begin(), row_.end(), ramp_[y]);
        return row_.data();
    }

  private:
    void PaintTexture(const TextEffect& fx, const QRectF& box) {
        QPainter p(texture_);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QImage& pic = fx.texturePicture;
        switch (fx.textureMode) {
            case 1:
                p.drawImage(box, pic);
                break;
            case 2:
                p.drawImage(QPointF(box.center().x() - pic.width() / 2.0, box.center().y() - pic.height() / 2.0), pic);
                break;
            case 3:
                p.drawImage(box.topLeft(), pic);
                break;
            default:
                p.drawTiledPixmap(QRectF(0, 0, texture_->width(), texture_->height()), QPixmap::fromImage(pic),
                                  QPointF(-box.left(), -box.top()));
                break;
        }
    }

    int width_;
    std::vector<QRgb> row_;
    std::vector<QRgb> ramp_;
    bool vertical_ = false;
    QImage* texture_ = nullptr;  // the per-thread texture buffer when a texture fills the text
};

// channel * alpha / 255, rounded, without a division.
inline std::uint32_t Premul(std::uint32_t channel, std::uint32_t alpha) {
    const std::uint32_t t = channel * alpha + 128;
    return (t + (t >> 8)) >> 8;
}

// Noise offsets in -noise..noise.
const std::int16_t* NoiseTile(int noise) {
    thread_local int tileNoise = -1;
    thread_local std::vector<std::int16_t> tile;
    if (tileNoise != noise) {
        FillHashTile(tile, 3u,
                     [noise](std::uint32_t h) { return static_cast<std::int16_t>(HashSpread(h & 0xFFFFu, noise)); });
        tileNoise = noise;
    }
    return tile.data();
}

// A plane that covers columns [first, first + plane.width) of a wider one.
struct Band {
    AlphaPlane* plane = nullptr;
    int first = 0;
};

// Image columns [x0, x1) of the finished picture into `out`, which has the layout's size. Every stage
// works only on the band of columns it needs for that, widened by how far the following stages reach,
// so a band renders the same pixels as the whole.
void RenderColumns(const TextRenderInput& in, const Layout& l, QImage& out, int x0, int x1) {
    const TextEffect& fx = in.effect;
    const int tl = l.textMask.left();
    const int tw = l.textMask.width();
    const int shadowReach = fx.shadow ? l.shadowReach() : 0;

    // The text plane is needed under the output columns and, through the shadow, under theirs.
    int need0 = x0 - tl, need1 = x1 - tl;
    if (fx.shadow) {
        // Shadow column j is text column j - pad.
        const int sl = l.shadowMask.left(), pad = l.shadowPad();
        need0 = std::min(need0, x0 - sl - shadowReach - pad);
        need1 = std::max(need1, x1 - sl + shadowReach - pad);
    }
    const int blockText = BlurBlock(l.blurRadius);
    int a = std::clamp(need0 - l.textReach(), 0, tw);
    a -= a % blockText;
    const int bEnd = std::clamp(need1 + l.textReach(), a, tw);

    AlphaPlane& text = Buffers().text;
    DrawCoverage(in, l, a, bEnd, text);
    SprayPlane(text, l.sprayReach, a);
    BlurPlane(text, l.blurRadius);
    const Band textBand{&text, a};

    if (out.format() == QImage::Format_Alpha8) {
        // A plain text: its coverage after the opacity is all there is to keep.
        const std::uint32_t opacity = static_cast<std::uint32_t>(std::clamp(fx.alpha, 0, 100) * 255 / 100);
        const int t0 = tl + a, t1 = t0 + text.width;
        for (int y = 0; y < l.size.height(); ++y) {
            std::uint8_t* dst = out.scanLine(y);
            std::memset(dst + x0, 0, static_cast<std::size_t>(x1 - x0));
            const int ty = y - l.textMask.top();
            if (ty < 0 || ty >= text.height)
                continue;
            const std::uint8_t* trow = text.row(ty) - t0;
            for (int x = std::max(t0, x0); x < std::min(t1, x1); ++x)
                dst[x] = static_cast<std::uint8_t>(Premul(trow[x], opacity));
        }
        return;
    }

    Band shadowBand;
    if (fx.shadow) {
        const int pad = l.shadowPad();
        const int sw = l.shadowMask.width();
        const int blockShadow = BlurBlock(l.shadowRadius);
        int c = std::clamp(x0 - l.shadowMask.left() - shadowReach, 0, sw);
        c -= c % blockShadow;
        const int d = std::clamp(x1 - l.shadowMask.left() + shadowReach, c, sw);
        AlphaPlane& shadow = Buffers().shadow;
        shadow.reset(d - c, text.height + 2 * pad);
        // Shadow column j is text column j - pad: copy what the text band holds of [c - pad, d - pad).
        const int from = std::max(c - pad, a), to = std::min(d - pad, bEnd);
        for (int y = 0; from < to && y < text.height; ++y)
            std::memcpy(shadow.row(y + pad) + (from + pad - c), text.row(y) + (from - a),
                        static_cast<std::size_t>(to - from));
        BlurPlane(shadow, l.shadowRadius);
        shadowBand = {&shadow, c};
    }

    Fill fill(in, l);
    const std::uint32_t textAlpha = static_cast<std::uint32_t>(std::clamp(fx.alpha, 0, 100) * 255 / 100);
    const std::uint32_t shadowAlpha = static_cast<std::uint32_t>(std::clamp(fx.shadowAlpha, 0, 100) * 255 / 100);
    const QColor sc = ColorFromValue(fx.shadowColor);
    const std::uint32_t sr = static_cast<std::uint32_t>(sc.red());
    const std::uint32_t sg = static_cast<std::uint32_t>(sc.green());
    const std::uint32_t sb = static_cast<std::uint32_t>(sc.blue());
    const int noise = std::clamp(fx.noise, 0, 255);

    // Coverage after the two opacities, looked up rather than multiplied per pixel.
    std::array<std::uint8_t, 256> textLut{}, shadowLut{};
    for (std::uint32_t v = 0; v < 256; ++v) {
        textLut[v] = static_cast<std::uint8_t>(Premul(v, textAlpha));
        shadowLut[v] = static_cast<std::uint8_t>(Premul(v, shadowAlpha));
    }
    // Image columns each band covers.
    const int t0 = tl + textBand.first, t1 = t0 + text.width;
    const int s0 = shadowBand.plane ? l.shadowMask.left() + shadowBand.first : x1;
    const int s1 = shadowBand.plane ? s0 + shadowBand.plane->width : x1;
    // Per row, the two coverages after their opacities; runs where both are empty are skipped eight
    // pixels at a time, fully covered pixels take the fill as it is.
    const int n = x1 - x0;
    thread_local std::vector<std::uint8_t> textRowBuf, shadowRowBuf;
    textRowBuf.resize(static_cast<std::size_t>(n) + 8);
    shadowRowBuf.resize(static_cast<std::size_t>(n) + 8);
    std::uint8_t* tv = textRowBuf.data();
    std::uint8_t* sv = shadowRowBuf.data();
    std::array<std::uint8_t, 768> clampLut{};  // index 256 + channel + noise
    for (int i = 0; i < 768; ++i)
        clampLut[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::clamp(i - 256, 0, 255));
    for (int y = 0; y < l.size.height(); ++y) {
        QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y)) + x0;
        const QRgb* colours = fill.row(y) + x0;
        const int ty = y - l.textMask.top();
        const int sy = y - l.shadowMask.top();
        std::memset(tv, 0, static_cast<std::size_t>(n));
        std::memset(sv, 0, static_cast<std::size_t>(n));
        if (ty >= 0 && ty < text.height) {
            const std::uint8_t* trow = text.row(ty) - t0;
            for (int x = std::max(t0, x0); x < std::min(t1, x1); ++x)
                tv[x - x0] = textLut[trow[x]];
        }
        if (shadowBand.plane && sy >= 0 && sy < shadowBand.plane->height) {
            const std::uint8_t* srow = shadowBand.plane->row(sy) - s0;
            for (int x = std::max(s0, x0); x < std::min(s1, x1); ++x)
                sv[x - x0] = shadowLut[srow[x]];
        }
        const std::int16_t* noiseRow = noise ? NoiseTile(noise) + std::size_t(y % kHashTile) * kHashTile : nullptr;
        for (int i = 0; i < n;) {
            if (i + 8 <= n) {
                std::uint64_t t8, s8;
                std::memcpy(&t8, tv + i, 8);
                std::memcpy(&s8, sv + i, 8);
                if ((t8 | s8) == 0) {
                    std::memset(dst + i, 0, 8 * sizeof(QRgb));
                    i += 8;
                    continue;
                }
            }
            const std::uint32_t t = tv[i];
            const std::uint32_t shade = t < 255 ? sv[i] : 0u;
            if ((t | shade) == 0) {
                dst[i++] = 0;
                continue;
            }
            std::uint32_t cr = static_cast<std::uint32_t>(qRed(colours[i]));
            std::uint32_t cg = static_cast<std::uint32_t>(qGreen(colours[i]));
            std::uint32_t cb = static_cast<std::uint32_t>(qBlue(colours[i]));
            if (noiseRow && t) {
                const int d = 256 + noiseRow[(x0 + i) & (kHashTile - 1)];
                cr = clampLut[static_cast<std::size_t>(d + static_cast<int>(cr))];
                cg = clampLut[static_cast<std::size_t>(d + static_cast<int>(cg))];
                cb = clampLut[static_cast<std::size_t>(d + static_cast<int>(cb))];
            }
            if (t == 255) {
                dst[i++] = qRgba(static_cast<int>(cr), static_cast<int>(cg), static_cast<int>(cb), 255);
                continue;
            }
            std::uint32_t r = Premul(cr, t), g = Premul(cg, t), b = Premul(cb, t), alpha = t;
            if (shade) {
                const std::uint32_t part = Premul(shade, 255 - t);
                alpha += part;
                r += Premul(sr, part);
                g += Premul(sg, part);
                b += Premul(sb, part);
            }
            dst[i++] = qRgba(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b), static_cast<int>(alpha));
        }
    }
}

// A ticking time shows the same few glyphs at the same places over and over: the band of columns rendered
// around each changed glyph is kept, trimmed to the rows that hold ink, and copied when the same glyphs stand
// there again. The key holds everything those pixels depend on: the style, the arrangement, the columns and
// the glyphs whose ink can reach them through the effects.
struct GlyphKey {
    QRawFont font;
    quint32 index = 0;
    QPointF pos;
    bool hidden = false;
    bool operator==(const GlyphKey&) const = default;
};

struct BandKey {
    TextRenderInput style;  // without the text; the texture's picture by its cache key
    qint64 picture = 0;
    QString family;
    QImage::Format format = QImage::Format_Invalid;
    Layout layout;  // without the outline
    int x0 = 0;
    int x1 = 0;
    std::vector<GlyphKey> glyphs;

    bool operator==(const BandKey& o) const {
        return x0 == o.x0 && x1 == o.x1 && format == o.format && picture == o.picture && glyphs == o.glyphs &&
               layout == o.layout && style.color == o.style.color && style.font == o.style.font &&
               style.blankStandIn == o.style.blankStandIn && style.effect == o.style.effect && family == o.family;
    }
};

struct KeptBand {
    BandKey key;
    int top = 0;
    QImage rows;  // rows [top, top + rows.height()) of the band; the others are empty
};

BandKey KeyOf(const Fitted& f, QImage::Format format, int x0, int x1) {
    BandKey key;
    key.style = f.in;
    key.style.text.clear();
    if (format == QImage::Format_Alpha8)
        key.style.color = 0;  // a coverage has no colour
    key.picture = f.in.effect.texturePicture.isNull() ? 0 : f.in.effect.texturePicture.cacheKey();
    key.style.effect.texturePicture = QImage();
    key.family = QFontInfo(f.in.font).family();
    key.format = format;
    key.layout = f.layout;
    key.layout.glyphs = QPainterPath();
    key.layout.placed.clear();
    key.x0 = x0;
    key.x1 = x1;
    const Layout& l = f.layout;
    const double pen = f.in.effect.outline ? std::max(1.0, EmPixels(f.in.font) / 32.0) : 0.0;
    const int reach = l.textReach() + BlurBlock(l.blurRadius) + static_cast<int>(std::ceil(pen)) + 3;
    const bool shadow = f.in.effect.shadow;
    const int shadowShift = l.shadowMask.left() + l.shadowPad() - l.textMask.left();
    const int shadowReach = reach + l.shadowReach() + BlurBlock(l.shadowRadius);
    for (const PlacedGlyph& g : GlyphsOf(f)) {
        const QRectF ink = l.place.mapRect(g.ink).translated(l.textMask.left(), 0);
        const auto touches = [&](double shift, int by) {
            return ink.left() + shift - by < x1 && ink.right() + shift + by >= x0;
        };
        if (touches(0, reach) || (shadow && touches(shadowShift, shadowReach)))
            key.glyphs.push_back({g.font, g.index, g.pos, g.hidden});
    }
    return key;
}

bool CopyKeptBand(std::vector<KeptBand>& kept, const BandKey& key, QImage& out) {
    const auto it = std::find_if(kept.begin(), kept.end(), [&](const KeptBand& k) { return k.key == key; });
    if (it == kept.end())
        return false;
    std::rotate(kept.begin(), it, it + 1);
    const KeptBand& band = kept.front();
    const int depth = out.depth() / 8;
    const std::size_t bytes = std::size_t(depth) * std::size_t(key.x1 - key.x0);
    for (int y = 0; y < out.height(); ++y) {
        uchar* dst = out.scanLine(y) + std::size_t(key.x0) * depth;
        const int r = y - band.top;
        if (r >= 0 && r < band.rows.height())
            std::memcpy(dst, band.rows.constScanLine(r), bytes);
        else
            std::memset(dst, 0, bytes);
    }
    return true;
}

// The kept bands weigh at most this many times the label's own picture: a minute of a ticking time's bands.
constexpr qint64 kKeptBandsPerPicture = 3;

void KeepBand(std::vector<KeptBand>& kept, BandKey key, const QImage& out) {
    const qint64 budget = kKeptBandsPerPicture * out.sizeInBytes();
    const int depth = out.depth() / 8;
    const std::size_t bytes = std::size_t(depth) * std::size_t(key.x1 - key.x0);
    const auto inked = [&](int y) {
        const uchar* row = out.constScanLine(y) + std::size_t(key.x0) * depth;
        return std::any_of(row, row + bytes, [](uchar b) { return b != 0; });
    };
    int top = 0, bottom = out.height();
    while (top < bottom && !inked(top))
        ++top;
    while (bottom > top && !inked(bottom - 1))
        --bottom;
    const qint64 weight = qint64(bytes) * (bottom - top);
    if (weight > budget / 8)
        return;  // a wide change: no tick repeats it soon
    QImage rows(key.x1 - key.x0, bottom - top, out.format());
    for (int y = top; y < bottom; ++y)
        std::memcpy(rows.scanLine(y - top), out.constScanLine(y) + std::size_t(key.x0) * depth, bytes);
    KeptBand band{std::move(key), top, std::move(rows)};
    kept.insert(kept.begin(), std::move(band));
    qint64 total = 0;
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        total += it->rows.sizeInBytes();
        if (total > budget) {
            kept.erase(it, kept.end());
            break;
        }
    }
}

}  // namespace

struct KeptTextBands::Store {
    std::vector<KeptBand> bands;
    int hits = 0;
};

KeptTextBands::KeptTextBands() : store_(std::make_unique<Store>()) {}
KeptTextBands::~KeptTextBands() = default;

int KeptTextBands::hits() const {
    return store_->hits;
}

std::optional<std::pair<int, int>> TextEffectRenderer::changedColumns(const TextRenderInput& before,
                                                                      const TextRenderInput& after) {
    const auto areas = changedAreas(before, after);
    if (!areas)
        return std::nullopt;
    if (areas->empty())
        return std::pair{0, 0};
    int x0 = areas->front().left(), x1 = areas->front().right() + 1;
    for (const QRect& r : *areas) {
        x0 = std::min(x0, r.left());
        x1 = std::max(x1, r.right() + 1);
    }
    return std::pair{x0, x1};
}

std::optional<std::vector<QRect>> TextEffectRenderer::changedAreas(const TextRenderInput& before,
                                                                   const TextRenderInput& after) {
    if (before.font != after.font || before.color != after.color || !(before.effect == after.effect) ||
        before.blankStandIn != after.blankStandIn)
        return std::nullopt;
    const Fitted was = Fit(before);
    const Fitted now = Fit(after);
    const Layout& l = now.layout;
    if (!(was.layout == l) || was.in.font != now.in.font || l.glyphs.isEmpty())
        return std::nullopt;
    const std::vector<PlacedGlyph>& wasGlyphs = GlyphsOf(was);
    const std::vector<PlacedGlyph>& nowGlyphs = GlyphsOf(now);
    if (wasGlyphs.size() != nowGlyphs.size())
        return std::nullopt;
    // The ink of each run of changed glyphs, in glyph coordinates.
    std::vector<QRectF> runs;
    bool inRun = false;
    for (std::size_t i = 0; i < nowGlyphs.size(); ++i) {
        const PlacedGlyph& a = wasGlyphs[i];
        const PlacedGlyph& b = nowGlyphs[i];
        if (a.pos != b.pos || a.font != b.font)
            return std::nullopt;
        if (a.index == b.index && a.hidden == b.hidden) {
            inRun = false;
            continue;
        }
        if (!inRun)
            runs.emplace_back();
        inRun = true;
        for (const PlacedGlyph* g : {&a, &b})
            runs.back() |= g->font.boundingRect(g->index).translated(g->pos);
    }
    std::vector<QRect> areas;
    const QRect image(QPoint(0, 0), l.size);
    for (const QRectF& ink : runs) {
        if (ink.isEmpty())
            continue;
        // Anti-aliasing touches a pixel beyond the outline's box.
        const QRectF placed = l.place.mapRect(ink.adjusted(-2, -2, 2, 2));
        const QRect g(
            QPoint(static_cast<int>(std::floor(placed.left())), static_cast<int>(std::floor(placed.top()))),
            QPoint(static_cast<int>(std::ceil(placed.right())), static_cast<int>(std::ceil(placed.bottom()))));
        QRect area =
            g.translated(l.textMask.topLeft()).adjusted(-l.textReach(), -l.textReach(), l.textReach(), l.textReach());
        if (after.effect.shadow) {
            // Text pixel p lies under shadow pixel p + pad.
            const int reach = l.textReach() + l.shadowReach();
            const QPoint at = l.shadowMask.topLeft() + QPoint(l.shadowPad(), l.shadowPad());
            area |= g.translated(at).adjusted(-reach, -reach, reach, reach);
        }
        area &= image;
        if (area.isEmpty())
            continue;
        // Runs whose areas meet are one: a blurred or shadowed text spreads them into each other.
        if (!areas.empty() && areas.back().adjusted(-1, 0, 1, 0).intersects(area))
            areas.back() |= area;
        else
            areas.push_back(area);
    }
    return areas;
}

QImage TextEffectRenderer::coloured(const QImage& coverage, const QRect& area, ColorValue colour) {
    QImage out(area.size(), QImage::Format_ARGB32_Premultiplied);
    const QColor c = ColorFromValue(colour);
    const auto r = static_cast<std::uint32_t>(c.red()), g = static_cast<std::uint32_t>(c.green()),
               b = static_cast<std::uint32_t>(c.blue());
    // One colour in 256 coverages: looked up, not worked out per pixel.
    std::array<QRgb, 256> shade{};
    for (std::uint32_t a = 0; a < 256; ++a)
        shade[a] = qRgba(static_cast<int>(Premul(r, a)), static_cast<int>(Premul(g, a)), static_cast<int>(Premul(b, a)),
                         static_cast<int>(a));
    for (int y = 0; y < area.height(); ++y) {
        const uchar* a = coverage.constScanLine(area.top() + y) + area.left();
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < area.width(); ++x)
            dst[x] = shade[a[x]];
    }
    return out;
}

bool TextEffectRenderer::isPlain(const TextRenderInput& input) {
    const TextEffect& fx = input.effect;
    return !(fx.texture && !fx.texturePicture.isNull()) && !fx.gradual && fx.noise <= 0 && !fx.shadow;
}

void TextEffectRenderer::renderColumns(const TextRenderInput& input, QImage& out, int x0, int x1, KeptTextBands* kept) {
    renderColumns(input, out, x0, x1, QImage::Format_ARGB32_Premultiplied, kept);
}

void TextEffectRenderer::renderCoverageColumns(const TextRenderInput& input, QImage& out, int x0, int x1,
                                               KeptTextBands* kept) {
    renderColumns(input, out, x0, x1, QImage::Format_Alpha8, kept);
}

void TextEffectRenderer::renderColumns(const TextRenderInput& input, QImage& out, int x0, int x1, QImage::Format format,
                                       KeptTextBands* kept) {
    const Fitted f = Fit(input);
    const Layout& l = f.layout;
    if (out.size() != l.size || out.format() != format) {
        render(input, out, format);
        return;
    }
    x0 = std::clamp(x0, 0, l.size.width());
    x1 = std::clamp(x1, x0, l.size.width());
    if (x0 == x1)
        return;
    if (l.glyphs.isEmpty()) {
        const int depth = out.depth() / 8;
        for (int y = 0; y < out.height(); ++y)
            std::memset(out.scanLine(y) + std::size_t(x0) * depth, 0, std::size_t(depth) * std::size_t(x1 - x0));
        return;
    }
    if (!kept) {
        RenderColumns(f.in, l, out, x0, x1);
        return;
    }
    BandKey key = KeyOf(f, format, x0, x1);
    if (CopyKeptBand(kept->store_->bands, key, out)) {
        ++kept->store_->hits;
        return;
    }
    RenderColumns(f.in, l, out, x0, x1);
    KeepBand(kept->store_->bands, std::move(key), out);
}

QSize TextEffectRenderer::measure(const TextRenderInput& input) {
    return Fit(input).layout.size;
}

QImage TextEffectRenderer::render(const TextRenderInput& input) {
    QImage out;
    render(input, out);
    return out;
}

void TextEffectRenderer::render(const TextRenderInput& input, QImage& out) {
    render(input, out, QImage::Format_ARGB32_Premultiplied);
}

void TextEffectRenderer::renderCoverage(const TextRenderInput& input, QImage& out) {
    render(input, out, QImage::Format_Alpha8);
}

void TextEffectRenderer::render(const TextRenderInput& input, QImage& out, QImage::Format format) {
    const Fitted f = Fit(input);
    const Layout& l = f.layout;
    Reuse(out, l.size, format);
    out.fill(0);
    if (l.glyphs.isEmpty() || l.size.isEmpty())
        return;
    RenderColumns(f.in, l, out, 0, l.size.width());
    // Planes of the whole text are rare (a new text or font): the ticks that follow need a digit's band.
    Scratch& scratch = Buffers();
    scratch.text = AlphaPlane();
    scratch.shadow = AlphaPlane();
}
