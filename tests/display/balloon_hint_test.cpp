#include "display/balloon_hint.h"

#include <gtest/gtest.h>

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
