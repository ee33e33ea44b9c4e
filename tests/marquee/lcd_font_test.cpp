#include "display/lcd_font.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>

#include "settings/settings_file.h"
#include "support/temp_home.h"

namespace lcd {
namespace {

const QString kLcd = QString::fromLatin1(kFamily);

// Every test starts as a fresh run would: the family not yet registered.
class LcdFont : public ::testing::Test {
  protected:
    void SetUp() override {
        QFontDatabase::removeAllApplicationFonts();
        ASSERT_FALSE(QFontDatabase::families().contains(kLcd)) << "installed on this system";
    }
    void TearDown() override { QFontDatabase::removeAllApplicationFonts(); }
    TempHome home;
};

TEST_F(LcdFont, WrittenOnceAndFound) {
    const Availability first = MakeLcdFontAvailable(home.path());
    EXPECT_TRUE(first.available);
    EXPECT_TRUE(first.written);
    EXPECT_TRUE(first.writeError.isEmpty());
    EXPECT_EQ(home.read("liquidcr.ttf"), EmbeddedFont());
    EXPECT_TRUE(QFontDatabase::families().contains(kLcd));
    EXPECT_FALSE(MakeLcdFontAvailable(home.path()).written);

    // A later run finds the file and only registers it.
    QFontDatabase::removeAllApplicationFonts();
    const QDateTime stamp = QFileInfo(home.file("liquidcr.ttf")).lastModified();
    const Availability again = MakeLcdFontAvailable(home.path());
    EXPECT_TRUE(again.available);
    EXPECT_FALSE(again.written);
    EXPECT_EQ(QFileInfo(home.file("liquidcr.ttf")).lastModified(), stamp);
}

// Something else under that name is left alone; the face comes from the copy in memory.
TEST_F(LcdFont, ForeignFileIsNotRewritten) {
    home.write("liquidcr.ttf", "not a font");
    const Availability r = MakeLcdFontAvailable(home.path());
    EXPECT_TRUE(r.available);
    EXPECT_FALSE(r.written);
    EXPECT_EQ(home.read("liquidcr.ttf"), "not a font");
}

TEST_F(LcdFont, UnwritableFolderStillGivesTheFace) {
    home.write("plain-file", "x");
    const Availability r = MakeLcdFontAvailable(home.file("plain-file") + '/');
    EXPECT_TRUE(r.available);
    EXPECT_FALSE(r.written);
    EXPECT_TRUE(r.writeError.contains("liquidcr.ttf")) << r.writeError.toStdString();
}

// The time label's characters are in the font; the blank and the colon take the same room, so the blinking
// separator leaves the digits in place; all digits are equally wide.
TEST_F(LcdFont, GlyphsOfTheTimeLabel) {
    ASSERT_TRUE(MakeLcdFontAvailable(home.path()).available);
    QFont font(kLcd);
    font.setPointSize(300);
    EXPECT_EQ(QFontInfo(font).family(), kLcd);
    const QRawFont raw = QRawFont::fromFont(font);
    for (QChar c : QStringLiteral("0123456789: -/"))
        EXPECT_TRUE(raw.supportsCharacter(c)) << int(c.unicode());
    const QFontMetricsF m(font);
    EXPECT_EQ(m.horizontalAdvance(u':'), m.horizontalAdvance(u' '));
    for (QChar d : QStringLiteral("123456789"))
        EXPECT_EQ(m.horizontalAdvance(d), m.horizontalAdvance(u'0'));
    EXPECT_EQ(m.horizontalAdvance(QStringLiteral("12:34")), m.horizontalAdvance(QStringLiteral("12 34")));
}

TEST_F(LcdFont, MenuItemAndDialog) {
    home.write("js.ini", "[SYSTEM]\nLCD=1\n");
    SettingsFile ini(home.file("js.ini"));
    LcdFace face;
    face.LoadTick(ini);
    ASSERT_TRUE(face.ticked());
    const auto atLoad = face.AtSettingsLoad(home.path());
    ASSERT_TRUE(atLoad);
    EXPECT_EQ(atLoad->font, (TimeFontChange{kLcd, true, std::nullopt}));

    // Off: the time label's own font name, "Arail" when none was stored.
    LcdFace::Click off = face.N_LCDClick(ini, home.path());
    EXPECT_FALSE(off.ticked);
    EXPECT_EQ(off.font, (TimeFontChange{"Arail", false, FontStyle{}}));
    EXPECT_FALSE(face.AtSettingsLoad(home.path()));
    ini.WriteString("TimeLabel", "FontName", "DejaVu Sans");
    face.N_LCDClick(ini, home.path());
    EXPECT_EQ(face.N_LCDClick(ini, home.path()).font.family, "DejaVu Sans");

    // Around the settings dialog: off before, on again after only when it was on.
    EXPECT_FALSE(face.BeforeDialog());
    EXPECT_FALSE(face.AfterDialog());
    face.N_LCDClick(ini, home.path());
    EXPECT_TRUE(face.BeforeDialog());
    EXPECT_TRUE(face.AfterDialog());

    QFont bold(QStringLiteral("DejaVu Sans"), 40, QFont::Bold, true);
    ApplyTimeFont(bold, TimeFontChange{kLcd, true, std::nullopt});
    EXPECT_EQ(bold.family(), kLcd);
    EXPECT_FALSE(bold.bold() || bold.italic());
    EXPECT_EQ(bold.pointSize(), 40);

    // Off again: the stored bold and italic come back with the stored family; the dialog saves them.
    ini.WriteString("TimeLabel", "FontStyle", "[fsBold,fsItalic]");
    face.N_LCDClick(ini, home.path());
    ASSERT_FALSE(face.ticked());
    face.N_LCDClick(ini, home.path());
    const LcdFace::Click back = face.N_LCDClick(ini, home.path());
    ApplyTimeFont(bold, back.font);
    EXPECT_EQ(bold.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(bold.bold() && bold.italic());
}

}  // namespace
}  // namespace lcd
