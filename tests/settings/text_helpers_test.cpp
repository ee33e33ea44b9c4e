/*
 * Checks free helpers used around settings: ProgramDir's choice of folder by TICKORA_HOME and
 * edition, joining file names with a folder, padding and cutting text, the bracketed text form of
 * font styles, and the integer form of colors. Table tests run each row and report the failing
 * input.
 */
#include "settings/text_helpers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPalette>

#include "settings/color_value.h"
#include "support/temp_home.h"

namespace {

// Under TempHome, ProgramDir returns home.path(), which ends with '/'. A TICKORA_HOME naming
// missing nested folders is created and returned with a '/' added.
TEST(ProgramDir, HomeVariableOverridesAndIsCreated) {
    TempHome home;
    EXPECT_EQ(ProgramDir(), home.path());
    const QString nested = home.path() + "a/b";
    qputenv("TICKORA_HOME", nested.toLocal8Bit());
    EXPECT_EQ(ProgramDir(), nested + "/");
    EXPECT_TRUE(QDir(nested).exists());
}

TEST(ProgramDir, ExecutableFolderWhenWritable) {
    TempHome home;
    qunsetenv("TICKORA_HOME");
    // Without the variable, the result is the executable's folder with a trailing slash.
    EXPECT_EQ(ProgramDir(), QCoreApplication::applicationDirPath() + "/");
}

// The lite edition reads js.ini with other meanings: never the full edition's folder, unless told to.
TEST(ProgramDir, TheLiteEditionKeepsItsOwnFolder) {
    TempHome home;
    SetEdition(Edition::Lite);
    // Even the lite edition follows TICKORA_HOME when it is set.
    EXPECT_EQ(ProgramDir(), home.path());
    qunsetenv("TICKORA_HOME");
    // Without it, the lite edition uses a lite subfolder of the executable's folder and creates
    // it.
    EXPECT_EQ(ProgramDir(), QCoreApplication::applicationDirPath() + "/lite/");
    EXPECT_TRUE(QDir(QCoreApplication::applicationDirPath() + "/lite").exists());
    // The edition is process-wide, so it is set back to Full, which again gives the executable's
    // folder.
    SetEdition(Edition::Full);
    EXPECT_EQ(ProgramDir(), QCoreApplication::applicationDirPath() + "/");
}

// A plain name is joined to dir, with a separator added only when dir lacks one. Names starting
// with '/' or a drive are kept, "sub/a.wav" comes back unchanged, an empty name yields dir, and an
// empty dir gives "/a.wav".
TEST(ResolveFileName, Table) {
    const struct {
        const char* name;
        const char* dir;
        const char* expected;
    } cases[] = {
        {"a.wav", "/p/", "/p/a.wav"},
        {"a.wav", "/p", "/p/a.wav"},
        {"a.wav", "C:\\p\\", "C:\\p\\a.wav"},
        {"/x/a.wav", "/p/", "/x/a.wav"},
        {"C:\\x\\a.wav", "/p/", "C:\\x\\a.wav"},
        {"sub/a.wav", "/p/", "sub/a.wav"},
        {"", "/p/", "/p/"},
        {"a.wav", "", "/a.wav"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveFileName(c.name, c.dir), c.expected) << c.name << " in " << c.dir;
}

// Text is trimmed first, then (length minus trimmed length) copies of fill go left or right: "7"
// with "ab" to 3 needs two copies, giving "abab7". Longer text is not cut, and an empty fill adds
// nothing.
TEST(PadText, Table) {
    const struct {
        const char* text;
        const char* fill;
        int length;
        bool right;
        const char* expected;
    } cases[] = {
        {"7", "0", 2, false, "07"}, {"7", "", 2, false, "7"},       {" 12 ", "0", 2, false, "12"},
        {"7", "0", 2, true, "70"},  {"7", "ab", 3, false, "abab7"}, {"123", "0", 2, false, "123"},
        {"7", "0", 0, false, "7"},  {"\t5\n", " ", 2, false, " 5"}, {"", "0", 2, false, "00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PadText(c.text, c.fill, c.length, c.right), c.expected) << c.text;
}

// A count beyond the text gives the whole text; zero or negative gives empty.
TEST(RightChars, Table) {
    EXPECT_EQ(RightChars("abcdef", 2), "ef");
    EXPECT_EQ(RightChars("ab", 5), "ab");
    EXPECT_EQ(RightChars("ab", 0), "");
    EXPECT_EQ(RightChars("ab", -1), "");
}

// Writing lists the set names inside brackets, comma-separated, in the fixed order Bold, Italic,
// Underline, StrikeOut. Reading searches for each name case-sensitively anywhere in the text, so
// order and surrounding characters don't matter, but "FSBOLD" matches nothing.
TEST(FontStyle, TextForms) {
    const struct {
        FontStyle style;
        const char* text;
    } written[] = {{{}, "[]"},
                   {{true, true, false, false}, "[fsBold,fsItalic]"},
                   {{true, true, true, true}, "[fsBold,fsItalic,fsUnderline,fsStrikeOut]"},
                   {{false, false, false, true}, "[fsStrikeOut]"}};
    for (const auto& c : written) {
        EXPECT_EQ(FontStyleToText(c.style), c.text);
        EXPECT_EQ(TextToFontStyle(c.text), c.style);
    }
    const struct {
        const char* text;
        FontStyle style;
    } read[] = {{"fsItalic fsBold", {true, true, false, false}},
                {"[FSBOLD]", {}},
                {"", {}},
                {"xfsUnderlinex", {false, false, true, false}}};
    for (const auto& c : read)
        EXPECT_EQ(TextToFontStyle(c.text), c.style) << c.text;

    QFont font;
    // ApplyFontStyle sets the QFont, and FontStyleOf reads the same four flags back.
    ApplyFontStyle(font, {true, false, true, false});
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.underline());
    EXPECT_EQ(FontStyleOf(font), (FontStyle{true, false, true, false}));
}

TEST(ColorValue, StoredForms) {
    // 15780518 is 0xF0CAA6: the low byte 0xA6 is red, then 0xCA green and 0xF0 blue, as 255 giving
    // red confirms; alpha is dropped on the way back.
    EXPECT_EQ(ColorFromValue(15780518), QColor(0xA6, 0xCA, 0xF0));  // light sky blue
    EXPECT_EQ(ColorFromValue(255), QColor(Qt::red));
    EXPECT_EQ(ColorFromValue(65535), QColor(Qt::yellow));
    EXPECT_EQ(ValueFromColor(QColor(0xA6, 0xCA, 0xF0)), 15780518);
    EXPECT_EQ(ValueFromColor(QColor(255, 0, 0, 10)), 255);
    // -16777214 is 0xFF000002 as 32 bits; this value and clBtnFace resolve through the application
    // palette.
    EXPECT_EQ(clActiveCaption, -16777214);
    EXPECT_EQ(ColorFromValue(clActiveCaption), QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(ColorFromValue(clBtnFace), QGuiApplication::palette().color(QPalette::Active, QPalette::Button));
    EXPECT_TRUE(ColorFromValue(static_cast<ColorValue>(0xFF00FFFFu)).isValid());  // unknown index
}

}  // namespace
