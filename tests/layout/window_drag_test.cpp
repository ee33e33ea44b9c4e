#include "display/layout/window_drag.h"

#include <gtest/gtest.h>

#include <cstring>

#include "display/layout/popup_menu.h"
#include "display/layout/window_mode.h"

namespace layout {
namespace {

const QRect kScreen(0, 0, 1920, 1080);

TEST(ClampMovedWindow, RightEdgeOnlyWithOneMonitor) {
    struct Case {
        const char* what;
        QRect moved;
        int monitors;
        QPoint expected;
    };
    const Case cases[] = {
        {"inside", QRect(100, 200, 300, 100), 1, QPoint(100, 200)},
        {"past the left and top", QRect(-50, -8, 300, 100), 1, QPoint(0, 0)},
        {"past the bottom", QRect(10, 1000, 300, 100), 1, QPoint(10, 980)},
        {"past the right, one monitor: snaps back", QRect(1800, 10, 300, 100), 1, QPoint(1620, 10)},
        {"past the right, two monitors: stays across", QRect(1800, 10, 300, 100), 2, QPoint(1800, 10)},
        {"taller than the screen: the bottom bound wins", QRect(0, 5, 300, 1200), 1, QPoint(0, -120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ClampMovedWindow(c.moved, kScreen, c.monitors), c.expected);
    }
}

TEST(WritesAfterMove, KeysDependOnTheMode) {
    using W = std::vector<SettingWrite>;
    EXPECT_EQ(WritesAfterMove(kTimeOnly, {12, 34}), (W{{"SYSTEM", "Top", 34}, {"SYSTEM", "left", 12}}));
    EXPECT_EQ(WritesAfterMove(kCustomSize, {12, 34}), (W{{"SYSTEM", "left_user", 12}, {"SYSTEM", "Top_user", 34}}));
    EXPECT_TRUE(WritesAfterMove(kFullScreen, {12, 34}).empty());
}

TEST(PolicyForPress, WhoMovesTheWindow) {
    struct Case {
        PressTarget target;
        int mode;
        bool adjust;
        bool move, second;
    };
    const Case cases[] = {
        {PressTarget::TimeDigits, kTimeOnly, false, true, false},
        {PressTarget::TimeDigits, kFullScreen, true, false, false},
        {PressTarget::Background, kCustomSize, true, true, true},
        {PressTarget::Background, kCustomSize, false, false, false},
        {PressTarget::Background, kFullScreen, true, false, true},
        {PressTarget::Background, kFullScreen, false, false, false},
    };
    for (const Case& c : cases) {
        const PressPolicy p = PolicyForPress(c.target, c.mode, c.adjust);
        EXPECT_EQ(p.moveWindow, c.move) << static_cast<int>(c.target) << c.mode << c.adjust;
        EXPECT_EQ(p.placeOnSecondMonitor, c.second) << static_cast<int>(c.target) << c.mode << c.adjust;
    }
}

TEST(HitResizeZone, TenPixelZonesInTheirOrder) {
    const QSize size(400, 300);
    struct Case {
        QPoint p;
        ResizeZone zone;
    };
    using Z = ResizeZone;
    const Case cases[] = {
        {{0, 0}, Z::TopLeft},         {{9, 9}, Z::TopLeft},         {{10, 0}, Z::Top},
        {{389, 9}, Z::Top},           {{390, 0}, Z::TopRight},      {{399, 9}, Z::TopRight},
        {{390, 290}, Z::BottomRight}, {{399, 299}, Z::BottomRight}, {{0, 290}, Z::BottomLeft},
        {{0, 10}, Z::Left},           {{9, 289}, Z::Left},          {{399, 150}, Z::Right},
        {{200, 299}, Z::Bottom},      {{10, 10}, Z::None},          {{200, 150}, Z::None},
        {{400, 150}, Z::None},        {{200, 300}, Z::None},        {{-1, 5}, Z::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitResizeZone(c.p, size, kCustomSize, true), c.zone) << c.p.x() << "," << c.p.y();
    }
    // A window narrower than two zones: the corners are tested first.
    EXPECT_EQ(HitResizeZone({7, 5}, QSize(15, 300), kCustomSize, true), Z::TopLeft);
    EXPECT_EQ(HitResizeZone({12, 5}, QSize(15, 300), kCustomSize, true), Z::TopRight);
    EXPECT_EQ(HitResizeZone({0, 0}, size, kFullScreen, true), Z::None);
    EXPECT_EQ(HitResizeZone({0, 0}, size, kCustomSize, false), Z::None);
    EXPECT_EQ(EdgesOf(Z::TopLeft), Qt::TopEdge | Qt::LeftEdge);
    EXPECT_EQ(EdgesOf(Z::Bottom), Qt::Edges(Qt::BottomEdge));
    EXPECT_EQ(EdgesOf(Z::None), Qt::Edges());
}

TEST(PopupMenu, ItemsInOrderWithShortcuts) {
    const char* order[] = {"N_start", "N_stop", "N_pause", "N_reset",  "N_adjtime", "N_group", "N_button",
                           "N_mute",  "N_bs",   "N_LCD",   "N_adjust", "N_smart",   "N_set",   "N_mini",
                           "N_about", "N_Help", "N_quit",  "nN15",     "N_countto", "N_flash", "N_blackout"};
    const auto items = PopupMenuItems();
    ASSERT_EQ(items.size(), std::size(order));
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_STREQ(items[i].name, order[i]);
    EXPECT_STREQ(MenuItem(MenuId::N_set).shortcut, "Ctrl+S");
    EXPECT_STREQ(MenuItem(MenuId::N_Help).shortcut, "F1");
    EXPECT_STREQ(MenuItem(MenuId::N_start).altCaption, "清零");
    EXPECT_STREQ(MenuItem(MenuId::N_adjust).hint, "允许调整位置与字体大小");
    EXPECT_STREQ(MenuItem(MenuId::N_quit).caption, "退出");
    EXPECT_TRUE(MenuItem(MenuId::N_group).stageSubmenu);
    for (const MenuItemInfo& item : items)
        EXPECT_EQ(&MenuItem(item.id), &item) << item.name;
}

TEST(PopupMenu, TimeAdjustKeysWithAndWithoutShift) {
    struct Row {
        int key;
        bool ctrl, shift;
        int seconds;  // 0: not a time key
    };
    const Row rows[] = {
        {Qt::Key_Equal, true, false, 60},      {Qt::Key_Plus, true, false, 60},  {Qt::Key_Minus, true, false, -60},
        {Qt::Key_Equal, true, true, 10},       {Qt::Key_Plus, true, true, 10},   {Qt::Key_Minus, true, true, -10},
        {Qt::Key_Underscore, true, true, -10}, {Qt::Key_Equal, false, false, 0}, {Qt::Key_Right, true, false, 0},
    };
    for (const Row& r : rows) {
        const TimeAdjustItem* item = TimeAdjustForKey(r.key, r.ctrl, r.shift);
        EXPECT_EQ(item ? item->seconds : 0, r.seconds) << r.key << " " << r.ctrl << r.shift;
    }
    EXPECT_STREQ(MenuItem(MenuId::N_adjtime).caption, "调整时间");
    EXPECT_STREQ(TimeAdjustItems()[1].caption, "-1 分钟");
}

}  // namespace
}  // namespace layout
