// The built program in a Wayland session: with the desktop's portal it takes its hotkeys from there (the
// desktop's key presses drive the count), without it it keeps the X11 grabs under XWayland. The windows open
// on the tests' X server; the session bus is a private one with the stand-in portal on it.
#include <gtest/gtest.h>

#include <QDate>
#include <QTest>

#include "desktop/fake_portal.h"
#include "desktop/hotkey_backend.h"
#include "support/x11_program.h"

namespace {

constexpr int kWaitMs = 15000;

// The test process's own session bus is chosen at its first use; the program gets the same one.
PrivateBus& SessionBus() {
    static PrivateBus bus;
    static const bool pointed = [] {
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
        return true;
    }();
    (void)pointed;
    return bus;
}

class X11PortalProgram : public testing::Test {
  protected:
    void SetUp() override {
        if (!x11::OnX11())
            GTEST_SKIP() << "needs an X server";
        ASSERT_TRUE(SessionBus().running());
        qputenv("XDG_SESSION_TYPE", "wayland");
    }
    void TearDown() override {
        qunsetenv("XDG_SESSION_TYPE");
        qunsetenv("WAYLAND_DISPLAY");
    }
};

TEST_F(X11PortalProgram, TheDesktopsShortcutsStartAndStopTheCount) {
    FakePortal fake(SessionBus().connect(QStringLiteral("desktop")));
    x11::Program program(QStringLiteral(TICKORA_BIN), "[SYSTEM]\nHotkey=1\nLog=1\n[Hotkey]\nstart=Ctrl+F5\n");
    const QString window = program.Window();
    ASSERT_FALSE(window.isEmpty()) << "no window";
    ASSERT_TRUE(QTest::qWaitFor([&fake] { return fake.calls.contains(QStringLiteral("ListShortcuts")); }, kWaitMs))
        << fake.calls.join(u' ').toStdString();
    EXPECT_EQ(fake.calls.first(), QStringLiteral("Register app.tickora.Tickora"));
    ASSERT_EQ(fake.bindLists.size(), 1);
    EXPECT_EQ(fake.bindLists[0].value(0).first, QStringLiteral("start"));
    EXPECT_EQ(fake.bindLists[0].value(0).second.value(QStringLiteral("preferred_trigger")), QStringLiteral("CTRL+F5"));

    // The key is the desktop's alone: pressed in the program's own window it starts nothing.
    x11::Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    x11::Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F5")});
    QTest::qWait(500);
    fake.activate(QStringLiteral("start"));
    QTest::qWait(1200);
    fake.activate(QStringLiteral("stop"));
    QTest::qWait(500);
    program.QuitFromMenu(window, 2);
    ASSERT_TRUE(program.Ended(5000)) << "still running after 退出";

    const QString log = QString::fromUtf8(
        program.home().read(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log")));
    EXPECT_EQ(log.count(QStringLiteral("开始计时")), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("停止计时."))) << log.toStdString();
    // Leaving lets the desktop's session go.
    EXPECT_TRUE(QTest::qWaitFor([&fake] { return fake.session().isEmpty(); }, kWaitMs));
}

// Without the portal (Debian 12's GNOME, wlroots) the grabs are X11's, which see keys only while an X11 window
// has the focus: the backend says so.
TEST_F(X11PortalProgram, WithoutThePortalTheX11GrabsAreKeptAndTheirReachTold) {
    qputenv("WAYLAND_DISPLAY", "wayland-test");
    const std::unique_ptr<HotkeyBackend> backend = CreateHotkeyBackend();
    EXPECT_EQ(backend->reach(), HotkeyReach::X11WindowsOnly);
    const int id = backend->addAtom(QStringLiteral("tickora_probe"));
    EXPECT_TRUE(backend->registerHotkey(id, Qt::Key_F7, Qt::ControlModifier | Qt::AltModifier));
    backend->unregisterHotkey(id);
}

}  // namespace
