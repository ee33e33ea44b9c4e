#include "display/layout/window_mode.h"

#include <gtest/gtest.h>

namespace layout {
namespace {

const QRect kFullHd(0, 0, 1920, 1080);

WindowModeInput Input(QRect screen = kFullHd) {
    WindowModeInput in;
    in.screen = screen;
    in.sizes[kTitle1] = QSize(400, 60);
    in.sizes[kTitle2] = QSize(300, 50);
    in.sizes[kNote] = QSize(200, 30);
    in.sizes[kGroup] = QSize(150, 40);
    in.sizes[kTime] = QSize(800, 200);
    in.sizes[kGif] = QSize(250, 60);
    in.sizes[kMarquee] = QSize(337, 81);
    return in;
}

WindowModeSettings Mode(int showMode) {
    WindowModeSettings s;
    s.showMode = showMode;
    return s;
}

TEST(LayoutButtons, MarginWidthGapAndTopFollowTheWindowWidth) {
    struct Case {
        QSize client;
        int margin, width, gap, top;
    };
    for (const Case& c : {Case{{590, 400}, 45, 58, 30, 348}, Case{{1920, 1080}, 192, 70, 223, 939},
                          Case{{600, 500}, 60, 70, 12, 435}}) {
        SCOPED_TRACE(c.client.width());
        const ButtonBar bar = LayoutButtons(c.client);
        EXPECT_EQ(bar.width, c.width);
        EXPECT_TRUE(bar.fits);
        for (int i = 0; i < kButtonCount; ++i) {
            EXPECT_EQ(bar.topLeft[i], QPoint(c.margin + i * (c.width + c.gap), c.top)) << i;
        }
    }
}

TEST(LayoutButtons, BarThatLeavesLessThanFivePixelsBetweenButtonsDoesNotFit) {
    EXPECT_TRUE(LayoutButtons({439, 300}).fits);   // gap 5
    EXPECT_FALSE(LayoutButtons({438, 300}).fits);  // gap 4
    EXPECT_FALSE(LayoutButtons({40, 30}).fits);    // negative gap: still an answer
}

// A larger bar for a hall: as large as asked where the window has room, shrunk (never below the standard)
// where it has not, so it always fits.
TEST(LayoutButtons, ScaledBarShrinksToTheRoomItHas) {
    struct Case {
        QSize client;
        int scale, width, height;
    };
    for (const Case& c :
         {Case{{1920, 1080}, 200, 140, 50}, Case{{1920, 1080}, 100, 70, 25}, Case{{800, 600}, 200, 82, 29},
          Case{{600, 400}, 400, 70, 25}, Case{{590, 400}, 200, 64, 28}, Case{{1920, 1080}, 50, 35, 12}}) {
        SCOPED_TRACE(testing::Message() << c.client.width() << " at " << c.scale << "%");
        const ButtonBar bar = LayoutButtons(c.client, c.scale);
        EXPECT_EQ(bar.width, c.width);
        EXPECT_EQ(bar.height, c.height);
        EXPECT_TRUE(bar.fits);
    }
}

// The labels' room: the digits inside the side margins and above the button bar, by as much again as they
// start below the top when centred; the time-only window has the screen and the time-only size as a cap.
TEST(ApplyWindowMode, LabelsHaveTheRoomOfTheirMode) {
    WindowModeSettings full = Mode(kFullScreen);
    const WindowModeResult centred = ApplyWindowMode(full, Input());
    EXPECT_EQ(centred.fits[kTime], (FitLimit{QSize(1824, 939 - 48 - 141), 0}));
    full.storedTop[kTime] = 190;
    full.storedLeft[kNote] = 1200;
    const WindowModeResult placed = ApplyWindowMode(full, Input());
    EXPECT_EQ(placed.fits[kTime].box, QSize(1824, 939 - 48 - 190));
    EXPECT_EQ(placed.fits[kTitle1].box, QSize(1824, 1080));
    EXPECT_EQ(placed.fits[kNote].box, QSize(1920 - 1200 - 48, 1080));

    WindowModeSettings custom = Mode(kCustomSize);
    custom.width = 800;
    custom.height = 600;
    EXPECT_EQ(ApplyWindowMode(custom, Input()).fits[kTime].box.width(), 760);

    WindowModeSettings timeOnly = Mode(kTimeOnly);
    timeOnly.timeOnlyFontSize = 150;
    EXPECT_EQ(ApplyWindowMode(timeOnly, Input()).fits[kTime], (FitLimit{QSize(1824, 1080), 150}));
}

TEST(ButtonItem, TogglesAndStoresExceptInTimeOnly) {
    EXPECT_FALSE(N_buttonClick(kTimeOnly, true).has_value());
    const auto off = N_buttonClick(kFullScreen, true);
    ASSERT_TRUE(off.has_value());
    EXPECT_FALSE(off->ticked);
    EXPECT_EQ(off->write, (SettingWrite{"SYSTEM", "ShowButtons", 0}));
    EXPECT_TRUE(N_buttonClick(kCustomSize, false)->ticked);
}

TEST(ApplyWindowMode, FullScreenDefaultsPlaceEveryElement) {
    const WindowModeResult r = ApplyWindowMode(Mode(kFullScreen), Input());
    EXPECT_EQ(r.geometry, kFullHd);
    EXPECT_EQ(r.positions[kTime], QPoint(560, 440));
    EXPECT_EQ(r.positions[kTitle1], QPoint(760, 50));
    EXPECT_EQ(r.positions[kTitle2], QPoint(810, 210));  // title1 top + height + 100
    EXPECT_EQ(r.positions[kNote], QPoint(20, 410));     // Title2 top + height + 150
    EXPECT_EQ(r.positions[kGroup], QPoint(20, 300));
    EXPECT_EQ(r.positions[kGif], QPoint(0, 1020));       // screen height - GIF height
    EXPECT_EQ(r.positions[kMarquee], QPoint(100, 740));  // time top + height + 100
    ASSERT_TRUE(r.buttons.has_value());
    EXPECT_EQ(r.buttons->topLeft[0], QPoint(192, 939));
    EXPECT_FALSE(r.buttonsVisible.has_value());
    EXPECT_EQ(r.visible[kGroup], false);
    EXPECT_TRUE(r.loadGif);
    EXPECT_EQ(r.adjustItemTicked, false);
    EXPECT_TRUE(r.smartItemVisible && r.buttonItemVisible && r.adjustItemVisible);
    EXPECT_EQ(r.timeLabelHint, QString::fromUtf8("双击暂停/继续"));
}

TEST(ApplyWindowMode, StoredTitleLeftIsClampedToHalfTheWindow) {
    WindowModeSettings s = Mode(kFullScreen);
    s.centre.title1 = false;
    s.storedLeft[kTitle1] = 5000;
    const WindowModeResult r = ApplyWindowMode(s, Input(QRect(0, 0, 1280, 1024)));
    EXPECT_EQ(r.positions[kTitle1]->x(), 640);
    // Centred titles ignore the stored left altogether.
    s.centre.title1 = true;
    EXPECT_EQ(ApplyWindowMode(s, Input(QRect(0, 0, 1280, 1024))).positions[kTitle1]->x(), 440);
}

TEST(ApplyWindowMode, ClampsApplyTheLowerBoundFirstThenTheUpper) {
    struct Case {
        const char* what;
        int tag;
        bool top;
        int stored;
        int expected;
    };
    // Custom window 250 x 300 on 1920 x 1080.
    const Case cases[] = {
        {"title1 top below 10", kTitle1, true, 5, 10},
        {"title1 top below window", kTitle1, true, 900, 300},
        {"title1 left below 5", kTitle1, false, 1, 5},
        {"title2 top below 0", kTitle2, true, -4, 0},
        {"marquee left: bounds 10 .. -50 cross, upper wins", kMarquee, false, 0, -50},
        {"marquee top: bounds 0 .. 150", kMarquee, true, 500, 150},
        {"gif left", kGif, false, 900, 250},
        {"note top not clamped", kNote, true, -40, -40},
        {"group left not clamped", kGroup, false, 9000, 9000},
        {"time top not clamped", kTime, true, -100, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowModeSettings s = Mode(kCustomSize);
        s.width = 250;
        s.height = 300;
        s.centre = {false, false, false};
        (c.top ? s.storedTop : s.storedLeft)[c.tag] = c.stored;
        const QPoint p = *ApplyWindowMode(s, Input()).positions[c.tag];
        EXPECT_EQ(c.top ? p.y() : p.x(), c.expected);
    }
    // The GIF's default comes from the monitor's height and is then held inside the window.
    WindowModeSettings s = Mode(kCustomSize);
    s.width = 250;
    s.height = 300;
    EXPECT_EQ(ApplyWindowMode(s, Input()).positions[kGif]->y(), 300);
}

TEST(ApplyWindowMode, CustomSizeGeometryDefaultsAndPositionClamps) {
    WindowModeResult r = ApplyWindowMode(Mode(kCustomSize), Input());
    EXPECT_EQ(r.geometry, QRect(5, 5, 960, 540));
    WindowModeSettings s = Mode(kCustomSize);
    s.width = 800;
    s.height = 600;
    s.leftUser = -20;
    s.topUser = 30;
    r = ApplyWindowMode(s, Input());
    EXPECT_EQ(r.geometry, QRect(0, 30, 800, 600));
}

// Hand-edited values never leave the custom window off-screen, unmapped or too small to find.
TEST(ApplyWindowMode, CustomSizeWindowAlwaysEndsReachable) {
    const QRect second(1920, 0, 1920, 1080);
    struct Case {
        const char* what;
        std::optional<int> width, height, left, top;
        QList<QRect> screens;
        QRect expected;
    };
    const Case cases[] = {
        {"negative width takes the default", -100, {}, {}, {}, {}, QRect(5, 5, 960, 540)},
        {"zero height takes the default", {}, 0, {}, {}, {}, QRect(5, 5, 960, 540)},
        {"too high: the monitor's height", {}, 100000, {}, {}, {}, QRect(5, 5, 960, 1080)},
        {"tiny: the usable minimum", 10, 10, {}, {}, {}, QRect(5, 5, 160, 90)},
        {"top far below: back on the monitor", {}, {}, {}, 99999, {}, QRect(5, 540, 960, 540)},
        {"left at the edge of the only monitor", {}, {}, 1920, {}, {}, QRect(960, 5, 960, 540)},
        {"left at the edge, a monitor beside", {}, {}, 1920, {}, {kFullHd, second}, QRect(1920, 5, 960, 540)},
        {"partly off, centre on: kept", {}, {}, 1000, {}, {}, QRect(1000, 5, 960, 540)},
        {"everything broken at once", 5000, 20, -20, 5000, {}, QRect(0, 990, 1920, 90)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowModeSettings s = Mode(kCustomSize);
        s.width = c.width;
        s.height = c.height;
        s.leftUser = c.left;
        s.topUser = c.top;
        WindowModeInput in = Input();
        in.screens = c.screens;
        EXPECT_EQ(ApplyWindowMode(s, in).geometry, c.expected);
    }
}

TEST(ApplyWindowMode, TimeOnlyWindowIsTheDigitsCentredAndKeptOnScreen) {
    WindowModeInput in = Input();
    in.sizes[kTime] = QSize(300, 120);
    in.timeFontColour = QColor(255, 0, 0);
    WindowModeSettings s = Mode(kTimeOnly);
    WindowModeResult r = ApplyWindowMode(s, in);
    EXPECT_EQ(r.geometry, QRect(810, 480, 300, 120));
    EXPECT_EQ(r.positions[kTime], QPoint(0, 0));
    for (int tag : {kTitle1, kTitle2, kNote, kGroup, kGif, kMarquee})
        EXPECT_EQ(r.visible[tag], false) << tag;
    EXPECT_EQ(r.buttonsVisible, false);
    EXPECT_EQ(r.buttonItemTicked, false);
    EXPECT_FALSE(r.smartItemVisible || r.buttonItemVisible || r.adjustItemVisible);
    EXPECT_FALSE(r.buttons.has_value());
    EXPECT_FALSE(r.loadGif);
    EXPECT_TRUE(r.backgroundVisible);
    EXPECT_FALSE(r.colourKey);
    EXPECT_EQ(r.timeLabelHint, QString::fromUtf8("双击开始/停止"));

    s.left = 5000;
    s.top = -3;
    s.transparentWhenOnlyTime = true;
    r = ApplyWindowMode(s, in);
    EXPECT_EQ(r.geometry.topLeft(), QPoint(1620, 0));
    EXPECT_FALSE(r.backgroundVisible);
    EXPECT_TRUE(r.colourKey);
    EXPECT_EQ(r.windowColour, QColor(0, 255, 255));
}

TEST(ApplyWindowMode, OpacityAndStayOnTopOnlyOutsideFullScreen) {
    struct Case {
        int mode;
        bool canotBemini;
        bool onTop, alphaBlend;
    };
    for (const Case& c : {Case{kFullScreen, true, false, false}, Case{kTimeOnly, true, true, true},
                          Case{kCustomSize, true, true, true}, Case{kCustomSize, false, false, true}}) {
        SCOPED_TRACE(c.mode);
        WindowModeSettings s = Mode(c.mode);
        s.canotBemini = c.canotBemini;
        s.transparent = 200;
        const WindowModeResult r = ApplyWindowMode(s, Input());
        EXPECT_EQ(r.stayOnTop, c.onTop);
        EXPECT_EQ(r.hideTaskbarButton, c.onTop);
        EXPECT_EQ(r.miniItemVisible, !c.onTop);
        EXPECT_EQ(r.alphaBlend, c.alphaBlend);
        EXPECT_EQ(r.alpha, 200);
    }
    WindowModeSettings s = Mode(kCustomSize);
    s.transparent = 0;  // would leave an invisible window nobody can reach to fix it
    EXPECT_EQ(ApplyWindowMode(s, Input()).alpha, 60);
    s.transparent = 300;
    EXPECT_EQ(ApplyWindowMode(s, Input()).alpha, 255);
}

TEST(ApplyWindowMode, BoundsStartAtThePrimaryMonitorsOrigin) {
    const QRect primary(1920, 0, 1280, 1024);
    EXPECT_EQ(ApplyWindowMode(Mode(kFullScreen), Input(primary)).geometry, primary);
    WindowModeSettings s = Mode(kCustomSize);
    s.leftUser = -5;
    EXPECT_EQ(ApplyWindowMode(s, Input(primary)).geometry.topLeft(), QPoint(1920, 5));
    EXPECT_EQ(ApplyWindowMode(Mode(99), Input()).showMode, kFullScreen);
}

TEST(SecondMonitor, OnlyFullScreenWithExactlyTwoMonitors) {
    EXPECT_TRUE(SecondMonitorSwitch(true, kFullScreen, 2));
    EXPECT_FALSE(SecondMonitorSwitch(true, kFullScreen, 3));
    EXPECT_FALSE(SecondMonitorSwitch(true, kCustomSize, 2));
    EXPECT_FALSE(SecondMonitorSwitch(false, kFullScreen, 2));
    const QRect a(0, 0, 1920, 1080), b(1920, 0, 1280, 1024);
    EXPECT_EQ(PlaceOnSecondMonitor(true, {a, b}), b);
    EXPECT_FALSE(PlaceOnSecondMonitor(false, {a, b}).has_value());
    EXPECT_FALSE(PlaceOnSecondMonitor(true, {a}).has_value());  // gone since the load
}

TEST(BringOntoScreens, AWindowOnARemovedMonitorComesBack) {
    const QRect a(0, 0, 1920, 1080), b(1920, 0, 1280, 1024);
    struct Case {
        const char* what;
        QRect window;
        QList<QRect> screens;
        bool fills;
        QRect expected;
    };
    const Case cases[] = {
        {"still on a monitor", QRect(2000, 100, 400, 300), {a, b}, false, QRect(2000, 100, 400, 300)},
        {"monitor gone: inside the primary", QRect(2000, 100, 400, 300), {a}, false, QRect(1520, 100, 400, 300)},
        {"across the edge, centre on the gone one", QRect(1800, 900, 400, 300), {a}, false, QRect(1520, 780, 400, 300)},
        {"full screen on the gone monitor", b, {a}, true, a},
        {"full screen keeps its monitor", b, {a, b}, true, b},
        {"larger than the monitor: top-left stays on it",
         QRect(2500, 0, 3000, 200),
         {a},
         false,
         QRect(0, 0, 3000, 200)},
        {"no monitors reported", QRect(1, 2, 3, 4), {}, false, QRect(1, 2, 3, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BringOntoScreens(c.window, c.screens, c.fills), c.expected);
    }
}

}  // namespace
}  // namespace layout
