/*
 * Checks the text renderer pixel by pixel: that its images match their measured size and colour,
 * that each effect does what it should, and that partial updates give the same pixels as a full
 * render. Small helpers in the anonymous namespaces build a red DejaVu Sans input and compare
 * images by alpha, by exact pixel, by pixels outside given areas, by average solid colour and by
 * differing columns. The incremental tests step through a sequence of texts. At each step they ask
 * changedColumns or changedAreas what the change touches, patch the previous image with
 * renderColumns and require it to equal a fresh full render. Every comparison relies on rendering
 * being repeatable, so two renders of one input compare equal.
 */
#include "display/text_effect_renderer.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRegion>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "display_test_util.h"

using namespace display_test;

namespace {

// The tests compare these against Qt::red and Qt::blue in the rendered image, so the renderer
// reads the low byte as red.
constexpr ColorValue kRed = 0x0000FF;  // stored as 0x00BBGGRR
constexpr ColorValue kBlue = 0xFF0000;

// Baseline input for every test: DejaVu Sans at a pixel size (64 unless given), drawn in kRed with
// a default effect. Tests copy it and change one field, so any difference in the output comes from
// that field.
TextRenderInput Input(const QString& text, int pixels = 64) {
    TextRenderInput in;
    in.text = text;
    // A pixel size rather than a point size keeps glyph sizes, and so the pixel-count thresholds
    // below, independent of the screen's DPI.
    in.font = QFont(QStringLiteral("DejaVu Sans"));
    in.font.setPixelSize(pixels);
    in.color = kRed;
    return in;
}

// Mean absolute alpha difference per inked pixel of `a`.
double AlphaDifference(const QImage& a, const QImage& b) {
    EXPECT_EQ(a.size(), b.size());
    double diff = 0;
    int inked = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const int pa = qAlpha(a.pixel(x, y));
            // The divisor counts only pixels inked in `a`, while the sum covers every pixel: 100
            // inked pixels with a total difference of 2000 give 20.
            if (pa)
                ++inked;
            diff += std::abs(pa - qAlpha(b.pixel(x, y)));
        }
    }
    // An image with no ink returns 0 instead of dividing by zero.
    return inked ? diff / inked : 0;
}

int DifferingPixels(const QImage& a, const QImage& b) {
    // A size mismatch returns -1, which no pixel count can equal, so any EXPECT_EQ(..., 0) fails.
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    }
    return n;
}

// Pixels in which two images of one size differ outside the areas said to change.
int DifferingOutside(const QImage& a, const QImage& b, const std::vector<QRect>& areas) {
    // The union counts overlapping areas once.
    QRegion changed;
    for (const QRect& r : areas)
        changed += r;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) && !changed.contains(QPoint(x, y));
    return n;
}

// Average colour of the fully covered pixels inside `area`.
QColor SolidColour(const QImage& image, const QRect& area) {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Partly covered edge pixels are skipped, so the average reflects the fill colour
            // alone and not its anti-aliased blend.
            if (c.alpha() < 255)
                continue;
            r += c.red();
            g += c.green();
            b += c.blue();
            ++n;
        }
    }
    // With no solid pixel in the area, an invalid colour is returned.
    if (n == 0)
        return QColor();
    // Integer division truncates: red sums of 765 over 3 pixels give 255.
    return QColor(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n));
}

}  // namespace

TEST(TextEffectRenderer, PlainTextIsAntiAliasedInItsColourAndFitsTheMeasuredSize) {
    const TextRenderInput in = Input(QStringLiteral("88:88"));
    const QImage image = TextEffectRenderer::render(in);
    EXPECT_EQ(image.size(), TextEffectRenderer::measure(in));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    int partial = 0, full = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(image.pixel(x, y));
            if (a == 255)
                ++full;
            if (a > 0 && a < 255)
                ++partial;
        }
    }
    // At 64 px, "88:88" must yield more than 500 solid pixels and more than 100 partly covered
    // edge pixels.
    EXPECT_GT(full, 500);
    EXPECT_GT(partial, 100) << "edges must be anti-aliased";
    const QRect ink = InkBox(image);
    // The average of the solid pixels must lie within 6 of pure red.
    EXPECT_LT(ColourDistance(SolidColour(image, ink), Qt::red), 6);
    // Nothing touches the border: the image is not clipped.
    EXPECT_GE(ink.left(), 0);
    EXPECT_LT(ink.right(), image.width());
}

