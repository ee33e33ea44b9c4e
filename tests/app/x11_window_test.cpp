// The main window on a real X server (Xvfb with two RandR monitors), driven from outside with xdotool.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "app/main.h"
#include "dialog/unt_Config.h"
#include "display/aa_label.h"
#include "display/balloon_hint.h"
#include "engine/clock.h"
#include "settings/settings_file.h"
#include "support/manual_clock.h"
#include "support/temp_home.h"
#include "support/x11_program.h"

namespace {

bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void Xdotool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(10000);
}

// Where a window stands on the X server, asked from outside the program.
QRect XGeometry(const QWidget* w) {
    QProcess p;
    p.start(QStringLiteral("xdotool"),
            {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(w->winId())});
    p.waitForFinished(10000);
    QRect r;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> kv = line.split('=');
        if (kv.size() != 2)
            continue;
        const int v = kv[1].toInt();
        if (kv[0] == "X")
            r.moveLeft(v);
        if (kv[0] == "Y")
            r.moveTop(v);
        if (kv[0] == "WIDTH")
            r.setWidth(v);
        if (kv[0] == "HEIGHT")
            r.setHeight(v);
    }
    return r;
}

class X11WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!OnX11())
            GTEST_SKIP() << "needs an X server";
    }
    void Start(const QByteArray& ini) {
        home.write(QStringLiteral("js.ini"), ini);
        window = std::make_unique<Tfrmmain>(clock);
        window->setMessageHook([](QMessageBox::Icon, const QString&, const QString&) { return QMessageBox::Ok; });
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        if (window) {
            window->engine().tick().stop();
            window->close();
        }
    }

    TempHome home;
    SystemClock clock;
    std::unique_ptr<Tfrmmain> window;
};

TEST_F(X11WindowTest, GlobalHotkeysDriveTheCountFromOutside) {
    Start("[SYSTEM]\nHotkey=1\njsMode=0\n");
    window->hotkeys().Timer_hotkeyTimer();
    // Another window has the focus: the keys go to the desktop, not to us.
    QWidget other;
    other.setGeometry(100, 100, 200, 200);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));

    Xdotool({QStringLiteral("key"), QStringLiteral("F5")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->engine().state() == TimerEngine::State::Running; }, 5000));
    Xdotool({QStringLiteral("key"), QStringLiteral("F8")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->engine().state() == TimerEngine::State::Paused; }, 5000));
    // NumLock must not break a hotkey.
    Xdotool({QStringLiteral("key"), QStringLiteral("Num_Lock")});
    Xdotool({QStringLiteral("key"), QStringLiteral("F8")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->engine().state() == TimerEngine::State::Running; }, 5000));
    Xdotool({QStringLiteral("key"), QStringLiteral("Num_Lock")});
    Xdotool({QStringLiteral("key"), QStringLiteral("F9")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->engine().state() == TimerEngine::State::Stopped; }, 5000));
}

// Ticking "启用热键" in the settings dialog grabs the hotkeys as soon as it closes, without a restart.
TEST_F(X11WindowTest, HotkeysSwitchedOnInTheSettingsDialogWorkAtOnce) {
    Start("[SYSTEM]\njsMode=0\n");
    bool opened = false;
    QTimer find;
    find.setSingleShot(true);
    QObject::connect(&find, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<Tfrm_Config*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        opened = true;
        dialog->findChild<QCheckBox*>(QStringLiteral("cb_hotkey"))->click();
        dialog->btnokClick();
    });
    find.start(0);
    window->action(layout::MenuId::N_set)->trigger();
    ASSERT_TRUE(opened);

    QWidget other;
    other.setGeometry(100, 100, 200, 200);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    Xdotool({QStringLiteral("key"), QStringLiteral("F5")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->engine().state() == TimerEngine::State::Running; }, 5000));
}

TEST_F(X11WindowTest, SecondInstanceIsToldItsHotkeysAreTaken) {
    TempHome first;
    first.write(QStringLiteral("js.ini"), "[SYSTEM]\nHotkey=1\n");
    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TICKORA_HOME"), first.path());
    other.setProcessEnvironment(env);
    other.start(QStringLiteral(TICKORA_BIN), {});
    ASSERT_TRUE(other.waitForStarted(10000));
    QTest::qWait(3000);  // its hotkeys are grabbed 1.5 s after start-up

    Start("[SYSTEM]\nHotkey=1\n");
    window->hotkeys().Timer_hotkeyTimer();
    other.kill();
    other.waitForFinished(5000);

    BalloonHint* b = window->balloon();
    ASSERT_TRUE(b->isVisible());
    EXPECT_EQ(b->header(), QStringLiteral("提示"));
    for (const char* what : {"〖开始〗", "〖暂停〗", "〖停止〗", "〖获取焦点〗"})
        EXPECT_TRUE(b->text().contains(QString::fromUtf8(what))) << what;
    EXPECT_FALSE(b->text().contains(u'\r'));
}

