// Without an X server every registration fails the way a held key does, and nothing crashes.
#include <gtest/gtest.h>

#include "desktop/global_hotkeys.h"
#include "desktop/recording_fakes.h"
#include "settings/settings_file.h"
#include "support/temp_home.h"

namespace {

TEST(HotkeyBackendOffscreen, EveryRegistrationFailsAndTheBalloonSaysSo) {
    TempHome home;
    SettingsFile settings(home.file(QStringLiteral("js.ini")));
    RecordingHotkeyHost host;
    auto backend = CreateHotkeyBackend();
    ASSERT_TRUE(backend);
    EXPECT_FALSE(backend->registerHotkey(backend->addAtom(QStringLiteral("probe")), Qt::Key_F5, {}));

    GlobalHotkeys g(settings, std::move(backend), host);
    g.RegisterAll();
    ASSERT_EQ(host.balloons.size(), 1);
    EXPECT_TRUE(
        host.balloons[0].text.startsWith(QStringLiteral("注册热键〖开始〗失败！\n\r注册热键〖暂停〗失败！\n\r"
                                                        "注册热键〖停止〗失败！\n\r注册热键〖获取焦点〗失败！\n\r")));
    // Only the keys without a value (flash and blackout) had their menu shortcut cleared.
    EXPECT_EQ(host.shortcutCalls, (QList<HotkeyAction>{HotkeyAction::Flash, HotkeyAction::Blackout}));
    g.CloseStep();
}

}  // namespace