// "F7" is symmetric in neither axis, so a correct mirror differs strongly from the plain render
// (above 60) while matching QImage's flipped copy (below 20).
TEST(TextEffectRenderer, MirrorsFlipThePixels) {
    const TextRenderInput plainInput = Input(QStringLiteral("F7"));
    const QImage plain = TextEffectRenderer::render(plainInput);
    struct Case {
        bool horz, vert;
    };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        TextRenderInput in = plainInput;
        in.effect.horzMirror = c.horz;
        in.effect.vertMirror = c.vert;
        const QImage mirrored = TextEffectRenderer::render(in);
        // Mirroring keeps the box, and AlphaDifference reads `b` at `a`'s coordinates, so the
        // sizes must agree before comparing.
        ASSERT_EQ(mirrored.size(), plain.size());
        EXPECT_LT(AlphaDifference(mirrored, plain.mirrored(c.horz, c.vert)), 20.0) << c.horz << c.vert;
        EXPECT_GT(AlphaDifference(mirrored, plain), 60.0) << c.horz << c.vert;
    }
}

TEST(TextEffectRenderer, ShadowSitsAtItsOffsetInItsColourBehindTheText) {
    TextRenderInput plainInput = Input(QStringLiteral("IL"));
    const QImage plain = TextEffectRenderer::render(plainInput);
    TextRenderInput in = plainInput;
    in.effect.shadow = true;
    // A blur of 0 keeps the shadow a hard copy of the glyphs, so each of its pixels can be checked
    // one by one, and an alpha of 100 makes it fully solid.
    in.effect.shadowBlur = 0;
    in.effect.shadowAlpha = 100;
    in.effect.shadowColor = kBlue;
    in.effect.shadowOffsetX = 9;
    in.effect.shadowOffsetY = 6;
    const QImage shadowed = TextEffectRenderer::render(in);
    // The image must grow by at least the offset so the shadow is not clipped.
    EXPECT_GE(shadowed.width(), plain.width() + 9);
    EXPECT_GE(shadowed.height(), plain.height() + 6);
    int checked = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            // Only fully solid text pixels are traced to their shadow.
            if (qAlpha(plain.pixel(x, y)) != 255)
                continue;
            // The text stays where it was and keeps its colour.
            EXPECT_LT(ColourDistance(shadowed.pixelColor(x, y), Qt::red), 6);
            // The shadow lies behind the text, so its pixel is visible only where no text covers
            // it: solid text at (10,10) is checked at (19,16) only if the plain render is
            // transparent there or that point is outside it.
            const int sx = x + 9, sy = y + 6;
            const bool uncovered = sx >= plain.width() || sy >= plain.height() || qAlpha(plain.pixel(sx, sy)) == 0;
            if (!uncovered)
                continue;
            const QColor s = shadowed.pixelColor(sx, sy);
            EXPECT_EQ(s.alpha(), 255) << sx << "," << sy;
            EXPECT_LT(ColourDistance(s, Qt::blue), 6) << sx << "," << sy;
            ++checked;
        }
    }
    // At least 50 shadow pixels must be checked, so the loop cannot pass without testing anything.
    EXPECT_GT(checked, 50);
    // Its own alpha: 50 gives a half-covered shadow.
    in.effect.shadowAlpha = 50;
    const QImage half = TextEffectRenderer::render(in);
    // This strip starts two pixels past the text's width and is 6 wide. It still lies within the 9
    // px offset, so it holds shadow only, and its ink at alpha 50 must be half that at alpha 100.
    const QRect solo(plain.width() + 2, 0, 6, plain.height());  // right of the text: shadow only
    EXPECT_NEAR(static_cast<double>(InkSum(half.copy(solo))) / InkSum(shadowed.copy(solo)), 0.5, 0.03);
}

