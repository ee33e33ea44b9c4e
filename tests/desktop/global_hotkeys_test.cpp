#include <gtest/gtest.h>

#include <QRegularExpression>

#include "desktop/global_hotkeys.h"
#include "desktop/recording_fakes.h"
#include "settings/settings_file.h"
#include "support/temp_home.h"

namespace {

const QString kTail =
    QStringLiteral("\n\r相应的操作将不能通过热键进行。\n\r如果您要使用热键，请重新设置！(设置->系统->热键)");

class GlobalHotkeysTest : public testing::Test {
  protected:
    void writeIni(const QByteArray& text) { home.write(QStringLiteral("js.ini"), text); }

    GlobalHotkeys& make(int count = GlobalHotkeys::kMaxHotkeys) {
        auto owned = std::make_unique<RecordingHotkeyBackend>();
        backend = owned.get();
        hotkeys = std::make_unique<GlobalHotkeys>(*settings, std::move(owned), host, count);
        return *hotkeys;
    }

    QStringList registrations() const {
        return backend->calls.filter(QRegularExpression(QStringLiteral("^register ")));
    }

    TempHome home;
    std::unique_ptr<SettingsFile> settings = std::make_unique<SettingsFile>(home.file(QStringLiteral("js.ini")));
    RecordingHotkeyHost host;
    RecordingHotkeyBackend* backend = nullptr;
    std::unique_ptr<GlobalHotkeys> hotkeys;
};

TEST_F(GlobalHotkeysTest, DefaultsRegisterFourKeysInOrderAfterTheStartupTimer) {
    writeIni("[SYSTEM]\r\nHotkey=1\r\n");
    GlobalHotkeys& g = make();
    g.ArmStartupTimer();
    EXPECT_TRUE(g.startupTimer().isActive());
    EXPECT_TRUE(g.startupTimer().isSingleShot());
    EXPECT_EQ(g.startupTimer().interval(), 1500);
    EXPECT_TRUE(backend->calls.isEmpty()) << "nothing is registered before the timer fires";

    g.Timer_hotkeyTimer();
    EXPECT_FALSE(g.startupTimer().isActive());
    const QStringList expected{
        QStringLiteral("addAtom Tickora_start"),    QStringLiteral("addAtom tickora_pause"),
        QStringLiteral("addAtom tickora_stop"),     QStringLiteral("addAtom tickora_focus"),
        QStringLiteral("addAtom tickora_hide"),     QStringLiteral("addAtom tickora_flash"),
        QStringLiteral("addAtom tickora_blackout"), QStringLiteral("register 100 F5"),
        QStringLiteral("register 101 F8"),          QStringLiteral("register 102 F9"),
        QStringLiteral("register 103 F12"),
    };
    EXPECT_EQ(backend->calls, expected);
    EXPECT_EQ(host.shortcutCalls,
              (QList<HotkeyAction>{HotkeyAction::Start, HotkeyAction::Pause, HotkeyAction::Stop, HotkeyAction::Focus,
                                   HotkeyAction::Flash, HotkeyAction::Blackout}));
    EXPECT_EQ(host.shortcuts.value(HotkeyAction::Focus), QKeySequence(Qt::Key_F12));
    EXPECT_TRUE(host.balloons.isEmpty());
}

// The lite edition holds start, pause and stop only, under the same atom names; the focus key stays free.
TEST_F(GlobalHotkeysTest, AWindowWithThreeHotkeysHoldsStartPauseAndStopOnly) {
    writeIni("[SYSTEM]\r\nHotkey=1\r\n[Hotkey]\r\nhide=F11\r\n");
    GlobalHotkeys& g = make(3);
    g.Timer_hotkeyTimer();
    const QStringList expected{
        QStringLiteral("addAtom Tickora_start"), QStringLiteral("addAtom tickora_pause"),
        QStringLiteral("addAtom tickora_stop"),  QStringLiteral("register 100 F5"),
        QStringLiteral("register 101 F8"),       QStringLiteral("register 102 F9"),
    };
    EXPECT_EQ(backend->calls, expected);
    g.CloseStep();
    EXPECT_EQ(backend->calls.filter(QStringLiteral("unregister")).size(), 3);
}

TEST_F(GlobalHotkeysTest, TimerStaysOffWhenHotkeysAreOff) {
    writeIni("[SYSTEM]\r\nHotkey=0\r\n");
    make().ArmStartupTimer();
    EXPECT_FALSE(hotkeys->startupTimer().isActive());
}

TEST_F(GlobalHotkeysTest, ValuesAreReadAsShortcutTexts) {
    writeIni("[Hotkey]\r\nstart=alt+ctrl+s\r\npause=\r\nstop=nonsense\r\nfocus=\r\nhide=Shift+F2\r\n");
    GlobalHotkeys& g = make();
    g.RegisterAll();
    EXPECT_EQ(registrations(),
              (QStringList{QStringLiteral("register 100 Ctrl+Alt+S"), QStringLiteral("register 104 Shift+F2")}));
    // Pause and stop without a key lose their menu shortcut; focus without one keeps whatever it had.
    EXPECT_EQ(host.shortcutCalls,
              (QList<HotkeyAction>{HotkeyAction::Start, HotkeyAction::Pause, HotkeyAction::Stop, HotkeyAction::Hide,
                                   HotkeyAction::Flash, HotkeyAction::Blackout}));
    EXPECT_TRUE(host.shortcuts.value(HotkeyAction::Pause).isEmpty());
    EXPECT_TRUE(host.shortcuts.value(HotkeyAction::Stop).isEmpty());
    EXPECT_EQ(host.shortcuts.value(HotkeyAction::Start), QKeySequence(QStringLiteral("Ctrl+Alt+S")));
    EXPECT_TRUE(host.balloons.isEmpty()) << "a missing key is no failure";
}

struct FailureCase {
    const char* name;
    QList<int> held;
    QString failures;
};

class FailureText : public testing::TestWithParam<FailureCase> {};

TEST_P(FailureText, IsJoinedWithLineFeedThenCarriageReturn) {
    TempHome home;
    home.write(QStringLiteral("js.ini"), "[Hotkey]\r\nhide=F3\r\n");
    SettingsFile settings(home.file(QStringLiteral("js.ini")));
    RecordingHotkeyHost host;
    auto owned = std::make_unique<RecordingHotkeyBackend>();
    for (int key : GetParam().held)
        owned->heldKeys.insert(key);
    RecordingHotkeyBackend* backend = owned.get();
    GlobalHotkeys g(settings, std::move(owned), host);
    g.RegisterAll();

    ASSERT_EQ(host.balloons.size(), 1);
    EXPECT_EQ(host.balloons[0].header, QStringLiteral("提示"));
    EXPECT_EQ(host.balloons[0].timeoutMs, 6000);
    EXPECT_EQ(host.balloons[0].text, GetParam().failures + kTail);
    // The others still work; a refused one leaves its menu shortcut alone.
    EXPECT_EQ(backend->registered.size(), 5 - GetParam().held.size());
    // Flash and blackout have no key by default: theirs is cleared.
    EXPECT_EQ(host.shortcutCalls.size(), 7 - GetParam().held.size());
}

INSTANTIATE_TEST_SUITE_P(
    Held, FailureText,
    testing::Values(FailureCase{"start", {Qt::Key_F5}, QStringLiteral("注册热键〖开始〗失败！")},
                    FailureCase{"pause", {Qt::Key_F8}, QStringLiteral("\n\r注册热键〖暂停〗失败！")},
                    FailureCase{"startAndStop",
                                {Qt::Key_F5, Qt::Key_F9},
                                QStringLiteral("注册热键〖开始〗失败！\n\r注册热键〖停止〗失败！")},
                    FailureCase{
                        "all",
                        {Qt::Key_F5, Qt::Key_F8, Qt::Key_F9, Qt::Key_F12, Qt::Key_F3},
                        QStringLiteral("注册热键〖开始〗失败！\n\r注册热键〖暂停〗失败！\n\r注册热键〖停止〗失败！"
                                       "\n\r注册热键〖获取焦点〗失败！\n\r注册热键〖隐藏/显示〗失败！")}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GlobalHotkeysTest, PressedHotkeysReachTheirActions) {
    writeIni("[Hotkey]\r\nhide=F3\r\n");
    GlobalHotkeys& g = make();
    g.RegisterAll();
    for (const char* name : {"Tickora_start", "tickora_pause", "tickora_stop", "tickora_focus", "tickora_hide"}) {
        backend->press(backend->atomOf(QLatin1String(name)));
    }
    backend->press(999);
    EXPECT_EQ(host.actions, (QStringList{QStringLiteral("start"), QStringLiteral("pause"), QStringLiteral("stop"),
                                         QStringLiteral("focus"), QStringLiteral("hide")}));

    g.ReleaseAll();
    backend->press(backend->atomOf(QStringLiteral("Tickora_start")));
    EXPECT_EQ(host.actions.size(), 5) << "a released hotkey does nothing";
}

TEST_F(GlobalHotkeysTest, ReleaseUnregistersOnlyWhatWasRegisteredAndDeletesEveryAtom) {
    GlobalHotkeys& g = make();
    g.ReleaseAll();
    EXPECT_TRUE(backend->calls.isEmpty()) << "nothing registered, nothing to release";
    g.RegisterAll();
    backend->calls.clear();
    g.ReleaseAll();
    EXPECT_EQ(backend->calls,
              (QStringList{
                  QStringLiteral("unregister 100"), QStringLiteral("deleteAtom 100"), QStringLiteral("unregister 101"),
                  QStringLiteral("deleteAtom 101"), QStringLiteral("unregister 102"), QStringLiteral("deleteAtom 102"),
                  QStringLiteral("unregister 103"), QStringLiteral("deleteAtom 103"), QStringLiteral("deleteAtom 104"),
                  QStringLiteral("deleteAtom 105"), QStringLiteral("deleteAtom 106")}));
    EXPECT_TRUE(backend->registered.isEmpty());
}

TEST_F(GlobalHotkeysTest, SettingsReapplyOnlyAfterTheDialogChangedHotkeys) {
    writeIni("[SYSTEM]\r\nHotkey=1\r\n");
    GlobalHotkeys& g = make();
    g.Timer_hotkeyTimer();
    backend->calls.clear();

    g.ApplySettingsStep();
    EXPECT_TRUE(backend->calls.isEmpty());

    writeIni("[SYSTEM]\r\nHotkey=1\r\n[Hotkey]\r\nstart=F6\r\n");
    g.SetHotkeysChanged();
    g.ApplySettingsStep();
    EXPECT_EQ(registrations().first(), QStringLiteral("register 100 F6"));
    EXPECT_TRUE(backend->calls.first().startsWith(QStringLiteral("unregister"))) << "released before registering again";
    EXPECT_EQ(backend->registered.value(100), int(Qt::Key_F6));

    // The flag stays set: every later confirmation registers again.
    backend->calls.clear();
    g.ApplySettingsStep();
    EXPECT_EQ(registrations().size(), 4);

    // Turned off: all released, none registered.
    writeIni("[SYSTEM]\r\nHotkey=0\r\n");
    backend->calls.clear();
    g.ApplySettingsStep();
    EXPECT_TRUE(registrations().isEmpty());
    EXPECT_TRUE(backend->registered.isEmpty());
}

// Keys not held system-wide work in the window; once grabbed they are only shown, so one press acts once.
TEST_F(GlobalHotkeysTest, StartPauseAndStopWorkInTheWindowWhileNotHeldSystemWide) {
    const auto scopeOf = [&](HotkeyAction a) { return host.scopes.value(a); };
    writeIni("[Hotkey]\r\npause=Ctrl+P\r\nstop=\r\nhide=F3\r\n");
    GlobalHotkeys& g = make();
    g.ApplySettingsStep();
    EXPECT_TRUE(backend->calls.isEmpty()) << "the settings load alone grabs nothing";
    EXPECT_EQ(host.shortcutCalls, (QList<HotkeyAction>{HotkeyAction::Start, HotkeyAction::Pause, HotkeyAction::Stop,
                                                       HotkeyAction::Flash, HotkeyAction::Blackout}));
    EXPECT_EQ(host.shortcuts.value(HotkeyAction::Start), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(host.shortcuts.value(HotkeyAction::Pause), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_TRUE(host.shortcuts.value(HotkeyAction::Stop).isEmpty());
    for (HotkeyAction a : {HotkeyAction::Start, HotkeyAction::Pause, HotkeyAction::Stop})
        EXPECT_EQ(scopeOf(a), HotkeyScope::Window);

    // Switched on and one key held by another program: the grabbed ones are only shown, the held one stays.
    writeIni("[SYSTEM]\r\nHotkey=1\r\n[Hotkey]\r\npause=Ctrl+P\r\nstop=\r\nhide=F3\r\n");
    backend->heldKeys.insert(Qt::Key_P);
    g.SetHotkeysChanged();
    g.ApplySettingsStep();
    EXPECT_EQ(scopeOf(HotkeyAction::Start), HotkeyScope::Global);
    EXPECT_EQ(scopeOf(HotkeyAction::Hide), HotkeyScope::Global);
    EXPECT_EQ(scopeOf(HotkeyAction::Pause), HotkeyScope::Window);
    EXPECT_EQ(host.shortcuts.value(HotkeyAction::Pause), QKeySequence(QStringLiteral("Ctrl+P")));

    // Switched off again: back in the window.
    writeIni("[SYSTEM]\r\nHotkey=0\r\n");
    g.ApplySettingsStep();
    EXPECT_EQ(scopeOf(HotkeyAction::Start), HotkeyScope::Window);
    EXPECT_EQ(host.shortcuts.value(HotkeyAction::Stop), QKeySequence(Qt::Key_F9));
}

TEST_F(GlobalHotkeysTest, ClosingBeforeTheTimerFiresReportsNothing) {
    writeIni("[SYSTEM]\r\nHotkey=1\r\n");
    GlobalHotkeys& g = make();
    g.ArmStartupTimer();
    g.CloseStep();
    EXPECT_FALSE(g.startupTimer().isActive());
    EXPECT_TRUE(backend->calls.isEmpty());
    EXPECT_TRUE(host.balloons.isEmpty());
}

TEST_F(GlobalHotkeysTest, ClosingReleasesEverything) {
    GlobalHotkeys& g = make();
    g.RegisterAll();
    g.CloseStep();
    EXPECT_TRUE(backend->registered.isEmpty());
}

TEST_F(GlobalHotkeysTest, RegisteringTwiceHoldsEachKeyOnce) {
    GlobalHotkeys& g = make();
    g.RegisterAll();
    g.RegisterAll();
    EXPECT_EQ(backend->registered.size(), 4);
    EXPECT_EQ(backend->calls.filter(QStringLiteral("unregister")).size(), 4);
}

}  // namespace
