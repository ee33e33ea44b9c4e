/*
 * Tests the adjust-mode rules: N_adjustClick switches the mode on and off, Select and Press pick
 * an element by tag, DragTo moves it with clamping, FormKeyDown handles Ctrl+arrow and F11/F12
 * keys, the double-click helpers choose an action, and N_smartClick computes a layout. Select,
 * Press and FormKeyDown act only while the mode is on, so most cases start from On(). That helper
 * switches the mode on in full-screen mode and then selects a tag. Table-driven cases name each
 * row with SCOPED_TRACE, so a failure reports which row broke.
 */
#include "display/layout/adjust_mode.h"

#include <gtest/gtest.h>

#include "display/layout/smart_adjust.h"
#include "display/layout/window_mode.h"

namespace layout {
namespace {

// The mode is switched on before Select is called, because Select returns false while the mode is
// off. The default tag is kWindow.
AdjustState On(int select = kWindow) {
    AdjustState s;
    s.N_adjustClick(kFullScreen, true);
    s.Select(select);
    return s;
}

TEST(AdjustSwitch, OnHidesButtonsOffSavesAndRestoresThem) {
    AdjustState s;
    // In kTimeOnly the click yields no result and the mode stays off.
    EXPECT_FALSE(s.N_adjustClick(kTimeOnly, true).has_value());
    EXPECT_FALSE(s.on());

    const auto on = s.N_adjustClick(kCustomSize, true);
    ASSERT_TRUE(on.has_value());
    EXPECT_TRUE(on->on && on->labelHintsShown);
    EXPECT_FALSE(on->buttonsVisible || on->saveLayout || on->clearMarks);
    EXPECT_EQ(on->noteText, QString::fromUtf8("提示文字"));
    EXPECT_TRUE(on->timeLabelHint.startsWith(QString::fromUtf8("右键菜单中选中“调整”后\n双击居中")));
    // EndsOnStart holds only while the mode is on; after the switch-off below it is false.
    EXPECT_TRUE(s.EndsOnStart());

    s.Select(kNote);
    // Switching off asks for the layout to be saved and the marks cleared, and it resets the
    // selection from kNote back to kWindow.
    const auto off = s.N_adjustClick(kCustomSize, false);
    EXPECT_FALSE(off->on || off->labelHintsShown || off->buttonsVisible);
    EXPECT_TRUE(off->saveLayout && off->clearMarks);
    EXPECT_EQ(off->timeLabelHint, QString::fromUtf8("双击暂停/继续"));
    EXPECT_EQ(s.selected(), kWindow);
    EXPECT_FALSE(s.EndsOnStart());
    // This click turns the mode on, so the next one turns it off, and that result shows the
    // buttons again.
    s.N_adjustClick(kFullScreen, true);
    EXPECT_TRUE(s.N_adjustClick(kFullScreen, true)->buttonsVisible);

    s.N_adjustClick(kFullScreen, true);
    // In kTimeOnly a load leaves the mode on, but in kFullScreen a load turns it off.
    s.ResetByLoad(kTimeOnly);  // the item is only hidden there
    EXPECT_TRUE(s.on());
    s.ResetByLoad(kFullScreen);
    EXPECT_FALSE(s.on());
}

TEST(AdjustSelect, MarksLabelsAndMarqueeButNotWindowOrGif) {
    AdjustState off;
    EXPECT_FALSE(off.Select(kTitle1));
    EXPECT_FALSE(off.MarkedTag().has_value());
    AdjustState s = On();
    // Every tag from 0 to kTagCount - 1 can be selected while the mode is on. kWindow and kGif are
    // selected but not marked, and kTagCount itself is out of range.
    for (int tag = 0; tag < kTagCount; ++tag) {
        ASSERT_TRUE(s.Select(tag));
        const bool marked = tag != kWindow && tag != kGif;
        EXPECT_EQ(s.MarkedTag().value_or(-1), marked ? tag : -1);
    }
    EXPECT_FALSE(s.Select(kTagCount));
}

TEST(AdjustDrag, StaysInTheClientExceptACentredTitle) {
    const QSize client(800, 600);
    const QSize element(200, 50);
    const CentreSwitches centred;
    const CentreSwitches free{false, false, false};
    struct Case {
        const char* what;
        int tag;
        CentreSwitches centre;
        QPoint pointer;
        QPoint expected;
    };
    const Case cases[] = {
        {"plain move", kNote, free, {130, 140}, {80, 90}},
        {"past top-left", kNote, free, {0, 0}, {0, 0}},
        {"past bottom-right", kMarquee, free, {2000, 2000}, {600, 550}},
        {"centred title: vertical only, unclamped", kTitle1, centred, {0, 20}, {50, -30}},
        {"free title: clamped both ways", kTitle2, free, {0, 20}, {0, 0}},
        {"centred switch of time digits does not hold them", kTime, centred, {0, 20}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdjustState s = On();
        // The press stores the pointer minus the element position, an offset of (50, 50), and
        // DragTo subtracts that offset. For example, pointer (130, 140) gives (80, 90). The
        // largest position is client minus element, (600, 550). For a centred title x stays at 50
        // and y = 20 - 50 = -30, with no clamping.
        ASSERT_TRUE(s.Press(c.tag, {100, 100}, {50, 50}));
        EXPECT_EQ(s.DragTo(c.pointer, element, client, c.centre), c.expected);
    }
    AdjustState s = On();
    // A press on kWindow is refused, so the drag that follows has nothing to move.
    EXPECT_FALSE(s.Press(kWindow, {1, 1}, {0, 0}));
    EXPECT_FALSE(s.DragTo({5, 5}, element, client, free).has_value());
    AdjustState notOn;
    EXPECT_FALSE(notOn.Press(kNote, {1, 1}, {0, 0}));
}

TEST(FormKeyDown, KeyTable) {
    const QRect screen(0, 0, 1280, 1024);
    struct Case {
        const char* what;
        int mode;
        int tag;
        int key;
        QRect rect;
        int font;
        std::optional<QPoint> pos;
        std::optional<int> size;
    };
    const QRect label(11, 11, 400, 200);
    const std::optional<QPoint> none;
    const std::optional<int> noSize;
    // From these rows: moves stop at 10 on the left and top, right and down step by 2, and the far
    // edge stops at the screen edge, for example x = 1280 - 400 = 880 and y = 1024 - 200 = 824
    // instead of 825. F11 gives 16 from both 18 and 12. F12 takes 400 to 404.
    const Case cases[] = {
        {"left from 11 to 10", kFullScreen, kNote, Qt::Key_Left, label, 20, QPoint(10, 11), noSize},
        {"left from 3 jumps to 10", kFullScreen, kNote, Qt::Key_Left, QRect(3, 50, 10, 10), 20, QPoint(10, 50), noSize},
        {"right by 2", kFullScreen, kGroup, Qt::Key_Right, label, 20, QPoint(13, 11), noSize},
        {"right bounded by screen width", kFullScreen, kGroup, Qt::Key_Right, QRect(1000, 0, 400, 10), 20,
         QPoint(880, 0), noSize},
        {"up from 11 to 10", kFullScreen, kGif, Qt::Key_Up, label, 0, QPoint(11, 10), noSize},
        {"down bounded by screen height", kFullScreen, kTime, Qt::Key_Down, QRect(0, 823, 10, 200), 20, QPoint(0, 824),
         noSize},
        {"F11 18 to 16", kFullScreen, kTime, Qt::Key_F11, label, 18, none, 16},
        {"F11 raises 12 to 16", kFullScreen, kMarquee, Qt::Key_F11, label, 12, none, 16},
        {"F12 without limit", kFullScreen, kTitle2, Qt::Key_F12, label, 400, none, 404},
        {"F12 not for the GIF", kFullScreen, kGif, Qt::Key_F12, label, 0, none, noSize},
        {"centred title: no horizontal move", kFullScreen, kTitle1, Qt::Key_Right, label, 20, none, noSize},
        {"centred title: vertical moves", kFullScreen, kTitle1, Qt::Key_Down, label, 20, QPoint(11, 13), noSize},
        {"window in full screen: nothing", kFullScreen, kWindow, Qt::Key_Left, label, 0, none, noSize},
        {"window in custom size", kCustomSize, kWindow, Qt::Key_Up, QRect(40, 5, 500, 400), 0, QPoint(40, 10), noSize},
        {"window: no font size", kCustomSize, kWindow, Qt::Key_F12, label, 0, none, noSize},
        {"other keys", kFullScreen, kNote, Qt::Key_A, label, 20, none, noSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AdjustState s = On(c.tag);
        const auto r = FormKeyDown(s, c.key, true, c.mode, screen, CentreSwitches{}, {c.rect, c.font});
        // A result exists exactly when the row expects a new position or a new font size. The
        // optional fields are compared as a whole, so "none" must match a result with no value.
        ASSERT_EQ(r.has_value(), c.pos.has_value() || c.size.has_value());
        if (!r)
            continue;
        EXPECT_EQ(r->topLeft, c.pos);
        EXPECT_EQ(r->fontSize, c.size);
    }
    // Ctrl must be held and adjust mode on.
    EXPECT_FALSE(FormKeyDown(On(kNote), Qt::Key_Left, false, kFullScreen, screen, {}, {label, 20}).has_value());
    EXPECT_FALSE(FormKeyDown(AdjustState{}, Qt::Key_Left, true, kFullScreen, screen, {}, {label, 20}).has_value());
    // The window's bounds start at its monitor's origin.
    const auto moved = FormKeyDown(On(kWindow), Qt::Key_Left, true, kCustomSize, QRect(1920, 0, 1280, 1024), {},
                                   {QRect(1925, 50, 300, 200), 0});
    // The limit is taken from the monitor's origin plus 10, so x = 1925 moves to 1930 rather than
    // to 10.
    EXPECT_EQ(moved->topLeft, QPoint(1930, 50));
}

TEST(DoubleClicks, ActionsByModeAndState) {
    using A = DoubleClickAction;
    EXPECT_EQ(lblDblClick(true, kFullScreen, false, true), A::Centre);
    EXPECT_EQ(lblDblClick(false, kTimeOnly, true, false), A::Stop);
    EXPECT_EQ(lblDblClick(false, kTimeOnly, false, false), A::Start);
    EXPECT_EQ(lblDblClick(false, kFullScreen, true, true), A::Pause);
    EXPECT_EQ(lblDblClick(false, kFullScreen, false, false), A::None);  // stopped: pause disabled
    EXPECT_EQ(BGDblClick(true), A::Stop);
    EXPECT_EQ(BGDblClick(false), A::Start);
    EXPECT_EQ(title1DblClick(true), A::Centre);
    EXPECT_EQ(title1DblClick(false), A::None);
    // The left edge is found by integer division: (1280 - 401) / 2 = 879 / 2 = 439.
    EXPECT_EQ(CentredLeft(1280, 401), 439);
}

TEST(SmartAdjust, ProportionsOnFullHd) {
    // A label is 10 px wide per point of font size for the time, half that for others, and 1.5x as high.
    const MeasureAt measure = [](int tag, int size) {
        // This fake measure gives a time label at size 128 a size of 1280 x 192, and a label at
        // size 28 a size of 140 x 42.
        const int width = tag == kTime ? size * 10 : size * 5;
        return QSize(width, size * 3 / 2);
    };
    const SmartAdjustResult r = N_smartClick({1920, 1080}, measure);
    // Title1 at size 60 is 300 wide, so x = (1920 - 300) / 2 = 810. Its height of 90 sets the step
    // to Title2: 77 + 135 = 212. The group sits a further 135 lower, at 347.
    EXPECT_EQ(r.positions[kTitle1], QPoint((1920 - 300) / 2, 77));
    EXPECT_EQ(r.positions[kTitle2], QPoint(810, 77 + 90 * 3 / 2));
    EXPECT_EQ(r.positions[kGroup], QPoint(192, 212 + 135));
    // The time label is 1280 wide and centred at x = 320. The marquee goes below its height of
    // 192, plus 120.
    EXPECT_EQ(r.positions[kTime], QPoint((1920 - 1280) / 2, 410));
    EXPECT_EQ(r.positions[kMarquee], QPoint(10, 410 + 192 + 120));
    EXPECT_EQ(r.marqueeWidth, 768);
    EXPECT_EQ(r.positions[kNote], QPoint(192 + 70, 347 + 84));
    // No position is computed for the GIF.
    EXPECT_FALSE(r.positions[kGif].has_value());
    EXPECT_EQ(r.fontSizes[kTitle1], 60);
    EXPECT_EQ(r.fontSizes[kTitle2], 60);
    EXPECT_EQ(r.fontSizes[kTime], 128);
    for (int tag : {kGroup, kMarquee, kNote})
        EXPECT_EQ(r.fontSizes[tag], 28) << tag;
    EXPECT_EQ(r.noteText, QString::fromUtf8("提示文字"));
}

}  // namespace
}  // namespace layout