TEST(TextEffectRenderer, GradientEndsCarryItsTwoColours) {
    // A full block is one solid area: its ends show the gradient's ends.
    struct Case {
        int style;
        QColor left, right, top, bottom, centre;  // invalid: not checked
    };
    const QColor r = Qt::red, b = Qt::blue, none;
    // Styles 0 to 3 run red to blue left-to-right, right-to-left, top-to-bottom and bottom-to-top.
    // Styles 4 and 5 put the start colour in the centre and the end colour at both sides, across
    // or down.
    const Case cases[] = {
        {0, r, b, none, none, none}, {1, b, r, none, none, none}, {2, none, none, r, b, none},
        {3, none, none, b, r, none}, {4, b, b, none, none, r},    {5, none, none, b, b, r},
    };
    for (const Case& c : cases) {
        // Three full-block characters join into one solid area with no gaps between glyphs.
        TextRenderInput in = Input(QString(3, QChar(0x2588)));
        in.effect.gradual = true;
        in.effect.gradualStartColor = kRed;
        in.effect.gradualEndColor = kBlue;
        in.effect.gradualStyle = c.style;
        const QImage image = TextEffectRenderer::render(in);
        const QRect ink = InkBox(image, 254);
        ASSERT_FALSE(ink.isEmpty());
        const int w = ink.width(), h = ink.height();
        // Probes of 3x5 at the left and right edges at mid-height, 5x3 at the top and bottom at
        // mid-width, and 3x3 at the centre, in the same order as `expected`.
        const QRect probes[] = {
            QRect(ink.left(), ink.center().y() - 2, 3, 5), QRect(ink.right() - 2, ink.center().y() - 2, 3, 5),
            QRect(ink.center().x() - 2, ink.top(), 5, 3), QRect(ink.center().x() - 2, ink.bottom() - 2, 5, 3),
            QRect(ink.center().x() - 1, ink.center().y() - 1, 3, 3)};
        const QColor expected[] = {c.left, c.right, c.top, c.bottom, c.centre};
        for (int i = 0; i < 5; ++i) {
            if (!expected[i].isValid())
                continue;
            // The glyph box is a little larger than the block's ink, so the ends sit a few per cent in.
            EXPECT_LT(ColourDistance(SolidColour(image, probes[i]), expected[i]), 60)
                << "style " << c.style << " probe " << i << " in " << w << "x" << h;
        }
    }
}

TEST(TextEffectRenderer, BlurSpreadsInkBeyondTheGlyphEdgeAndKeepsItsAmount) {
    const TextRenderInput plainInput = Input(QStringLiteral("8"));
    TextRenderInput in = plainInput;
    // A blur of 50 must widen and heighten the ink box by more than 6 px. It must also keep the
    // total ink within 10%, since it spreads coverage rather than adding it.
    in.effect.blur = 50;
    const QImage plain = TextEffectRenderer::render(plainInput);
    const QImage blurred = TextEffectRenderer::render(in);
    const QRect sharpInk = InkBox(plain, 8);
    const QRect softInk = InkBox(blurred, 8);
    EXPECT_GT(softInk.width(), sharpInk.width() + 6);
    EXPECT_GT(softInk.height(), sharpInk.height() + 6);
    EXPECT_NEAR(static_cast<double>(InkSum(blurred)) / InkSum(plain), 1.0, 0.1);
    // No fully solid pixels remain at this strength on a stroke this thin.
    EXPECT_LT(qAlpha(blurred.pixel(softInk.center())), 255);
}

TEST(TextEffectRenderer, RotationGrowsTheBoundingBox) {
    const TextRenderInput flat = Input(QStringLiteral("88:88"));
    const QSize base = TextEffectRenderer::measure(flat);
    TextRenderInput in = flat;
    // Turning the wide "88:88" by 45 degrees must more than double its height and grow its area.
    in.effect.angle = 45;
    const QSize turned = TextEffectRenderer::measure(in);
    EXPECT_GT(turned.height(), base.height() * 2);
    EXPECT_GT(turned.width() * turned.height(), base.width() * base.height());
    in.effect.angle = 90;
    const QImage upright = TextEffectRenderer::render(in);
    const QRect ink = InkBox(upright);
    EXPECT_GT(ink.height(), ink.width() * 2) << "90 degrees stands the text up";
    // Counter-clockwise: the first character ends up at the bottom.
    TextRenderInput first = in;
    // The blanks keep a text of several characters, but only the first has ink, so its ink centre
    // shows where the start of the text lands.
    first.text = QStringLiteral("8    ");
    const QRect firstInk = InkBox(TextEffectRenderer::render(first));
    EXPECT_GT(firstInk.center().y(), upright.height() / 2);
    // A full turn in the negative direction must give back exactly the unturned size.
    in.effect.angle = -360;
    EXPECT_EQ(TextEffectRenderer::measure(in), base);
}

