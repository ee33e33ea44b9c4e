// The settings dialog's hotkey fields where the desktop binds the keys: the desktop's key is shown beside the
// js.ini key, read-only, and the js.ini key stays what the user edits.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>

#include "dialog/fake_config_host.h"
#include "dialog/hotkey_edit.h"
#include "dialog/system_page.h"
#include "dialog/unt_Config.h"
#include "settings/settings_file.h"
#include "support/temp_home.h"

namespace {

TEST(DesktopTriggersInTheDialog, EachFieldShowsTheDesktopsKeyBesideItOnce) {
    TempHome home;
    home.write(QStringLiteral("js.ini"), "[Hotkey]\r\nstart=F5\r\npause=F8\r\nstop=F9\r\n");
    SettingsFile settings(home.file(QStringLiteral("js.ini")));
    FakeConfigHost host;
    Tfrm_Config dialog(settings, host);
    SystemPage& page = dialog.systemPage();

    auto triggers = [](QString start) {
        return [start](HotkeyAction action) -> std::optional<QString> {
            switch (action) {
                case HotkeyAction::Start:
                    return start;
                case HotkeyAction::Pause:
                    return QString();  // bound to no key in the desktop
                default:
                    return std::nullopt;  // not the desktop's
            }
        };
    };
    page.ShowDesktopTriggers(triggers(QStringLiteral("Ctrl+F9")));
    page.ShowDesktopTriggers(triggers(QStringLiteral("Meta+S")));  // the desktop changed it meanwhile

    const QList<QLabel*> labels = page.findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lbl_desktop_")));
    ASSERT_EQ(labels.size(), 2);
    auto* start = page.findChild<QLabel*>(QStringLiteral("lbl_desktop_HotKey_start"));
    auto* pause = page.findChild<QLabel*>(QStringLiteral("lbl_desktop_HotKey_pause"));
    ASSERT_TRUE(start && pause);
    EXPECT_EQ(start->text(), QStringLiteral("桌面设定：Meta+S"));
    EXPECT_EQ(pause->text(), QStringLiteral("桌面设定：无"));
    // Beside the field, which keeps the js.ini key and stays editable.
    auto* edit = page.findChild<HotkeyEdit*>(QStringLiteral("HotKey_start"));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->parentWidget(), start->parentWidget());
    EXPECT_EQ(edit->keySequence(), QKeySequence(Qt::Key_F5));
    EXPECT_TRUE(edit->isEnabled());
}

}  // namespace
