// Which backend the program takes at start: the portal in a Wayland session whose desktop offers
// GlobalShortcuts, else the key grabs of the platform (none under offscreen), told where the keys reach.
// The session bus is a private one with a stand-in portal on it.
#include <gtest/gtest.h>

#include "desktop/fake_portal.h"
#include "desktop/global_hotkeys.h"
#include "desktop/hotkey_backend.h"
#include "desktop/portal/portal_hotkey_backend.h"
#include "desktop/recording_fakes.h"
#include "settings/settings_file.h"
#include "support/temp_home.h"

namespace {

// The process's session bus is chosen once, at its first use: every test here shares this one.
PrivateBus& SessionBus() {
    static PrivateBus bus;
    static const bool pointed = [] {
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
        return true;
    }();
    (void)pointed;
    return bus;
}

struct SessionCase {
    const char* name;
    const char* sessionType;     // XDG_SESSION_TYPE
    const char* waylandDisplay;  // WAYLAND_DISPLAY
    bool portal;
    bool globalShortcuts;
    bool portalChosen;
    HotkeyReach reach;
};

class HotkeyLoader : public testing::TestWithParam<SessionCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SessionBus().running());
        qputenv("XDG_SESSION_TYPE", GetParam().sessionType);
        qputenv("WAYLAND_DISPLAY", GetParam().waylandDisplay);
    }
    void TearDown() override {
        qunsetenv("XDG_SESSION_TYPE");
        qunsetenv("WAYLAND_DISPLAY");
    }
};

TEST_P(HotkeyLoader, ChoosesByTheSessionAndThePortal) {
    const SessionCase& c = GetParam();
    std::unique_ptr<PortalOnItsOwnThread> portal;
    if (c.portal) {
        portal = std::make_unique<PortalOnItsOwnThread>(SessionBus().connect(QStringLiteral("desktop")),
                                                        FakePortal::Options{.globalShortcuts = c.globalShortcuts});
    }
    std::unique_ptr<HotkeyBackend> backend = CreateHotkeyBackend();
    ASSERT_TRUE(backend);
    EXPECT_EQ(dynamic_cast<PortalHotkeyBackend*>(backend.get()) != nullptr, c.portalChosen);
    EXPECT_EQ(backend->reach(), c.reach);

    // Without the portal the user hears why the keys do not work and what to do instead.
    if (c.reach == HotkeyReach::Nowhere) {
        TempHome home;
        SettingsFile settings(home.file(QStringLiteral("js.ini")));
        RecordingHotkeyHost host;
        QStringList logged;
        GlobalHotkeys g(settings, std::move(backend), host);
        g.SetLog([&logged](const QString& line) { logged << line; });
        g.RegisterAll();
        ASSERT_EQ(host.balloons.size(), 1);
        EXPECT_TRUE(host.balloons[0].text.contains(QStringLiteral("这个桌面不向程序提供全局热键。")));
        EXPECT_TRUE(host.balloons[0].text.contains(QStringLiteral("tickora --action")));
        EXPECT_EQ(logged.size(), 1);
        g.CloseStep();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, HotkeyLoader,
    testing::Values(
        SessionCase{"waylandWithPortal", "wayland", "", true, true, true, HotkeyReach::Desktop},
        SessionCase{"waylandDisplayOnly", "", "wayland-0", true, true, true, HotkeyReach::Desktop},
        SessionCase{"waylandWithoutPortal", "wayland", "wayland-0", false, false, false, HotkeyReach::Nowhere},
        SessionCase{"waylandPortalWithoutShortcuts", "wayland", "", true, false, false, HotkeyReach::Nowhere},
        SessionCase{"x11SessionWithPortal", "x11", "", true, true, false, HotkeyReach::Desktop}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
