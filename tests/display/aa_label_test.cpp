#include "display/aa_label.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "display_test_util.h"

using namespace display_test;

namespace {

class AALabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(40);
        label.setFont(f);
        label.setFontColor(0xFFFFFF);
        label.setText(QStringLiteral("12:34"));
    }
    // Paints the label the way the window does and returns what it shows.
    QImage Paint() {
        QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    AALabel label;
};

}  // namespace

TEST_F(AALabelTest, SizesItselfToItsTextWithShadowAndRotation) {
    const QSize base = label.size();
    EXPECT_EQ(base, TextEffectRenderer::measure({label.text(), label.font(), 0xFFFFFF, label.effect(), QChar()}));
    label.setText(QStringLiteral("12:34:56"));
    EXPECT_GT(label.width(), base.width());
    label.setText(QStringLiteral("12:34"));
    EXPECT_EQ(label.size(), base);

    TextEffect fx;
    fx.shadow = true;
    fx.shadowOffsetX = 12;
    fx.shadowOffsetY = 8;
    label.setEffect(fx);
    EXPECT_GE(label.width(), base.width() + 12);
    EXPECT_GE(label.height(), base.height() + 8);
    fx = TextEffect{};
    fx.angle = 90;
    label.setEffect(fx);
    EXPECT_GT(label.height(), label.width());

    label.setAutoSize(false);
    label.resize(10, 10);
    label.setText(QStringLiteral("a much longer text"));
    EXPECT_EQ(label.size(), QSize(10, 10));
}

TEST_F(AALabelTest, RendersOnceUntilSomethingVisibleChanges) {
    label.show();
    Paint();
    EXPECT_EQ(label.renderCount(), 1);
    Paint();
    label.repaint();
    label.move(50, 60);
    label.setText(QStringLiteral("12:34"));  // unchanged
    label.setEffectTransparent(false);
    label.setTag(5);
    Paint();
    EXPECT_EQ(label.renderCount(), 1) << "repaints, moves and the backdrop switch reuse the cache";

    struct Change {
        const char* what;
        std::function<void(AALabel&)> apply;
    };
    // A ticking digit re-renders its own columns only, and the result is the full render's.
    label.setText(QStringLiteral("12:35"));
    Paint();
    Paint();
    EXPECT_EQ(label.renderCount(), 1);
    EXPECT_EQ(label.partialRenderCount(), 1);
    TextRenderInput now{label.text(), label.font(), label.fontColor(), label.effect(), QChar()};
    EXPECT_EQ(label.renderedImage(), TextEffectRenderer::render(now));

    const Change changes[] = {
        {"text that moves the glyphs", [](AALabel& l) { l.setText(QStringLiteral("9:59")); }},
        {"colour", [](AALabel& l) { l.setFontColor(0x00FF00); }},
        {"font",
         [](AALabel& l) {
             QFont f = l.font();
             f.setBold(true);
             l.setFont(f);
         }},
        {"effect",
         [](AALabel& l) {
             TextEffect fx = l.effect();
             fx.blur = 10;
             l.setEffect(fx);
         }},
    };
    int expected = 1;
    for (const Change& c : changes) {
        c.apply(label);
        Paint();
        Paint();
        EXPECT_EQ(label.renderCount(), ++expected) << c.what;
    }
}

TEST_F(AALabelTest, EffectTransparencyOffPaintsTheButtonFace) {
    label.show();
    const QColor face = label.palette().color(QPalette::Button);
    const QImage transparent = Paint();
    EXPECT_EQ(qAlpha(transparent.pixel(0, 0)), 0);
    label.setEffectTransparent(false);
    EXPECT_FALSE(label.effectTransparent());
    const QImage marked = Paint();
    EXPECT_EQ(marked.pixelColor(0, 0).rgb(), face.rgb());
    // The digits are still drawn over the backdrop.
    EXPECT_GT(InkSum(transparent), 0u);
    bool white = false;
    for (int y = 0; y < marked.height() && !white; ++y) {
        for (int x = 0; x < marked.width() && !white; ++x)
            white = marked.pixelColor(x, y) == Qt::white;
    }
    EXPECT_TRUE(white);
}

TEST_F(AALabelTest, LabelFontRoundTrips) {
    LabelFont value;
    value.font = QFont(QStringLiteral("DejaVu Serif"), 30, QFont::Bold, true);
    value.color = 0x123456;
    value.effect.shadow = true;
    value.effect.gradual = true;
    value.effect.gradualStyle = 4;
    label.setLabelFont(value);
    const LabelFont back = label.labelFont();
    EXPECT_EQ(back.font.family(), value.font.family());
    EXPECT_EQ(back.font.pointSize(), 30);
    EXPECT_TRUE(back.font.bold());
    EXPECT_TRUE(back.font.italic());
    EXPECT_EQ(back.color, 0x123456);
    EXPECT_EQ(back.effect, value.effect);
}