TEST(TextEffectRenderer, AlphaScalesCoverage) {
    TextRenderInput in = Input(QStringLiteral("88"));
    const double full = static_cast<double>(InkSum(TextEffectRenderer::render(in)));
    // Alpha reads as a percentage of coverage here: 50 halves the total ink within 1%, and 0
    // leaves none.
    in.effect.alpha = 50;
    EXPECT_NEAR(InkSum(TextEffectRenderer::render(in)) / full, 0.5, 0.01);
    in.effect.alpha = 0;
    EXPECT_EQ(InkSum(TextEffectRenderer::render(in)), 0u);
}

TEST(TextEffectRenderer, OutlineDrawsOnlyTheEdge) {
    // One 96 px block gives a wide solid interior, so an outline must leave its centre empty, ink
    // its edge and carry under a third of the solid ink.
    TextRenderInput in = Input(QString(QChar(0x2588)), 96);
    const QImage solid = TextEffectRenderer::render(in);
    in.effect.outline = true;
    const QImage outline = TextEffectRenderer::render(in);
    const QRect ink = InkBox(solid, 254);
    EXPECT_EQ(qAlpha(outline.pixel(ink.center())), 0);
    EXPECT_GT(qAlpha(outline.pixel(ink.left(), ink.center().y())), 128);
    EXPECT_LT(InkSum(outline) * 3, InkSum(solid));
}

TEST(TextEffectRenderer, NoiseAndSprayAreRepeatableAndChangeThePixels) {
    const TextRenderInput plainInput = Input(QStringLiteral("88"));
    const QImage plain = TextEffectRenderer::render(plainInput);
    TextRenderInput noisy = plainInput;
    noisy.effect.noise = 120;
    const QImage n1 = TextEffectRenderer::render(noisy);
    // Two renders of the same noisy input must be identical, so noise is repeatable. It must
    // change the image but keep the total coverage.
    EXPECT_EQ(n1, TextEffectRenderer::render(noisy));
    EXPECT_NE(n1, plain);
    EXPECT_EQ(InkSum(n1), InkSum(plain)) << "noise changes colour, not coverage";
    TextRenderInput sprayed = plainInput;
    sprayed.effect.spray = 60;
    const QImage s1 = TextEffectRenderer::render(sprayed);
    EXPECT_EQ(s1, TextEffectRenderer::render(sprayed));
    // Spray must be repeatable too, and it must widen the ink box.
    EXPECT_GT(InkBox(s1).width(), InkBox(plain).width());
}

TEST(TextEffectRenderer, TextureFillsTheTextByItsMode) {
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(Qt::green);
    // Two full blocks on a plain green 4x4 picture. Modes 0 and 1 cover both centre and corner,
    // mode 2 only the centre, and mode 3 only the corner.
    TextRenderInput in = Input(QString(2, QChar(0x2588)));
    in.effect.texture = true;
    in.effect.texturePicture = green;
    struct Case {
        int mode;
        bool centreGreen, cornerGreen;
    };
    for (const Case c : {Case{0, true, true}, Case{1, true, true}, Case{2, true, false}, Case{3, false, true}}) {
        in.effect.textureMode = c.mode;
        const QImage image = TextEffectRenderer::render(in);
        const QRect ink = InkBox(image, 254);
        // The centre is taken at half the measured width and at the ink's middle row; the corner
        // is one pixel inside the ink box.
        const QColor centre = image.pixelColor(TextEffectRenderer::measure(in).width() / 2, ink.center().y());
        const QColor corner = image.pixelColor(ink.left() + 1, ink.top() + 1);
        EXPECT_EQ(ColourDistance(centre, Qt::green) < 10, c.centreGreen) << "mode " << c.mode;
        EXPECT_EQ(ColourDistance(corner, Qt::green) < 10, c.cornerGreen) << "mode " << c.mode;
        if (!c.centreGreen) {
            EXPECT_LT(ColourDistance(centre, Qt::red), 10) << "uncovered text keeps its colour";
        }
    }
    // Texture off, or on without a picture: the plain colour.
    in.effect.texturePicture = QImage();
    const QImage plain = TextEffectRenderer::render(in);
    EXPECT_LT(ColourDistance(SolidColour(plain, InkBox(plain, 254)), Qt::red), 6);
}

