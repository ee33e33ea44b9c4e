// What the user is told where the desktop hands the program fewer keys than asked: X11 grabs under Wayland,
// no keys at all, or keys the desktop refuses after it first accepted them.
#include <gtest/gtest.h>

#include "desktop/global_hotkeys.h"
#include "desktop/recording_fakes.h"
#include "settings/settings_file.h"
#include "settings/text_helpers.h"
#include "support/temp_home.h"

namespace {

const QString kRemedy = QStringLiteral(
    "要让热键随时起作用，请在桌面的键盘设置中添加自定义快捷键，运行命令 tickora --action "
    "操作名（操作名：start, pause, stop, focus, hide, flash, blackout）。");

class HotkeyReachTest : public testing::Test {
  protected:
    GlobalHotkeys& make(HotkeyReach reach) {
        home.write(QStringLiteral("js.ini"), "[SYSTEM]\r\nHotkey=1\r\n[Hotkey]\r\nhide=F3\r\n");
        auto owned = std::make_unique<RecordingHotkeyBackend>();
        owned->setReach(reach);
        backend = owned.get();
        hotkeys = std::make_unique<GlobalHotkeys>(settings, std::move(owned), host);
        hotkeys->SetLog([this](const QString& line) { logged << line; });
        return *hotkeys;
    }

    TempHome home;
    SettingsFile settings{home.file(QStringLiteral("js.ini"))};
    RecordingHotkeyHost host;
    RecordingHotkeyBackend* backend = nullptr;
    std::unique_ptr<GlobalHotkeys> hotkeys;
    QStringList logged;
};

// Debian 12's GNOME and other desktops without the portal: the keys are grabbed under XWayland and the user
// learns once, in the balloon and the log, that they act only while an X11 window has the focus.
TEST_F(HotkeyReachTest, X11GrabsUnderWaylandAreExplainedOnceWithTheRemedy) {
    GlobalHotkeys& g = make(HotkeyReach::X11WindowsOnly);
    g.RegisterAll();
    EXPECT_EQ(backend->registered.size(), 5) << "the grabs are kept";
    ASSERT_EQ(host.balloons.size(), 1);
    EXPECT_EQ(host.balloons[0].text,
              QStringLiteral("在这个桌面上，热键只在某个 X11 窗口有焦点时才起作用。\n\r") + kRemedy);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged[0], QStringLiteral("在这个桌面上，热键只在某个 X11 窗口有焦点时才起作用。") + kRemedy);

    g.RegisterAll();  // the settings dialog changed a key
    EXPECT_EQ(host.balloons.size(), 1) << "said once";
    EXPECT_EQ(logged.size(), 1);

    // A grab refused later in the run gets the same advice, not "set them again".
    backend->heldKeys.insert(Qt::Key_F8);
    g.RegisterAll();
    ASSERT_EQ(host.balloons.size(), 2);
    EXPECT_EQ(host.balloons[1].text, QStringLiteral("\n\r注册热键〖暂停〗失败！\n\r相应的操作将不能通过热键进行。\n\r"
                                                    "在这个桌面上，热键只在某个 X11 窗口有焦点时才起作用。\n\r") +
                                         kRemedy);
}

TEST_F(HotkeyReachTest, ADesktopWithoutGlobalKeysSaysSoInsteadOfSetThemAgain) {
    GlobalHotkeys& g = make(HotkeyReach::Nowhere);
    backend->heldKeys = {Qt::Key_F5, Qt::Key_F8, Qt::Key_F9, Qt::Key_F12, Qt::Key_F3};
    g.RegisterAll();
    ASSERT_EQ(host.balloons.size(), 1);
    EXPECT_TRUE(host.balloons[0].text.endsWith(
        QStringLiteral("相应的操作将不能通过热键进行。\n\r这个桌面不向程序提供全局热键。\n\r") + kRemedy))
        << host.balloons[0].text.toStdString();
    EXPECT_FALSE(host.balloons[0].text.contains(QStringLiteral("请重新设置")));
    EXPECT_EQ(logged, QStringList{QStringLiteral("这个桌面不向程序提供全局热键。") + kRemedy});
}

TEST_F(HotkeyReachTest, TheLiteEditionNamesItsOwnCommandAndActions) {
    GlobalHotkeys lite(settings, std::make_unique<RecordingHotkeyBackend>(), host, 3);
    SetEdition(Edition::Lite);
    const QString remedy = lite.ActionRemedy(false);
    SetEdition(Edition::Full);
    EXPECT_TRUE(remedy.contains(QStringLiteral("tickora-lite --action"))) << remedy.toStdString();
    EXPECT_TRUE(remedy.contains(QStringLiteral("start, pause, stop）"))) << remedy.toStdString();
}

// The desktop refuses keys after registerHotkey said yes: they count as not held, start, pause and stop work
// in the window again, and the balloon names only those.
TEST_F(HotkeyReachTest, KeysRefusedLaterAreNamedAndOfferedInTheWindow) {
    GlobalHotkeys& g = make(HotkeyReach::Desktop);
    g.RegisterAll();
    ASSERT_TRUE(host.balloons.isEmpty());
    const int pause = backend->atomOf(QStringLiteral("tickora_pause"));
    const int hide = backend->atomOf(QStringLiteral("tickora_hide"));
    backend->refuseLater({pause, hide, 9999});
    ASSERT_EQ(host.balloons.size(), 1);
    EXPECT_EQ(
        host.balloons[0].text,
        QStringLiteral("注册热键〖暂停〗失败！\n\r注册热键〖隐藏/显示〗失败！\n\r相应的操作将不能通过热键进行。\n\r"
                       "如果您要使用热键，请重新设置！(设置->系统->热键)"));
    EXPECT_EQ(host.scopes.value(HotkeyAction::Pause), HotkeyScope::Window);
    EXPECT_EQ(host.shortcuts.value(HotkeyAction::Pause), QKeySequence(Qt::Key_F8));
    EXPECT_EQ(host.scopes.value(HotkeyAction::Start), HotkeyScope::Global);

    backend->refuseLater({pause});
    EXPECT_EQ(host.balloons.size(), 1) << "a key no longer held is not refused twice";
    // Closing releases only what is still held.
    g.CloseStep();
    EXPECT_FALSE(backend->calls.contains(QStringLiteral("unregister %1").arg(pause)));
    EXPECT_TRUE(logged.isEmpty()) << "nothing to tell where the keys reach the whole desktop";
}

}  // namespace
