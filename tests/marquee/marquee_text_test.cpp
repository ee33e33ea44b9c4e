#include "display/marquee_text.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QSignalSpy>
#include <QWidget>

#include "display_test_util.h"

namespace {

using marquee::ScrollMode;

QFont TestFont(int points = 24) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(points);
    return f;
}

// What the widget shows over a transparent window.
QImage Paint(MarqueeText& m) {
    QImage image(m.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    m.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

int InkLeft(MarqueeText& m) {
    return display_test::InkBox(Paint(m)).left();
}

struct Marquee {
    MarqueeText widget;
    explicit Marquee(ScrollMode mode, int step = 2, const QString& text = QStringLiteral("Next: Speaker 2")) {
        widget.resize(400, 80);
        widget.setFont(TestFont());
        widget.setFontColor(0x0000FF);
        widget.setScrollMode(mode);
        widget.setStep(step);
        widget.setDelay(5);
        widget.setText(text);
    }
};

TEST(MarqueeText, ScrollsByStepsWithoutRenderingAgain) {
    struct Row {
        ScrollMode mode;
        int step;
        int steps;
    };
    for (const Row& r : {Row{ScrollMode::RightToLeft, 2, 60}, Row{ScrollMode::LeftToRight, 3, 50}}) {
        Marquee m(r.mode, r.step);
        const int width = m.widget.textSize().width();
        ASSERT_GT(width, 50);
        const int start = r.mode == ScrollMode::RightToLeft ? 400 : -width;
        EXPECT_EQ(m.widget.scrollOffset(), start);
        const int renders = m.widget.renderCount();
        for (int i = 0; i < r.steps; ++i)
            m.widget.scrollStep();
        const int expected = start + (r.mode == ScrollMode::RightToLeft ? -1 : 1) * r.step * r.steps;
        EXPECT_EQ(m.widget.scrollOffset(), expected);
        EXPECT_EQ(m.widget.renderCount(), renders);
        // The drawn text stands where the offset says (the ink starts a few pixels into the rendered text).
        const QImage shot = Paint(m.widget);
        const QRect ink = display_test::InkBox(shot);
        ASSERT_FALSE(ink.isNull());
        EXPECT_NEAR(std::max(expected, 0), ink.left(), 6);
        // Vertically centred.
        EXPECT_NEAR(ink.center().y(), 40, 6);
    }
}

TEST(MarqueeText, WrapsAroundAfterALap) {
    Marquee m(ScrollMode::RightToLeft, 1);
    const int lap = 400 + m.widget.textSize().width();
    for (int i = 0; i < lap; ++i)
        m.widget.scrollStep();
    EXPECT_EQ(m.widget.scrollOffset(), 400);
}

TEST(MarqueeText, NewTextStartsAgainAndRenders) {
    Marquee m(ScrollMode::RightToLeft);
    for (int i = 0; i < 20; ++i)
        m.widget.scrollStep();
    const int renders = m.widget.renderCount();
    m.widget.setText(QStringLiteral("Another message"));
    EXPECT_EQ(m.widget.scrollOffset(), 400);
    EXPECT_EQ(m.widget.renderCount(), renders + 1);
}

TEST(MarqueeText, StandingStillKeepsNoTimer) {
    struct Row {
        const char* what;
        ScrollMode mode;
        int step;
        int delay;
        QString text;
    };
    const Row rows[] = {
        {"no scrolling", ScrollMode::None, 1, 5, "text"},
        {"step 0", ScrollMode::RightToLeft, 0, 5, "text"},
        {"negative step", ScrollMode::LeftToRight, -3, 5, "text"},
        {"delay 0", ScrollMode::RightToLeft, 1, 0, "text"},
        {"negative delay", ScrollMode::RightToLeft, 1, -10, "text"},
        {"empty text", ScrollMode::RightToLeft, 1, 5, ""},
    };
    QWidget window;
    window.resize(500, 200);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        auto* m = new MarqueeText(&window);
        m->resize(400, 80);
        m->setScrollMode(r.mode);
        m->setStep(r.step);
        m->setDelay(r.delay);
        m->setText(r.text);
        window.show();
        m->show();
        EXPECT_FALSE(m->scrolling());
        delete m;
    }
    // A moving marquee runs its timer only while shown.
    auto* moving = new MarqueeText(&window);
    moving->resize(400, 80);
    moving->setScrollMode(ScrollMode::RightToLeft);
    moving->setText("text");
    moving->show();
    EXPECT_TRUE(moving->scrolling());
    moving->hide();
    EXPECT_FALSE(moving->scrolling());
}

TEST(MarqueeText, StillTextStandsAtTheLeft) {
    Marquee m(ScrollMode::None);
    m.widget.scrollStep();
    EXPECT_EQ(m.widget.scrollOffset(), 0);
    EXPECT_LT(InkLeft(m.widget), 8);
}

// A message of 10,000 characters: rendered in pieces side by side at its own size, bounded, never shrunk.
TEST(MarqueeText, LongMessageKeepsItsSize) {
    Marquee shortOne(ScrollMode::RightToLeft, 1, QStringLiteral("Speaker"));
    QString text;
    while (text.size() < 10000)
        text += QStringLiteral("Speaker 2 — 第二位发言人 ");
    Marquee longOne(ScrollMode::RightToLeft, 1, text);
    const QSize strip = longOne.widget.textSize();
    EXPECT_GT(strip.width(), 20000);
    EXPECT_LE(static_cast<qint64>(strip.width()) * strip.height(), MarqueeText::kMaxStripPixels * 2);
    EXPECT_NEAR(strip.height(), shortOne.widget.textSize().height(), 4);
    // Well inside the strip, past the first piece, the text is drawn.
    for (int i = 0; i < 400 + 9000; ++i)
        longOne.widget.scrollStep();
    EXPECT_GT(display_test::InkSum(Paint(longOne.widget)), 0u);
}

TEST(MarqueeText, OpaqueWhenMarked) {
    Marquee m(ScrollMode::None);
    m.widget.setEffectTransparent(false);
    const QImage shot = Paint(m.widget);
    EXPECT_EQ(qAlpha(shot.pixel(399, 1)), 255);
}

}  // namespace

namespace {

// Pieces side by side draw what one picture of the whole text would: same extent, same ink, no seams.
TEST(MarqueeText, PiecesJoinWithoutSeams) {
    QString text;
    while (text.size() < 260)
        text += QStringLiteral("Welcome jj 欢迎 ");
    MarqueeText pieced;
    pieced.resize(7000, 80);
    pieced.setFont(TestFont());
    pieced.setScrollMode(ScrollMode::None);
    pieced.setText(text);
    const QImage whole = TextEffectRenderer::render(TextRenderInput{text, TestFont(), 0, TextEffect{}, {}});
    ASSERT_LT(whole.width(), 7000);
    const QImage shot = Paint(pieced);
    EXPECT_GT(pieced.renderCount(), 2);
    EXPECT_NEAR(pieced.textSize().width(), whole.width(), 3);
    const QRect a = display_test::InkBox(shot), b = display_test::InkBox(whole);
    EXPECT_NEAR(a.width(), b.width(), 2);
    EXPECT_NEAR(a.height(), b.height(), 2);
    const double inkA = display_test::InkSum(shot), inkB = display_test::InkSum(whole);
    EXPECT_NEAR(inkA / inkB, 1.0, 0.01);
}

}  // namespace