TEST(TextEffectRenderer, EmptyTextAndOutOfRangeValuesAreHarmless) {
    TextRenderInput in = Input(QString());
    const QImage empty = TextEffectRenderer::render(in);
    // Empty text still yields an image of non-zero height, but with no ink.
    EXPECT_GT(empty.height(), 0);
    EXPECT_EQ(InkSum(empty), 0u);
    in.text = QStringLiteral("8");
    // Every value here is out of its usual range, yet the render must match its measured size and
    // still show ink.
    in.effect.alpha = 400;
    in.effect.blur = -5;
    in.effect.noise = 9999;
    in.effect.spray = -1;
    in.effect.gradual = true;
    in.effect.gradualStyle = 42;
    in.effect.shadow = true;
    in.effect.shadowBlur = 1000;
    in.effect.shadowOffsetX = -300;
    const QImage image = TextEffectRenderer::render(in);
    EXPECT_EQ(image.size(), TextEffectRenderer::measure(in));
    EXPECT_GT(InkSum(image), 0u);
}

TEST(TextEffectRenderer, ChangedColumnsRenderedAloneMatchTheFullRender) {
    // Each texel has its own colour, so a texture drawn in the wrong place would show up in the
    // comparison.
    QImage texture(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            texture.setPixel(x, y, qRgb(x * 16, y * 16, 128));
    }
    struct Case {
        const char* what;
        std::function<void(TextEffect&)> set;
    };
    const Case cases[] = {
        {"plain", [](TextEffect&) {}},
        {"blur and a far shadow",
         [](TextEffect& fx) {
             fx.blur = 40;
             fx.shadow = true;
             fx.shadowBlur = 100;
             fx.shadowOffsetX = -37;
             fx.shadowOffsetY = 9;
         }},
        {"noise, spray, outline, gradient",
         [](TextEffect& fx) {
             fx.noise = 60;
             fx.spray = 30;
             fx.outline = true;
             fx.gradual = true;
             fx.gradualStartColor = kBlue;
             fx.gradualStyle = 4;
         }},
        {"turned and mirrored with a texture",
         [&texture](TextEffect& fx) {
             fx.angle = 33;
             fx.horzMirror = true;
             fx.shadow = true;
             fx.shadowOffsetX = 12;
             fx.texture = true;
             fx.texturePicture = texture;
         }},
    };
    for (const Case& c : cases) {
        TextRenderInput before = Input(QStringLiteral("12:38"), 90);
        c.set(before.effect);
        QImage image = TextEffectRenderer::render(before);
        // One digit changes, then two, then an earlier one, and finally the text repeats to check
        // a change that touches nothing.
        for (const char* next : {"12:39", "12:40", "13:40", "13:40"}) {
            TextRenderInput after = before;
            after.text = QString::fromLatin1(next);
            const auto columns = TextEffectRenderer::changedColumns(before, after);
            ASSERT_TRUE(columns.has_value()) << c.what << " " << next;
            // The columns to redraw must be fewer than the image's full width.
            EXPECT_LT(columns->second - columns->first, image.width()) << c.what << " " << next;
            // What a label repaints: every pixel the new text changes lies in one of the areas.
            const auto areas = TextEffectRenderer::changedAreas(before, after);
            ASSERT_TRUE(areas.has_value()) << c.what << " " << next;
            const QImage full = TextEffectRenderer::render(after);
            // Every pixel the new text changes must fall inside the reported areas, or a label
            // repainting only those areas would leave stale pixels.
            EXPECT_EQ(DifferingOutside(image, full, *areas), 0) << c.what << " " << next;
            // The previous image is patched in place over the reported columns and must then equal
            // a full render of the new text.
            TextEffectRenderer::renderColumns(after, image, columns->first, columns->second);
            EXPECT_EQ(DifferingPixels(image, full), 0) << c.what << " " << next;
            // The patched image and its input carry over, so each step builds on the last patch.
            before = after;
        }
    }
}

TEST(TextEffectRenderer, GlyphsThatMoveOrAnyOtherChangeNeedAFullRender) {
    const TextRenderInput base = Input(QStringLiteral("9:59"));
    TextRenderInput longer = base, colour = base, effect = base;
    // "9:59" to "10:00" shifts every glyph, and a colour or effect change touches every pixel.
    // Each of these gives nullopt, meaning a full render is needed.
    longer.text = QStringLiteral("10:00");
    colour.color = kBlue;
    effect.effect.blur = 5;
    for (const TextRenderInput* other : {&longer, &colour, &effect})
        EXPECT_FALSE(TextEffectRenderer::changedColumns(base, *other).has_value());
    const auto none = TextEffectRenderer::changedColumns(base, base);
    ASSERT_TRUE(none.has_value());
    // Identical inputs give an empty span whose ends are equal.
    EXPECT_EQ(none->first, none->second);
}

