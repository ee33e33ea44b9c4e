#pragma once
// Draws one text with its font, colour and TextEffect into a premultiplied ARGB image.
//
// Contract:
//  - The image is exactly measure() large: the text's box turned by the angle (so it grows with rotation),
//    widened by the blur spread, and the shadow (offset and its own blur) included. Nothing is clipped.
//  - A positive angle turns the text counter-clockwise, as on the screen's usual drawing surface.
//  - Mirroring and rotation turn the glyphs about the text's centre; the fill (colour, gradient or
//    texture) and the shadow offset stay in screen directions.
//  - Fill precedence: a texture (when on and holding a picture) over the gradient over the plain colour.
//    Where a centred or normal texture does not reach, the plain colour shows.
//  - Blur, shadow blur and spray scale with the font's pixel size, so an effect looks alike at every size.
//  - Noise and spray come from a fixed seed: the same input always gives the same pixels.
//  - Alpha scales the text's coverage (50 halves it); the shadow has its own ShadowAlpha.
//  - The image never exceeds kMaxImageSide on a side nor kMaxImagePixels in all: a text that would is
//    drawn at the largest pixel size that fits (but at least kMinFittedPixels; a text too long for that
//    is cut at its end). A huge size from a damaged file so costs bounded time and memory; the font
//    itself keeps the size it asks for.
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "settings/label_font.h"

struct TextRenderInput {
    QString text;
    QFont font;
    ColorValue color = 0;
    TextEffect effect;
    // Null: blanks are drawn as they are. Otherwise every blank takes the place this character would and
    // stays empty, so a separator blinking between the two leaves the glyphs beside it where they are,
    // whatever the font's blank and stand-in advances.
    QChar blankStandIn;
};

// Bands of columns a ticking label rendered around its changed glyphs, each with what its pixels depend on
// (the style, the arrangement, the glyphs that reach it), the least used let go first once they weigh three
// times the label's picture: a screen-high time copies its digits after its first minute instead of
// rasterising them again. A label keeps one only where that saving is worth the memory (a speaker's mirror).
class KeptTextBands {
  public:
    KeptTextBands();
    ~KeptTextBands();
    KeptTextBands(const KeptTextBands&) = delete;
    KeptTextBands& operator=(const KeptTextBands&) = delete;
    // Bands copied instead of rendered.
    int hits() const;

  private:
    friend class TextEffectRenderer;
    struct Store;
    std::unique_ptr<Store> store_;
};

class TextEffectRenderer {
  public:
    // An 8K screen's width and a 4K screen's pixels: more than any label can show, rendered in a few
    // tenths of a second into 32 MB.
    static constexpr int kMaxImageSide = 8192;
    static constexpr qint64 kMaxImagePixels = 8 * 1024 * 1024;
    static constexpr int kMinFittedPixels = 8;

    // The size the rendered image will have.
    static QSize measure(const TextRenderInput& input);
    // Renders the text with all its effects; an empty text gives a transparent image of the text's height.
    static QImage render(const TextRenderInput& input);
    // The same into `target`, reusing its buffer when it already has the size (a label re-rendering a
    // ticking time keeps one buffer).
    static void render(const TextRenderInput& input, QImage& target);

    // A ticking time changes a digit or two: the image columns [first, second) in which renders of
    // `before` and `after` can differ, when only glyphs changed and every glyph keeps its place (the
    // picture keeps its size); nullopt when the whole must be rendered again.
    static std::optional<std::pair<int, int>> changedColumns(const TextRenderInput& before,
                                                             const TextRenderInput& after);
    // The same as the rectangles of the image that can differ: one per run of changed glyphs (a blinking colon
    // and the last digit are two), each only as high as their ink reaches. Empty when nothing changed.
    static std::optional<std::vector<QRect>> changedAreas(const TextRenderInput& before, const TextRenderInput& after);
    // Renders only image columns [x0, x1) of `target`, which holds a render of an input with the same
    // layout (a full render when it does not have its size); the pixels come out as a full render's.
    // With `kept`, the band rendered is kept there and copied instead when the same glyphs stand at the same
    // places again.
    static void renderColumns(const TextRenderInput& input, QImage& target, int x0, int x1,
                              KeptTextBands* kept = nullptr);

    // A plain text (one colour; no shadow, gradient, texture or noise) is its coverage and its colour: a
    // label keeps the coverage alone, an Alpha8 image of measure() size holding the alpha of the full
    // render's pixels, a quarter of the picture's memory.
    static bool isPlain(const TextRenderInput& input);
    static void renderCoverage(const TextRenderInput& input, QImage& target);
    static void renderCoverageColumns(const TextRenderInput& input, QImage& target, int x0, int x1,
                                      KeptTextBands* kept = nullptr);
    // The `area` of such a coverage as the full render's premultiplied ARGB pixels in `colour`.
    static QImage coloured(const QImage& coverage, const QRect& area, ColorValue colour);

  private:
    static void render(const TextRenderInput& input, QImage& target, QImage::Format format);
    static void renderColumns(const TextRenderInput& input, QImage& target, int x0, int x1, QImage::Format format,
                              KeptTextBands* kept);
};
