// The preferred keys the program offers the desktop: the desktop's shortcut notation, every key js.ini can
// name expressible, and each key name one that xkbcommon (which the desktops parse it with) knows.
#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon.h>

#include <QStringList>

#include "desktop/portal/portal_trigger.h"
#include "desktop/shortcut_text.h"

namespace {

struct TriggerCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* trigger;  // nullptr: none
};

const Qt::KeyboardModifiers kNone;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
const Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;

class PortalTriggerOf : public testing::TestWithParam<TriggerCase> {};

TEST_P(PortalTriggerOf, KeyAndModifiers) {
    const TriggerCase& c = GetParam();
    const std::optional<QString> trigger = PortalTrigger(c.key, c.modifiers);
    if (!c.trigger) {
        EXPECT_FALSE(trigger) << "key " << c.key << " gave " << trigger->toStdString();
        return;
    }
    ASSERT_TRUE(trigger) << c.trigger;
    EXPECT_EQ(*trigger, QLatin1String(c.trigger));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PortalTriggerOf,
    testing::Values(
        // letters are written lower case, whatever the modifiers
        TriggerCase{Qt::Key_A, kNone, "a"}, TriggerCase{Qt::Key_Z, Qt::MetaModifier, "LOGO+z"},
        TriggerCase{Qt::Key_S, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier,
                    "CTRL+ALT+SHIFT+LOGO+s"},
        // digits, function keys
        TriggerCase{Qt::Key_0, kNone, "0"}, TriggerCase{Qt::Key_7, Qt::AltModifier, "ALT+7"},
        TriggerCase{Qt::Key_F1, kNone, "F1"}, TriggerCase{Qt::Key_F9, kCtrlShift, "CTRL+SHIFT+F9"},
        TriggerCase{Qt::Key_F24, kNone, "F24"}, TriggerCase{Qt::Key_F35, kNone, "F35"},
        // arrows and the navigation block
        TriggerCase{Qt::Key_Left, kNone, "Left"}, TriggerCase{Qt::Key_Down, kCtrl, "CTRL+Down"},
        TriggerCase{Qt::Key_PageUp, kNone, "Page_Up"}, TriggerCase{Qt::Key_PageDown, kNone, "Page_Down"},
        TriggerCase{Qt::Key_Insert, kNone, "Insert"}, TriggerCase{Qt::Key_Delete, kNone, "Delete"},
        TriggerCase{Qt::Key_Pause, kNone, "Pause"}, TriggerCase{Qt::Key_Escape, kNone, "Escape"},
        TriggerCase{Qt::Key_Backspace, kNone, "BackSpace"}, TriggerCase{Qt::Key_Return, kNone, "Return"},
        TriggerCase{Qt::Key_Space, kCtrl, "CTRL+space"},
        // punctuation by its key name: the form allows letters, digits and underscores only
        TriggerCase{Qt::Key_Semicolon, kNone, "semicolon"}, TriggerCase{Qt::Key_QuoteLeft, kNone, "grave"},
        TriggerCase{Qt::Key_BracketLeft, kCtrl, "CTRL+bracketleft"}, TriggerCase{Qt::Key_Backslash, kNone, "backslash"},
        // the keypad
        TriggerCase{Qt::Key_5, kKeypad, "KP_5"}, TriggerCase{Qt::Key_0, kKeypad | kCtrl, "CTRL+KP_0"},
        TriggerCase{Qt::Key_Plus, kKeypad, "KP_Add"}, TriggerCase{Qt::Key_Minus, kKeypad, "KP_Subtract"},
        TriggerCase{Qt::Key_Asterisk, kKeypad, "KP_Multiply"}, TriggerCase{Qt::Key_Slash, kKeypad, "KP_Divide"},
        TriggerCase{Qt::Key_Enter, kKeypad, "KP_Enter"}, TriggerCase{Qt::Key_Enter, kNone, "KP_Enter"},
        TriggerCase{Qt::Key_Home, kKeypad, "KP_Home"}, TriggerCase{Qt::Key_PageUp, kKeypad, "KP_Page_Up"},
        // what the form cannot express
        TriggerCase{0, kNone, nullptr}, TriggerCase{Qt::Key_Control, kCtrl, nullptr},
        TriggerCase{Qt::Key_Shift, Qt::ShiftModifier, nullptr}, TriggerCase{Qt::Key_Meta, kNone, nullptr},
        TriggerCase{Qt::Key_unknown, kNone, nullptr}, TriggerCase{Qt::Key_Launch0, kNone, nullptr},
        TriggerCase{Qt::Key_A, Qt::GroupSwitchModifier, nullptr},
        TriggerCase{Qt::Key_Backtab, Qt::ShiftModifier, nullptr}, TriggerCase{Qt::Key_Q, kKeypad, nullptr}));

