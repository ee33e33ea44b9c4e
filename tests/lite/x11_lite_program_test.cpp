// The built tickora-lite under a real X server, driven from outside with xdotool: keys into the focused
// window, the right-click menu, and what the screen shows.
#include <gtest/gtest.h>

#include "support/x11_program.h"

namespace {

using x11::Grab;
using x11::OnX11;
using x11::Xdotool;

// The program under test; "退出" is the menu's last item.
class Program : public x11::Program {
  public:
    explicit Program(const QByteArray& ini) : x11::Program(QStringLiteral(TICKORA_LITE_BIN), ini) {}
    static QRect Geometry(const QString& window) { return x11::Geometry(window); }
    void QuitFromMenu(const QString& window) { x11::Program::QuitFromMenu(window, 1); }
};

// Whether the window's face changes within a second and a half (the separator blinks while counting).
bool FaceChanges(const QRect& frame) {
    const QImage before = Grab(frame);
    QTest::qWait(1500);
    return Grab(frame) != before;
}

class X11LiteProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!OnX11())
            GTEST_SKIP() << "needs an X server";
    }
};

// With the global hotkeys off (the default) F5 and F9 drive the timer while its window has the focus.
TEST_F(X11LiteProgramTest, F5StartsAndF9StopsInTheFocusedWindow) {
    Program program("[SYSTEM]\nShowMode=2\nWidth=640\nHeight=480\nleft_user=0\nTop_user=0\n");
    const QString window = program.Window();
    ASSERT_FALSE(window.isEmpty()) << "no window";
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    QTest::qWait(500);
    const QRect frame = Program::Geometry(window);
    EXPECT_FALSE(FaceChanges(frame)) << "the face changes before the start";

    Xdotool({QStringLiteral("key"), QStringLiteral("F5")});
    QTest::qWait(300);
    EXPECT_TRUE(FaceChanges(frame)) << "F5 did not start the count";

    Xdotool({QStringLiteral("key"), QStringLiteral("F9")});
    QTest::qWait(300);
    EXPECT_FALSE(FaceChanges(frame)) << "F9 did not stop the count";

    // A running count would refuse closing with a message box and keep the process alive.
    program.QuitFromMenu(window);
    EXPECT_TRUE(program.Ended(5000)) << "still running after 退出";
    EXPECT_EQ(program.exitCode(), 0);
}

// A count-down of 0:03 reaches time up and stops by itself: the face stands still and the program closes.
TEST_F(X11LiteProgramTest, TimeUpStopsTheCount) {
    Program program(
        "[SYSTEM]\nShowMode=2\nWidth=640\nHeight=480\nleft_user=0\nTop_user=0\n"
        "[TIME]\nTime_M_ST1=0\nTime_S_ST1=3\n");
    const QString window = program.Window();
    ASSERT_FALSE(window.isEmpty()) << "no window";
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    QTest::qWait(500);
    const QRect frame = Program::Geometry(window);
    Xdotool({QStringLiteral("key"), QStringLiteral("F5")});
    QTest::qWait(4500);
    EXPECT_FALSE(FaceChanges(frame)) << "still counting after time up";
    program.QuitFromMenu(window);
    EXPECT_TRUE(program.Ended(5000)) << "still running after 退出";
    EXPECT_EQ(program.exitCode(), 0);
}

// Ctrl+S opens "设置"; Enter presses OK, which writes the settings, and the program runs on.
TEST_F(X11LiteProgramTest, CtrlSOpensTheSettingsAndEnterSavesThem) {
    Program program("[SYSTEM]\nShowMode=2\nWidth=640\nHeight=480\nleft_user=0\nTop_user=0\n");
    const QString window = program.Window();
    ASSERT_FALSE(window.isEmpty()) << "no window";
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    QTest::qWait(500);
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+s")});
    QString dialog;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            dialog = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                              QStringLiteral("^设置$")});
            return !dialog.isEmpty();
        },
        5000))
        << "no settings dialog";
    QTest::qWait(500);
    Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return program.home().read(QStringLiteral("js.ini")).contains("Time_s_ST1=0"); }, 5000))
        << program.home().read(QStringLiteral("js.ini")).toStdString();
    EXPECT_TRUE(program.Running());
    program.QuitFromMenu(window);
    EXPECT_TRUE(program.Ended(5000)) << "still running after 退出";
}

}  // namespace
