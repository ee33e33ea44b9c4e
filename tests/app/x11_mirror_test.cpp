// The speaker's mirror of the built program on Xvfb with two RandR monitors (scripts/headless-env): it stands on
// monitor 2 showing what the timer shows, leaves with its monitor and comes back with it, and its right click
// is the timer's own menu.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

#include "support/x11_program.h"

namespace {

using x11::Xdotool;

const QString kMirrorTitle = QStringLiteral("演讲者镜像");

// Both monitors at one moment.
QImage WholeScreen() {
    QProcess p;
    p.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    p.waitForFinished(20000);
    return QImage::fromData(p.readAllStandardOutput(), "PNG");
}

// The dark pixels (the digits on the light default background) of `area`, at `size`.
QImage DarkMask(const QImage& screen, const QRect& area, const QSize& size) {
    const QImage part = screen.copy(area).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage mask(size, QImage::Format_Grayscale8);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            mask.setPixel(x, y, qGray(part.pixel(x, y)) < 90 ? 255 : 0);
    return mask;
}

// How much two masks' dark pixels coincide: 1 for the same shapes, lower the more they differ.
double Overlap(const QImage& a, const QImage& b) {
    long both = 0, either = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool da = qGray(a.pixel(x, y)) > 0, db = qGray(b.pixel(x, y)) > 0;
            both += da && db;
            either += da || db;
        }
    return either == 0 ? 0.0 : double(both) / either;
}

// Puts monitor 2 back whatever a test did to it.
class MonitorTwo {
  public:
    ~MonitorTwo() {
        if (removed_)
            Add();
    }
    bool Remove() {
        removed_ = true;
        QProcess::execute(QStringLiteral("xrandr"), {QStringLiteral("--delmonitor"), QStringLiteral("TICKORA-2")});
        return QTest::qWaitFor([] { return QGuiApplication::screens().size() == 1; }, 5000);
    }
    bool Add() {
        removed_ = false;
        QProcess::execute(QStringLiteral("xrandr"),
                          {QStringLiteral("--setmonitor"), QStringLiteral("TICKORA-2"),
                           QStringLiteral("1920/508x1080/286+1920+0"), QStringLiteral("none")});
        return QTest::qWaitFor([] { return QGuiApplication::screens().size() == 2; }, 5000);
    }

  private:
    bool removed_ = false;
};

class X11MirrorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!x11::OnX11())
            GTEST_SKIP() << "needs an X server";
        if (QGuiApplication::screens().size() != 2)
            GTEST_SKIP() << "needs two monitors (scripts/headless-env)";
        second = QGuiApplication::screens().at(1)->geometry();
    }
    QRect second;
};

// Both time only: the mirror's window is its digits, centred on monitor 2, and shows the digits the timer's
// window shows (the same shapes once scaled), also while counting. It goes with its monitor and comes back.
TEST_F(X11MirrorTest, StandsOnMonitorTwoWithTheTimersDigitsAndGoesWithIt) {
    x11::Program program(QStringLiteral(TICKORA_BIN),
                         "[SYSTEM]\nShowMode=1\njsMode=1\n[Mirror]\nEnabled=1\nMonitor=2\nShowMode=1\n");
    const QString main = program.WindowNamed(QStringLiteral("Tickora"), 10000);
    const QString mirror = program.WindowNamed(kMirrorTitle, 10000);
    ASSERT_FALSE(main.isEmpty());
    ASSERT_FALSE(mirror.isEmpty());
    QTest::qWait(500);
    const QRect mainRect = x11::Geometry(main);
    const QRect mirrorRect = x11::Geometry(mirror);
    EXPECT_TRUE(second.contains(mirrorRect)) << mirrorRect.x() << "," << mirrorRect.y();
    EXPECT_LE((mirrorRect.center() - second.center()).manhattanLength(), 2);
    EXPECT_GT(mirrorRect.width(), 2 * mainRect.width()) << "the digits as large as the monitor holds";
    EXPECT_NE(Xdotool({QStringLiteral("getwindowfocus")}), mirror) << "the mirror took the focus";

    // Ready: the same digits on both.
    const QSize common = mainRect.size();
    const QImage ready = WholeScreen();
    ASSERT_FALSE(ready.isNull());
    const QImage readyMain = DarkMask(ready, mainRect, common);
    const double readySame = Overlap(readyMain, DarkMask(ready, mirrorRect, common));
    EXPECT_GT(readySame, 0.5);

    // Counting: still the same digits on both, and no longer those of the ready face. A shot may fall between
    // the two windows' repaints: the best of a few counts.
    QProcess::execute(QStringLiteral(TICKORA_BIN), {QStringLiteral("--action"), QStringLiteral("start")});
    QTest::qWait(1500);
    double same = 0, stale = 1;
    for (int i = 0; i < 4 && same < 0.5; ++i) {
        const QImage shot = WholeScreen();
        const QRect nowMirror = x11::Geometry(mirror);  // a wider count widens the window
        const QImage shownMirror = DarkMask(shot, nowMirror, common);
        same = std::max(same, Overlap(DarkMask(shot, x11::Geometry(main), common), shownMirror));
        stale = std::min(stale, Overlap(readyMain, shownMirror));
        QTest::qWait(300);
    }
    EXPECT_GT(same, 0.5);
    EXPECT_GT(same, stale + 0.15) << "the comparison tells digits apart: " << same << " against " << stale;

    MonitorTwo monitor;
    ASSERT_TRUE(monitor.Remove()) << "the X server did not report the monitor gone";
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.WindowNamed(kMirrorTitle, 0).isEmpty(); }, 5000))
        << "the mirror outlived its monitor";
    EXPECT_TRUE(program.Running());
    EXPECT_FALSE(program.WindowNamed(QStringLiteral("Tickora"), 0).isEmpty());
    ASSERT_TRUE(monitor.Add());
    QString back;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            back = program.WindowNamed(kMirrorTitle, 0);
            return !back.isEmpty() && second.contains(x11::Geometry(back));
        },
        5000))
        << "the mirror did not come back with its monitor";
}

// A right click on the mirror opens the timer's menu there: its "退出" ends the program.
TEST_F(X11MirrorTest, ItsRightClickIsTheTimersMenu) {
    x11::Program program(QStringLiteral(TICKORA_BIN), "[Mirror]\nEnabled=1\nMonitor=2\n");
    const QString mirror = program.WindowNamed(kMirrorTitle, 10000);
    ASSERT_FALSE(mirror.isEmpty());
    EXPECT_EQ(x11::Geometry(mirror), second) << "full screen on monitor 2";
    QTest::qWait(500);
    program.QuitFromMenu(mirror, 2);
    EXPECT_TRUE(program.Ended(5000)) << "still running after 退出 from the mirror's menu";
}

}  // namespace