// Every key js.ini can name has a preferred key for the desktop, and each key name in it is a real xkbcommon
// key name (exact case), so neither the table nor js.ini's names can drift apart from what desktops parse.
TEST(PortalTrigger, EveryJsIniKeyGivesAKeyNameXkbcommonKnows) {
    QStringList names;
    for (char c = 'A'; c <= 'Z'; ++c)
        names << QString(QLatin1Char(c));
    for (char c = '0'; c <= '9'; ++c)
        names << QString(QLatin1Char(c));
    for (int f = 1; f <= 24; ++f)
        names << QStringLiteral("F%1").arg(f);
    names << QStringLiteral("BkSp") << QStringLiteral("Tab") << QStringLiteral("Esc") << QStringLiteral("Enter")
          << QStringLiteral("Space") << QStringLiteral("PgUp") << QStringLiteral("PgDn") << QStringLiteral("End")
          << QStringLiteral("Home") << QStringLiteral("Left") << QStringLiteral("Up") << QStringLiteral("Right")
          << QStringLiteral("Down") << QStringLiteral("Ins") << QStringLiteral("Del") << QStringLiteral("Pause");
    for (const char* p : {";", "=", ",", "-", ".", "/", "`", "[", "\\", "]", "'"})
        names << QLatin1String(p);

    for (const QString& name : std::as_const(names)) {
        const Shortcut shortcut = TextToShortcut(QStringLiteral("Shift+Ctrl+Alt+") + name);
        ASSERT_FALSE(shortcut.isEmpty()) << name.toStdString();
        const std::optional<QString> trigger = PortalTrigger(shortcut.key, shortcut.modifiers);
        ASSERT_TRUE(trigger) << name.toStdString();
        ASSERT_TRUE(trigger->startsWith(QLatin1String("CTRL+ALT+SHIFT+"))) << trigger->toStdString();
        const QString keyName = trigger->section(u'+', -1);
        EXPECT_NE(xkb_keysym_from_name(keyName.toLatin1().constData(), XKB_KEYSYM_NO_FLAGS), XKB_KEY_NoSymbol)
            << name.toStdString() << " -> " << keyName.toStdString();
    }
}

// Every name the table can give, on the keypad or off it, is a key name xkbcommon knows.
TEST(PortalTrigger, EveryNameGivenIsAnXkbcommonName) {
    int named = 0;
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(kKeypad)}) {
        for (int key = Qt::Key_Space; key <= Qt::Key_AsciiTilde; ++key) {
            if (const std::optional<QString> trigger = PortalTrigger(key, modifiers)) {
                ++named;
                EXPECT_NE(xkb_keysym_from_name(trigger->toLatin1().constData(), XKB_KEYSYM_NO_FLAGS), XKB_KEY_NoSymbol)
                    << trigger->toStdString();
            }
        }
        for (int key = Qt::Key_Escape; key <= Qt::Key_F35; ++key) {
            if (const std::optional<QString> trigger = PortalTrigger(key, modifiers)) {
                ++named;
                EXPECT_NE(xkb_keysym_from_name(trigger->toLatin1().constData(), XKB_KEYSYM_NO_FLAGS), XKB_KEY_NoSymbol)
                    << trigger->toStdString();
            }
        }
    }
    EXPECT_GT(named, 100) << "the sweep reached the table";
}

}  // namespace
