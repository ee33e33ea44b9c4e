// Real key grabs on an X server (Xvfb), keys typed from outside with xdotool.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "desktop/global_hotkeys.h"
#include "desktop/recording_fakes.h"
#include "desktop/x11/x11_hotkey_backend.h"
#include "settings/settings_file.h"
#include "support/temp_home.h"

namespace {

constexpr int kWaitMs = 5000;

void Xdotool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    ASSERT_TRUE(p.waitForFinished(kWaitMs));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

class X11Hotkeys : public testing::Test {
  protected:
    void SetUp() override {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection())
            GTEST_SKIP() << "needs the xcb platform";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "needs xdotool";
        backend = CreateHotkeyBackend();
        backend->setPressedHandler([this](int id) { pressed << id; });
    }

    // Types keys from outside and waits until the server's events are through Qt's event loop.
    void type(const QString& keys) {
        Xdotool({QStringLiteral("key"), keys});
        QTest::qWait(0);
    }
    bool waitForPresses(qsizetype n) {
        return QTest::qWaitFor([&] { return pressed.size() >= n; }, kWaitMs);
    }
    // Toggles a lock key and waits for the server to report the new state.
    void toggleLock(const QString& key) { Xdotool({QStringLiteral("key"), key}); }

    std::unique_ptr<HotkeyBackend> backend;
    QList<int> pressed;
};

TEST_F(X11Hotkeys, KeyPressedOutsideReachesTheHandlerWithAnyLockLit) {
    const int id = backend->addAtom(QStringLiteral("Tickora_start"));
    ASSERT_TRUE(backend->registerHotkey(id, Qt::Key_F5, {}));

    type(QStringLiteral("F5"));
    ASSERT_TRUE(waitForPresses(1));

    for (const QString& lock : {QStringLiteral("Num_Lock"), QStringLiteral("Caps_Lock")}) {
        const qsizetype before = pressed.size();
        toggleLock(lock);
        type(QStringLiteral("F5"));
        const bool arrived = waitForPresses(before + 1);
        toggleLock(lock);
        EXPECT_TRUE(arrived) << lock.toStdString();
    }
    // A combination other than the registered one is not the hotkey.
    type(QStringLiteral("shift+F5"));
    type(QStringLiteral("F5"));
    ASSERT_TRUE(waitForPresses(4));
    QTest::qWait(100);
    EXPECT_EQ(pressed, QList<int>(4, id));

    backend->unregisterHotkey(id);
    type(QStringLiteral("F5"));
    QTest::qWait(200);
    EXPECT_EQ(pressed.size(), 4) << "released";
}

TEST_F(X11Hotkeys, ModifierCombinationIsGrabbedAsAWhole) {
    const int id = backend->addAtom(QStringLiteral("tickora_focus"));
    ASSERT_TRUE(backend->registerHotkey(id, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier));
    type(QStringLiteral("ctrl+alt+s"));
    ASSERT_TRUE(waitForPresses(1));
    EXPECT_EQ(pressed.first(), id);
}

TEST_F(X11Hotkeys, KeyHeldByAnotherClientIsRefused) {
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(other), 0);
    {
        X11HotkeyBackend holder(other);
        ASSERT_TRUE(holder.registerHotkey(1, Qt::Key_F9, {}));

        const int id = backend->addAtom(QStringLiteral("tickora_stop"));
        EXPECT_FALSE(backend->registerHotkey(id, Qt::Key_F9, {}));
        EXPECT_TRUE(backend->registerHotkey(id, Qt::Key_F10, {})) << "other keys are still free";

        holder.unregisterHotkey(1);
        EXPECT_TRUE(backend->registerHotkey(id, Qt::Key_F9, {})) << "free again once the holder lets go";
    }
    xcb_disconnect(other);
}

TEST_F(X11Hotkeys, SecondInstanceGetsTheFailureBalloonAndTheFirstKeepsWorking) {
    TempHome home;
    home.write(QStringLiteral("js.ini"), "[SYSTEM]\r\nHotkey=1\r\n");
    SettingsFile settings(home.file(QStringLiteral("js.ini")));
    backend.reset();

    RecordingHotkeyHost firstHost;
    GlobalHotkeys first(settings, CreateHotkeyBackend(), firstHost);
    first.Timer_hotkeyTimer();
    EXPECT_TRUE(firstHost.balloons.isEmpty());

    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(other), 0);
    {
        RecordingHotkeyHost secondHost;
        GlobalHotkeys second(settings, std::make_unique<X11HotkeyBackend>(other), secondHost);
        second.Timer_hotkeyTimer();
        ASSERT_EQ(secondHost.balloons.size(), 1);
        EXPECT_EQ(secondHost.balloons[0].text,
                  QStringLiteral("注册热键〖开始〗失败！\n\r注册热键〖暂停〗失败！\n\r注册热键〖停止〗失败！\n\r"
                                 "注册热键〖获取焦点〗失败！\n\r相应的操作将不能通过热键进行。\n\r"
                                 "如果您要使用热键，请重新设置！(设置->系统->热键)"));
    }
    xcb_disconnect(other);

    type(QStringLiteral("F8"));
    type(QStringLiteral("F12"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstHost.actions.size() >= 2; }, kWaitMs));
    EXPECT_EQ(firstHost.actions, (QStringList{QStringLiteral("pause"), QStringLiteral("focus")}));
}

}  // namespace