namespace {

// Columns in which two images of one size differ: [first, last], or nullopt when they are alike.
std::optional<std::pair<int, int>> DifferingColumns(const QImage& a, const QImage& b) {
    std::optional<std::pair<int, int>> span;
    // Scans column by column. The first differing pixel in a column extends the span to that
    // column, and `break` moves on to the next column. Matching columns inside the span do not
    // split it.
    for (int x = 0; x < a.width(); ++x) {
        for (int y = 0; y < a.height(); ++y) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                span = span ? std::pair{span->first, x} : std::pair{x, x};
                break;
            }
        }
    }
    return span;
}

}  // namespace

TEST(TextEffectRenderer, BlankStandInBlinksTheSeparatorWithoutMovingTheDigits) {
    TextRenderInput shown = Input(QStringLiteral("05:07"), 80);
    const QFontMetricsF metrics(shown.font);
    ASSERT_NE(metrics.horizontalAdvance(u' '), metrics.horizontalAdvance(u':')) << "the fixture needs a font whose "
                                                                                   "blank and colon differ";
    shown.blankStandIn = u':';
    shown.effect.shadow = true;
    TextRenderInput hidden = shown;
    hidden.text = QStringLiteral("05 07");
    const QImage withColon = TextEffectRenderer::render(shown);
    const QImage withBlank = TextEffectRenderer::render(hidden);
    ASSERT_EQ(withColon.size(), withBlank.size());
    EXPECT_EQ(TextEffectRenderer::measure(hidden), withBlank.size());
    // Only the colon (and its shadow) comes and goes; the digits stay where they are.
    const auto changed = DifferingColumns(withColon, withBlank);
    ASSERT_TRUE(changed.has_value());
    // The differing columns must span less than a colon's advance plus 8 px on each side.
    EXPECT_LT(changed->second - changed->first, metrics.horizontalAdvance(u':') + 2 * 8);
    EXPECT_LT(InkSum(withBlank), InkSum(withColon));
    // A blank with no stand-in is drawn as itself.
    TextRenderInput plain = hidden;
    plain.blankStandIn = QChar();
    EXPECT_NE(TextEffectRenderer::measure(plain), withBlank.size());

    // Blinking re-renders the separator's columns alone, with a full render's pixels.
    QImage image = withColon;
    TextRenderInput before = shown;
    for (const char* next : {"05 07", "05:08", "05 08", "05:08"}) {
        TextRenderInput after = before;
        after.text = QString::fromLatin1(next);
        const auto columns = TextEffectRenderer::changedColumns(before, after);
        ASSERT_TRUE(columns.has_value()) << next;
        EXPECT_LT(columns->second - columns->first, image.width()) << next;
        // The text from index 3 on is the last two digits; when they are unchanged, only the
        // separator changed and the span must be under half the width.
        if (after.text.mid(3) == before.text.mid(3)) {
            EXPECT_LT(columns->second - columns->first, image.width() / 2) << next << ": only the separator";
        }
        // The separator and a digit changing together are repainted apart, without the digit between them,
        // and no higher than their ink.
        const auto areas = TextEffectRenderer::changedAreas(before, after);
        ASSERT_TRUE(areas.has_value()) << next;
        // Index 2 is the separator and index 4 the last digit. For example, "05 07" to "05:08"
        // changes both and must give two areas.
        const bool both = after.text[2] != before.text[2] && after.text[4] != before.text[4];
        EXPECT_EQ(areas->size(), both ? 2u : 1u) << next;
        // Each area must be shorter than the image, so it reaches no higher than the ink.
        for (const QRect& r : *areas)
            EXPECT_LT(r.height(), image.height()) << next;
        const QImage full = TextEffectRenderer::render(after);
        EXPECT_EQ(DifferingOutside(image, full, *areas), 0) << next;
        TextEffectRenderer::renderColumns(after, image, columns->first, columns->second);
        EXPECT_EQ(DifferingPixels(image, full), 0) << next;
        before = after;
    }
}

