#include "display/balloon_hint.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

TEST(BalloonHint, ShowsAtTheAnchorAndHidesWhenItsTimeIsUp) {
    QWidget window;
    window.setGeometry(100, 100, 600, 400);
    QWidget anchor(&window);
    anchor.setGeometry(200, 50, 200, 80);
    window.show();
    BalloonHint hint;
    QSignalSpy closed(&hint, &BalloonHint::closed);
    hint.showAt(&anchor, QStringLiteral("提示"), QStringLiteral("所选字体的空格与冒号宽度不同"), 4500);
    EXPECT_TRUE(hint.isVisible());
    EXPECT_EQ(hint.header(), QStringLiteral("提示"));
    EXPECT_EQ(hint.text(), QStringLiteral("所选字体的空格与冒号宽度不同"));
    EXPECT_TRUE(hint.timerActive());
    EXPECT_EQ(hint.timeoutMsecs(), 4500);
    // Just below the anchor, its pointer under the anchor's centre.
    const QRect anchorRect(anchor.mapToGlobal(QPoint(0, 0)), anchor.size());
    EXPECT_FALSE(hint.pointsDown());
    EXPECT_EQ(hint.y(), anchorRect.bottom());
    EXPECT_LT(hint.x(), anchorRect.center().x());
    EXPECT_GT(hint.x() + hint.width(), anchorRect.center().x());

    hint.hideHint();  // what the timer calls
    EXPECT_FALSE(hint.isVisible());
    EXPECT_FALSE(hint.timerActive());
    EXPECT_EQ(closed.count(), 1);
    hint.hideHint();
    EXPECT_EQ(closed.count(), 1) << "closed once";
}

TEST(BalloonHint, TimerAndCloseButtonBothHideIt) {
    QWidget anchor;
    anchor.resize(100, 40);
    anchor.show();
    BalloonHint hint;
    QSignalSpy closed(&hint, &BalloonHint::closed);
    hint.showAt(&anchor, QStringLiteral("提示"), QStringLiteral("a"), 30);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hint.isVisible(); }, 3000));
    EXPECT_EQ(closed.count(), 1);

    hint.showAt(&anchor, QStringLiteral("提示"), QStringLiteral("b"), 0);
    EXPECT_FALSE(hint.timerActive()) << "no time: it stays until closed";
    auto* close = hint.findChild<QToolButton*>();
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_FALSE(hint.isVisible());
    EXPECT_EQ(closed.count(), 2);
}

TEST(BalloonHint, ShowingAgainReplacesTheTextAndRestartsTheTime) {
    QWidget anchor;
    anchor.resize(100, 40);
    anchor.show();
    BalloonHint hint;
    hint.showAt(&anchor, QStringLiteral("h1"), QStringLiteral("t1"), 1000);
    hint.showAt(&anchor, QStringLiteral("h2"), QStringLiteral("t2"), 4500);
    EXPECT_EQ(hint.header(), QStringLiteral("h2"));
    EXPECT_EQ(hint.text(), QStringLiteral("t2"));
    EXPECT_EQ(hint.timeoutMsecs(), 4500);
    EXPECT_TRUE(hint.isVisible());
}

TEST(BalloonHint, ShapedToItsOutlineSoNothingShowsBesideThePointer) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* what;
        int anchorTop;
        bool pointsDown;
    } cases[] = {{"below the anchor", screen.top() + 50, false}, {"above the anchor", screen.bottom() - 60, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget anchor;
        anchor.setGeometry(screen.left() + 100, c.anchorTop, 200, 40);
        anchor.show();
        BalloonHint hint;
        hint.showAt(&anchor, QStringLiteral("提示"), QStringLiteral("所选字体的空格与冒号宽度不同"), 0);
        ASSERT_EQ(hint.pointsDown(), c.pointsDown);
        const QRegion shape = hint.mask();
        ASSERT_FALSE(shape.isEmpty()) << "a window without a shape shows black where it is not painted";
        const int w = hint.width(), h = hint.height();
        const int tail = BalloonHint::kPointerHeight;
        // The strip on the pointer's side, away from the pointer, is not part of the window.
        for (int y = 0; y < tail - 1; ++y) {
            const int row = c.pointsDown ? h - 1 - y : y;
            for (int x = 0; x < w; ++x) {
                if (std::abs(x - BalloonHint::kPointerX) > 9) {
                    EXPECT_FALSE(shape.contains(QPoint(x, row))) << x << "," << row;
                }
            }
        }
        // The corners are cut round; the box and the pointer belong to it.
        const int top = c.pointsDown ? 0 : tail;
        const int bottom = c.pointsDown ? h - 1 - tail : h - 1;
        EXPECT_FALSE(shape.contains(QPoint(0, top)));
        EXPECT_FALSE(shape.contains(QPoint(w - 1, bottom)));
        EXPECT_TRUE(shape.contains(QPoint(w / 2, (top + bottom) / 2)));
        EXPECT_TRUE(shape.contains(QPoint(3, (top + bottom) / 2)));
        EXPECT_TRUE(shape.contains(QPoint(BalloonHint::kPointerX, c.pointsDown ? h - 4 : 3)));
    }
}