TEST_F(X11WindowTest, TimeOnlyWindowLetsClicksBesideTheDigitsThrough) {
    QWidget below;
    below.setGeometry(QGuiApplication::primaryScreen()->geometry());
    int belowClicks = 0;
    struct ClickCounter : QObject {
        int* n;
        explicit ClickCounter(int* count) : n(count) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonPress)
                ++*n;
            return false;
        }
    } counter(&belowClicks);
    below.installEventFilter(&counter);
    below.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&below));

    Start("[SYSTEM]\nShowMode=1\nTransparentWhenOnlyTime=1\n[TimeLabel]\nFontSize=120\n");
    window->raise();
    QTest::qWait(300);
    AALabel* digits = window->label(5);
    const QImage img = digits->renderedImage();
    ASSERT_FALSE(window->mask().isEmpty());

    // A pixel inside the window's box where no digit ink is, and one in the middle of a stroke.
    QPoint empty(-1, -1), ink(-1, -1);
    for (int y = 0; y < img.height() && (empty.x() < 0 || ink.x() < 0); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int a = qAlpha(img.pixel(x, y));
            if (a == 0 && empty.x() < 0 && x > 2 && y > 2)
                empty = {x, y};
            if (a == 255 && ink.x() < 0)
                ink = {x, y};
        }
    ASSERT_GE(empty.x(), 0);
    ASSERT_GE(ink.x(), 0);
    const QRect g = XGeometry(window.get());
    int pressesOnDigits = 0;
    QObject::connect(digits, &AALabel::mousePressed, [&](QPoint, Qt::MouseButton) { ++pressesOnDigits; });

    const QPoint outside = g.topLeft() + digits->pos() + empty;
    Xdotool({QStringLiteral("mousemove"), QString::number(outside.x()), QString::number(outside.y()),
             QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return belowClicks == 1; }, 3000));
    EXPECT_EQ(pressesOnDigits, 0);

    const QPoint inside = g.topLeft() + digits->pos() + ink;
    Xdotool({QStringLiteral("mousemove"), QString::number(inside.x()), QString::number(inside.y()),
             QStringLiteral("mousedown"), QStringLiteral("1")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return pressesOnDigits == 1; }, 3000));
    Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    QTest::qWait(600);
    EXPECT_EQ(belowClicks, 1);
}

// Drags the time-only window by its digits and checks where it ends and what is stored.
void DragTimeOnlyWindow(Tfrmmain& window, const TempHome& home) {
    AALabel* digits = window.label(5);
    const QImage img = digits->renderedImage();
    QPoint ink(-1, -1);
    for (int y = img.height() / 2; y < img.height() && ink.x() < 0; ++y)
        for (int x = 0; x < img.width() && ink.x() < 0; ++x)
            if (qAlpha(img.pixel(x, y)) == 255)
                ink = {x, y};
    ASSERT_GE(ink.x(), 0);
    const QRect before = XGeometry(&window);
    const QPoint grab = before.topLeft() + ink;
    Xdotool({QStringLiteral("mousemove"), QString::number(grab.x()), QString::number(grab.y()),
             QStringLiteral("mousedown"), QStringLiteral("1")});
    QTest::qWait(200);
    for (int step = 1; step <= 10; ++step) {
        Xdotool({QStringLiteral("mousemove"), QString::number(grab.x() - step * 30),
                 QString::number(grab.y() + step * 20)});
        QTest::qWait(30);
    }
    Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    const QPoint expected = before.topLeft() + QPoint(-300, 200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return (XGeometry(&window).topLeft() - expected).manhattanLength() <= 4; }, 5000))
        << "window at " << XGeometry(&window).x() << "," << XGeometry(&window).y();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            SettingsFile ini(home.file(QStringLiteral("js.ini")));
            return qAbs(ini.ReadInteger(QStringLiteral("SYSTEM"), QStringLiteral("Top"), -1) - expected.y()) <= 4 &&
                   qAbs(ini.ReadInteger(QStringLiteral("SYSTEM"), QStringLiteral("Left"), -1) - expected.x()) <= 4;
        },
        5000));
}