TEST_F(AALabelTest, SeparatorBlinksInPlaceWithABlankStandIn) {
    QFont large = label.font();
    large.setPixelSize(160);  // the blank and the colon differ by pixels at this size
    label.setFont(large);
    // What the separator check measures: the label showing a blank, then a colon.
    const auto widthOf = [this](const QString& text) {
        label.setText(text);
        return label.width();
    };
    ASSERT_NE(widthOf(QStringLiteral(" ")), widthOf(QStringLiteral(":"))) << "the fixture's font must differ";
    label.setBlankStandIn(u':');
    EXPECT_EQ(widthOf(QStringLiteral(" ")), widthOf(QStringLiteral(":")));

    label.setText(QStringLiteral("12:34"));
    const QSize shown = label.size();
    const QImage withColon = Paint();
    label.setText(QStringLiteral("12 34"));
    EXPECT_EQ(label.size(), shown);
    const QImage withBlank = Paint();
    EXPECT_LT(InkSum(withBlank), InkSum(withColon));
    // The digits keep their pixels: only the colon's columns change.
    int changedColumns = 0;
    for (int x = 0; x < withColon.width(); ++x) {
        for (int y = 0; y < withColon.height(); ++y) {
            if (withColon.pixel(x, y) != withBlank.pixel(x, y)) {
                ++changedColumns;
                break;
            }
        }
    }
    EXPECT_LE(changedColumns, QFontMetrics(label.font()).horizontalAdvance(u':') + 2);
}

// A label that keeps its bands shows what one without them shows at every tick, through a change of colour
// (a plain text's bands are coverage, good in any colour) and of effect (the bands kept before no longer fit).
TEST_F(AALabelTest, KeptBandsShowWhatARenderShows) {
    AALabel keeping;
    keeping.setFont(label.font());
    keeping.setFontColor(label.fontColor());
    keeping.setBlankStandIn(u':');
    label.setBlankStandIn(u':');
    keeping.setKeepsBands(true);
    ASSERT_TRUE(keeping.keptBands());
    EXPECT_FALSE(label.keptBands()) << "labels keep none unless asked";
    const auto paint = [](AALabel& l) {
        QImage image(l.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        l.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    const std::function<void(AALabel&)> steps[] = {
        [](AALabel&) {},
        [](AALabel& l) { l.setFontColor(0x00FF00); },
        [](AALabel& l) {
            TextEffect fx = l.effect();
            fx.shadow = true;
            l.setEffect(fx);
        },
    };
    for (const auto& step : steps) {
        step(label);
        step(keeping);
        for (int tick = 0; tick < 24; ++tick) {
            const QString text = QStringLiteral("12%1%2").arg(tick % 2 ? u' ' : u':').arg(30 + tick % 12);
            label.setText(text);
            keeping.setText(text);
            ASSERT_EQ(paint(keeping), paint(label)) << text.toStdString();
        }
    }
    EXPECT_GT(keeping.keptBands()->hits(), 24);
}

TEST_F(AALabelTest, HugeFontIsDrawnWithinTheLimitAndKeptAsAsked) {
    QFont huge = label.font();
    huge.setPointSize(20000);
    label.setFont(huge);
    label.setText(QStringLiteral("00:00"));
    EXPECT_LE(label.width(), TextEffectRenderer::kMaxImageSide);
    EXPECT_LE(qint64(label.width()) * label.height(), TextEffectRenderer::kMaxImagePixels);
    EXPECT_EQ(label.renderedImage().size(), label.size());
    EXPECT_EQ(label.labelFont().font.pointSize(), 20000) << "the stored size is saved back as it was";
}

TEST_F(AALabelTest, MouseSignalsForClicksAndDragging) {
    label.show();
    QSignalSpy clicked(&label, &AALabel::clicked);
    QSignalSpy doubled(&label, &AALabel::doubleClicked);
    QSignalSpy pressed(&label, &AALabel::mousePressed);
    QSignalSpy released(&label, &AALabel::mouseReleased);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);
    EXPECT_EQ(pressed.first().at(0).toPoint(), label.mapToGlobal(QPoint(5, 5)));
    QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicked.count(), 1) << "only the left button clicks";
    QTest::mouseDClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(doubled.count(), 1);
}

// Shrink to fit: the text takes the largest size at which the widest text seen fits its box, a ticking time
// is not measured again, a wider text shrinks it further and a reset gives the size back; the font keeps the
// size the settings store.
TEST_F(AALabelTest, ShrinksToFitItsBoxAndKeepsTheStoredSize) {
    QFont f = label.font();
    f.setPointSize(300);
    label.setFont(f);
    label.setText(QStringLiteral("05:00"));
    const QSize full = label.size();
    const QSize box(full.width() / 2, full.height());

    label.setFit(box);
    const int fitted = label.shownPointSize();
    EXPECT_LT(fitted, 300);
    EXPECT_GT(fitted, 120) << "one guess and small steps, not a collapse";
    EXPECT_LE(label.width(), box.width());
    EXPECT_EQ(label.font().pointSize(), 300);
    EXPECT_EQ(label.labelFont().font.pointSize(), 300);

    const int renders = label.renderCount();
    Paint();
    label.setText(QStringLiteral("04:59"));
    Paint();
    EXPECT_EQ(label.shownPointSize(), fitted) << "digits alone do not move the size";
    EXPECT_EQ(label.renderCount(), renders + 1) << "a tick renders only its columns";

    label.setText(QStringLiteral("-1:00:00"));
    EXPECT_LT(label.shownPointSize(), fitted);
    EXPECT_LE(label.width(), box.width());
    label.setText(QStringLiteral("05:00"));
    EXPECT_LE(label.width(), box.width() * 3 / 4) << "the widest text seen holds until the next stage";
    label.resetFit();
    EXPECT_EQ(label.shownPointSize(), fitted);

    label.setFit(QSize(), 100);
    EXPECT_EQ(label.shownPointSize(), 100) << "a cap without a box";
    label.setFit(QSize());
    EXPECT_EQ(label.shownPointSize(), 300);
    EXPECT_EQ(label.size(), full);
}