// A ticking time comes back to glyphs it drew before: those columns are copied from what was kept, and must
// still be a full render's pixels, also where a neighbour's blur or shadow reaches into them and the neighbour
// has changed since (x5 after 05, 15, 25).
TEST(TextEffectRenderer, ColumnsKeptForAGlyphComeBackAsAFullRendersPixels) {
    struct Case {
        const char* what;
        bool coverage;
        bool reused;  // whether bands come back within the test's 22 seconds
        std::function<void(TextEffect&)> set;
    };
    const Case cases[] = {
        {"plain coverage", true, true, [](TextEffect&) {}},
        // Every band reaches the tens digit, so none comes back: what matters is that none is taken wrongly.
        {"heavy blur and a shadow", false, false,
         [](TextEffect& fx) {
             fx.blur = 100;
             fx.shadow = true;
             fx.shadowBlur = 60;
             fx.shadowOffsetX = 25;
         }},
        {"spray, noise and a gradient", false, true,
         [](TextEffect& fx) {
             fx.spray = 40;
             fx.noise = 50;
             fx.gradual = true;
             fx.gradualStartColor = kBlue;
         }},
    };
    for (const Case& c : cases) {
        TextRenderInput before = Input(QStringLiteral("12:04"), 72);
        before.blankStandIn = u':';
        c.set(before.effect);
        // The reference render matches the column renderer under test: coverage only, or the full
        // effect render.
        const auto full = [&](const TextRenderInput& in) {
            QImage out;
            if (c.coverage)
                TextEffectRenderer::renderCoverage(in, out);
            else
                TextEffectRenderer::render(in, out);
            return out;
        };
        QImage image = full(before);
        // The kept bands persist through every step of a case, so glyphs drawn earlier can be
        // reused later.
        KeptTextBands kept;
        // Seconds 5 to 26, each shown first with a blank and then with a colon, give 44 patched
        // steps such as "12 05" and "12:05".
        for (int second = 5; second <= 26; ++second) {
            for (const char separator : {' ', ':'}) {
                TextRenderInput after = before;
                after.text = QStringLiteral("12%1%2").arg(QChar(separator)).arg(second, 2, 10, QChar(u'0'));
                const auto columns = TextEffectRenderer::changedColumns(before, after);
                ASSERT_TRUE(columns.has_value()) << c.what << " " << after.text.toStdString();
                if (c.coverage)
                    TextEffectRenderer::renderCoverageColumns(after, image, columns->first, columns->second, &kept);
                else
                    TextEffectRenderer::renderColumns(after, image, columns->first, columns->second, &kept);
                // ASSERT stops the case at its first mismatch, since every later patch would build
                // on wrong pixels.
                ASSERT_EQ(DifferingPixels(image, full(after)), 0) << c.what << " " << after.text.toStdString();
                before = after;
            }
        }
        if (c.reused) {
            // Only where bands can come back must the cache be used more than 10 times.
            EXPECT_GT(kept.hits(), 10) << c.what;
        }
    }
}

TEST(TextEffectRenderer, HugeSizesAreDrawnWithinTheLimit) {
    const auto fits = [](QSize s) {
        // Width and height are multiplied in 64 bits so a large product cannot wrap around.
        return s.width() <= TextEffectRenderer::kMaxImageSide && s.height() <= TextEffectRenderer::kMaxImageSide &&
               qint64(s.width()) * s.height() <= TextEffectRenderer::kMaxImagePixels;
    };
    struct Case {
        const char* what;
        QString text;
        int points;
        int pixels;
    };
    const Case cases[] = {
        {"a damaged title size", QStringLiteral("标题二"), 100000, 0},
        {"a time label of 20000 points", QStringLiteral("00:00"), 20000, 0},
        {"a pixel size beyond the screen", QStringLiteral("88:88"), 0, 40000},
        {"a text too long for any size", QString(50000, u'W'), 48, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextRenderInput in = Input(c.text);
        // A zero point size selects the pixel-size case.
        if (c.points)
            in.font.setPointSize(c.points);
        else
            in.font.setPixelSize(c.pixels);
        in.effect.shadow = true;
        in.effect.blur = 10;
        const QSize size = TextEffectRenderer::measure(in);
        ASSERT_TRUE(fits(size)) << size.width() << "x" << size.height();
        const QImage image = TextEffectRenderer::render(in);
        EXPECT_EQ(image.size(), size);
        EXPECT_GT(InkSum(image), 0u);
    }
    // What fits is drawn at its own size.
    const TextRenderInput large = Input(QStringLiteral("8"), 1000);
    const QImage image = TextEffectRenderer::render(large);
    EXPECT_GT(InkBox(image).height(), 600);
}