TEST_F(X11WindowTest, TimeOnlyWindowDragsWithoutAWindowManager) {
    Start("[SYSTEM]\nShowMode=1\n[TimeLabel]\nFontSize=80\n");
    DragTimeOnlyWindow(*window, home);
}

TEST_F(X11WindowTest, TimeOnlyWindowDragsUnderAWindowManager) {
    const x11::Openbox wm;
    if (!wm.started())
        GTEST_SKIP() << "openbox not available";
    Start("[SYSTEM]\nShowMode=1\n[TimeLabel]\nFontSize=80\n");
    QTest::qWait(500);
    DragTimeOnlyWindow(*window, home);

    // The drag is over: a later move that is not the user's (a monitor change, the program's own) stores
    // nothing.
    QTest::qWait(1000);
    SettingsFile ini(home.file(QStringLiteral("js.ini")));
    ini.WriteInteger(QStringLiteral("SYSTEM"), QStringLiteral("Top"), 7);
    const QPoint moved = window->pos() + QPoint(40, 30);
    window->move(moved);
    EXPECT_TRUE(QTest::qWaitFor([&] { return XGeometry(window.get()).topLeft() == moved; }, 3000));
    QTest::qWait(1000);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("SYSTEM"), QStringLiteral("Top"), -1), 7);

    window->close();
    window.reset();
}

// What the window manager and the taskbar read: the running time while minimised, the program's name
// otherwise, nothing appended.
TEST_F(X11WindowTest, TitleOnTheXServerFollowsMinimising) {
    const auto netWmName = [](const QWidget* w) {
        QProcess p;
        p.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(w->winId()), QStringLiteral("_NET_WM_NAME")});
        p.waitForFinished(10000);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const qsizetype open = out.indexOf(u'"');
        return open < 0 ? out : out.mid(open + 1, out.lastIndexOf(u'"') - open - 1);
    };
    ManualClock manual;
    home.write(QStringLiteral("js.ini"), "[SYSTEM]\nShowMode=2\nWidth=640\nHeight=480\n");
    Tfrmmain w(manual);
    w.setMessageHook([](QMessageBox::Icon, const QString&, const QString&) { return QMessageBox::Ok; });
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const auto second = [&] {
        for (int i = 0; i < 2; ++i) {
            manual.advance(500);
            w.Timer1Timer();
        }
    };
    const auto titleBecomes = [&](const QString& expected) {
        return QTest::qWaitFor([&] { return netWmName(&w) == expected; }, 3000);
    };
    EXPECT_TRUE(titleBecomes(QStringLiteral("Tickora"))) << netWmName(&w).toStdString();
    w.Action_startExecute();
    w.showMinimized();
    second();
    EXPECT_TRUE(titleBecomes(QStringLiteral("04:59"))) << netWmName(&w).toStdString();
    second();
    EXPECT_TRUE(titleBecomes(QStringLiteral("04:58"))) << netWmName(&w).toStdString();
    w.showNormal();
    second();
    EXPECT_TRUE(titleBecomes(QStringLiteral("Tickora"))) << netWmName(&w).toStdString();
    w.Action_stopExecute();
    EXPECT_TRUE(titleBecomes(QStringLiteral("Tickora"))) << netWmName(&w).toStdString();
    w.close();
}

TEST_F(X11WindowTest, FullScreenOnTheSecondMonitorAndBackWhenItGoes) {
    if (QGuiApplication::screens().size() != 2)
        GTEST_SKIP() << "needs two monitors";
    const QRect second = QGuiApplication::screens().at(1)->geometry();
    Start("[SYSTEM]\nShowMode=0\n2Desktop=1\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return XGeometry(window.get()) == second; }, 3000));

    QProcess::execute(QStringLiteral("xrandr"), {QStringLiteral("--delmonitor"), QStringLiteral("TICKORA-2")});
    const bool gone = QTest::qWaitFor([] { return QGuiApplication::screens().size() == 1; }, 5000);
    if (gone) {
        const QRect first = QGuiApplication::primaryScreen()->geometry();
        EXPECT_TRUE(QTest::qWaitFor([&] { return first.intersects(XGeometry(window.get())); }, 3000));
    }
    QProcess::execute(QStringLiteral("xrandr"), {QStringLiteral("--setmonitor"), QStringLiteral("TICKORA-2"),
                                                 QStringLiteral("1920/508x1080/286+1920+0"), QStringLiteral("none")});
    EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::screens().size() == 2; }, 5000));
    EXPECT_TRUE(gone) << "the X server did not report the monitor gone";
}

}  // namespace
