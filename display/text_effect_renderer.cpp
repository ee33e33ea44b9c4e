#include "display/text_effect_renderer.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "display/alpha_plane.h"

namespace {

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
};

double EmPixels(const QFont& font) {
    const QFontInfo info(font);
    return std::max(1, info.pixelSize());
}

int Scaled(int amount, double em, double divisor) {
    return static_cast<int>(std::lround(std::clamp(amount, 0, 100) / 100.0 * em / divisor));
}

Layout Arrange(const TextRenderInput& in) {
    const TextEffect& fx = in.effect;
    const QFontMetricsF metrics(in.font);
    const double em = EmPixels(in.font);
    Layout l;
    l.glyphs.addText(0, metrics.ascent(), in.font, in.text);
    QRectF box(0, 0, metrics.horizontalAdvance(in.text), metrics.height());
    if (!l.glyphs.isEmpty())
        box = box.united(l.glyphs.boundingRect());

    l.blurRadius = Scaled(fx.blur, em, 8.0);
    l.sprayReach = Scaled(fx.spray, em, 16.0);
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

// Working buffers kept per thread between renders.
struct Scratch {
    QImage mask;
    QImage texture;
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

// Coverage is rasterised into ARGB: Qt's fastest path for anti-aliased fills, quicker than Alpha8.
void DrawCoverage(const TextRenderInput& in, const Layout& l, AlphaPlane& plane) {
    QImage& canvas = Buffers().mask;
    Reuse(canvas, l.textMask.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(0);
    if (!l.glyphs.isEmpty()) {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(l.place);
        if (in.effect.outline) {
            const double width = std::max(1.0, EmPixels(in.font) / 32.0);
            p.strokePath(l.glyphs, QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        } else {
            p.fillPath(l.glyphs, Qt::white);
        }
    }
    plane.width = canvas.width();
    plane.height = canvas.height();
    plane.data.resize(static_cast<std::size_t>(plane.width) * plane.height);
    for (int y = 0; y < plane.height; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        std::uint8_t* dst = plane.row(y);
        for (int x = 0; x < plane.width; ++x)
            dst[x] = static_cast<std::uint8_t>(qAlpha(src[x]));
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
            texture_ = &Buffers().texture;
            Reuse(*texture_, l.size, QImage::Format_RGB32);
            texture_->fill(base);
            PaintTexture(fx, l.inkBox);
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

}  // namespace

QSize TextEffectRenderer::measure(const TextRenderInput& input) {
    return Arrange(input).size;
}

QImage TextEffectRenderer::render(const TextRenderInput& input) {
    QImage out;
    render(input, out);
    return out;
}

void TextEffectRenderer::render(const TextRenderInput& input, QImage& out) {
    const TextEffect& fx = input.effect;
    const Layout l = Arrange(input);
    Reuse(out, l.size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    if (l.glyphs.isEmpty() || l.size.isEmpty())
        return;

    AlphaPlane& text = Buffers().text;
    DrawCoverage(input, l, text);
    SprayPlane(text, l.sprayReach);
    BlurPlane(text, l.blurRadius);

    AlphaPlane& shadow = Buffers().shadow;
    if (fx.shadow) {
        const int s = (l.shadowMask.width() - l.textMask.width()) / 2;
        shadow.assignPadded(text, s, s, s, s);
        BlurPlane(shadow, l.shadowRadius);
    }

    Fill fill(input, l);
    const std::uint32_t textAlpha = static_cast<std::uint32_t>(std::clamp(fx.alpha, 0, 100) * 255 / 100);
    const std::uint32_t shadowAlpha = static_cast<std::uint32_t>(std::clamp(fx.shadowAlpha, 0, 100) * 255 / 100);
    const QColor sc = ColorFromValue(fx.shadowColor);
    const std::uint32_t sr = static_cast<std::uint32_t>(sc.red());
    const std::uint32_t sg = static_cast<std::uint32_t>(sc.green());
    const std::uint32_t sb = static_cast<std::uint32_t>(sc.blue());
    const int noise = std::clamp(fx.noise, 0, 255);
    const std::uint32_t noiseSpan = static_cast<std::uint32_t>(2 * noise + 1);

    // Coverage after the two opacities, looked up rather than multiplied per pixel.
    std::array<std::uint8_t, 256> textLut{}, shadowLut{};
    for (std::uint32_t v = 0; v < 256; ++v) {
        textLut[v] = static_cast<std::uint8_t>(Premul(v, textAlpha));
        shadowLut[v] = static_cast<std::uint8_t>(Premul(v, shadowAlpha));
    }
    // The text and shadow planes together cover the whole image: every pixel is written below.
    const int width = l.size.width();
    const int tl = l.textMask.left();
    const int sl = l.shadowMask.left();
    for (int y = 0; y < l.size.height(); ++y) {
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        const QRgb* colours = fill.row(y);
        const int ty = y - l.textMask.top();
        const int sy = y - l.shadowMask.top();
        const bool textRow = ty >= 0 && ty < text.height;
        const bool shadowRow = fx.shadow && sy >= 0 && sy < shadow.height;
        const std::uint8_t* trow = textRow ? text.row(ty) : nullptr;
        const std::uint8_t* srow = shadowRow ? shadow.row(sy) : nullptr;
        const int t0 = textRow ? tl : width, t1 = textRow ? tl + text.width : width;
        const int s0 = shadowRow ? sl : width, s1 = shadowRow ? sl + shadow.width : width;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t t = (x >= t0 && x < t1) ? textLut[trow[x - tl]] : 0u;
            const std::uint32_t sv = (x >= s0 && x < s1 && t < 255) ? shadowLut[srow[x - sl]] : 0u;
            if ((t | sv) == 0) {
                dst[x] = 0;
                continue;
            }
            std::uint32_t r = 0, g = 0, b = 0;
            if (t) {
                int cr = qRed(colours[x]), cg = qGreen(colours[x]), cb = qBlue(colours[x]);
                if (noise) {
                    const std::uint32_t h = PixelHash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 3u);
                    const int d = static_cast<int>(((h & 0xFFFFu) * noiseSpan) >> 16) - noise;
                    cr = std::clamp(cr + d, 0, 255);
                    cg = std::clamp(cg + d, 0, 255);
                    cb = std::clamp(cb + d, 0, 255);
                }
                r = Premul(static_cast<std::uint32_t>(cr), t);
                g = Premul(static_cast<std::uint32_t>(cg), t);
                b = Premul(static_cast<std::uint32_t>(cb), t);
            }
            std::uint32_t a = t;
            if (sv) {
                const std::uint32_t s = Premul(sv, 255 - t);
                a += s;
                r += Premul(sr, s);
                g += Premul(sg, s);
                b += Premul(sb, s);
            }
            dst[x] = qRgba(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b), static_cast<int>(a));
        }
    }
}
