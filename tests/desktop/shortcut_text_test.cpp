#include <gtest/gtest.h>

#include "desktop/shortcut_text.h"

namespace {

struct ReadCase {
    const char* text;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* written;  // how the shortcut is written back
};

const Qt::KeyboardModifiers kNone;
const Qt::KeyboardModifiers kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;
const Qt::KeyboardModifiers kAll = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

class ShortcutRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ShortcutRead, ReadsAndWritesInTheWindowsOrder) {
    const ReadCase& c = GetParam();
    const Shortcut s = TextToShortcut(QString::fromUtf8(c.text));
    EXPECT_EQ(s.key, c.key) << c.text;
    EXPECT_EQ(s.modifiers, c.modifiers) << c.text;
    EXPECT_EQ(ShortcutToText(s), QString::fromUtf8(c.written)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShortcutRead,
    testing::Values(ReadCase{"F5", Qt::Key_F5, kNone, "F5"}, ReadCase{"F12", Qt::Key_F12, kNone, "F12"},
                    ReadCase{"F24", Qt::Key_F24, kNone, "F24"},
                    ReadCase{"Ctrl+Alt+S", Qt::Key_S, kCtrlAlt, "Ctrl+Alt+S"},
                    ReadCase{"Alt+Ctrl+S", Qt::Key_S, kCtrlAlt, "Ctrl+Alt+S"},
                    ReadCase{"alt+CTRL+shift+f5", Qt::Key_F5, kAll, "Shift+Ctrl+Alt+F5"},
                    ReadCase{"Ctrl+Shift+1", Qt::Key_1, Qt::ShiftModifier | Qt::ControlModifier, "Shift+Ctrl+1"},
                    ReadCase{"^S", Qt::Key_S, Qt::ControlModifier, "Ctrl+S"},
                    ReadCase{"Ctrl+Ctrl+s", Qt::Key_S, Qt::ControlModifier, "Ctrl+S"},
                    ReadCase{"  F8 ", Qt::Key_F8, kNone, "F8"}, ReadCase{"pgdn", Qt::Key_PageDown, kNone, "PgDn"},
                    ReadCase{"Shift+Del", Qt::Key_Delete, Qt::ShiftModifier, "Shift+Del"},
                    ReadCase{"Ctrl+;", Qt::Key_Semicolon, Qt::ControlModifier, "Ctrl+;"},
                    ReadCase{"Alt+Space", Qt::Key_Space, Qt::AltModifier, "Alt+Space"},
                    // Texts that name no key give no shortcut.
                    ReadCase{"", 0, kNone, ""}, ReadCase{"Ctrl+", 0, kNone, ""}, ReadCase{"Ctrl+Alt+", 0, kNone, ""},
                    ReadCase{"F0", 0, kNone, ""}, ReadCase{"F25", 0, kNone, ""}, ReadCase{"F05", 0, kNone, ""},
                    ReadCase{"F5x", 0, kNone, ""}, ReadCase{"Ctrl+Foo", 0, kNone, ""},
                    ReadCase{"Ctrl Alt S", 0, kNone, ""}, ReadCase{"S+Ctrl", 0, kNone, ""},
                    ReadCase{"Ａ", 0, kNone, ""}, ReadCase{"+", 0, kNone, ""}));

TEST(ShortcutText, KeySequenceMatchesQtsOwnReading) {
    EXPECT_EQ(TextToShortcut(u"Ctrl+Alt+S").toKeySequence(), QKeySequence(QStringLiteral("Ctrl+Alt+S")));
    EXPECT_EQ(TextToShortcut(u"F5").toKeySequence(), QKeySequence(Qt::Key_F5));
    EXPECT_TRUE(TextToShortcut(u"").toKeySequence().isEmpty());
}

TEST(ShortcutText, AKeyWithoutANameIsWrittenEmpty) {
    EXPECT_EQ(ShortcutToText({Qt::Key_VolumeUp, Qt::ControlModifier}), QString());
    EXPECT_EQ(ShortcutToText({}), QString());
}

TEST(ShortcutText, EveryWrittenNameReadsBack) {
    int named = 0;
    auto check = [&](int first, int last) {
        for (int key = first; key <= last; ++key) {
            for (Qt::KeyboardModifiers m : {kNone, kAll, kCtrlAlt}) {
                const Shortcut s{key, m};
                const QString text = ShortcutToText(s);
                if (text.isEmpty())
                    continue;
                ++named;
                EXPECT_EQ(TextToShortcut(text), s) << text.toStdString();
            }
        }
    };
    check(0x20, 0x7f);
    check(Qt::Key_Escape, Qt::Key_F35);
    EXPECT_EQ(named, 3 * (26 + 10 + 24 + 27));
}

}  // namespace
