/*
 * Tests LoadLabelFont and SaveLabelFont, which keep a label's font, colour and text effect as a
 * fixed sequence of keys in one js.ini section, with the texture picture stored beside the file as
 * the section name plus .jpg. Each test gets a fresh temporary home and a SettingsFile over its
 * js.ini. A fully unusual label checks the round trip and the key order. Other cases check that
 * absent keys keep the caller's effect values, that out-of-range styles and hand-edited font
 * styles are handled, how picture files are read and written, and that stored font names resolve
 * to installed fonts of a similar kind.
 */
#include "settings/label_font.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QRawFont>

#include "settings/settings_file.h"
#include "support/temp_home.h"

namespace {

class LabelFontTest : public ::testing::Test {
  protected:
    TempHome home;
    // Built after home, which supplies its file path.
    SettingsFile settings{home.file("js.ini")};

    static QImage Picture(QColor colour) {
        QImage image(16, 8, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
    // Sets every field away from its default and uses distinct effect numbers, so a key saved or
    // loaded into the wrong field shows up in the comparison.
    static LabelFont Unusual() {
        LabelFont label;
        label.font.setFamily("Noto Sans");
        label.font.setPointSize(72);
        label.font.setBold(true);
        label.font.setItalic(true);
        label.color = 255;
        TextEffect& e = label.effect;
        // Positional initialiser in TextEffect's member order.
        e = {7, 8, 9, 10, -45, true, true, true, true, 11, 12, 13, -3, 4, true, 14, 15, 5, true, 3, Picture(Qt::red)};
        return label;
    }
};

TEST_F(LabelFontTest, RoundTripInTheFixedKeyOrder) {
    const LabelFont saved = Unusual();
    SaveLabelFont(settings, saved, "TimeLabel");
    QString order;
    for (const QByteArray& line : home.read("js.ini").split('\n'))
        order += line.left(line.indexOf('=')) + ' ';
    EXPECT_EQ(order.trimmed().toStdString(),
              "FontSize FontName FontColor FontStyle Alpha Blur Noise Spray Angle Outline HorzMirror "
              "VertMirror Shadow ShadowAlpha ShadowBlur ShadowColor ShadowOffsetX ShadowOffsetY Gradual "
              "GradualStartColor GradualEndColor GradualStyle Texture TextureMode");
    // Bold and italic are stored in the bracketed style set; the section is read back in upper
    // case.
    EXPECT_EQ(settings.ReadString("TIMELABEL", "FontStyle", ""), "[fsBold,fsItalic]");
    // The texture picture is written beside js.ini as the section name plus .jpg.
    EXPECT_TRUE(QFile::exists(home.file("TimeLabel.jpg")));

    LabelFont loaded;
    ASSERT_TRUE(LoadLabelFont(settings, loaded, "TimeLabel"));
    EXPECT_EQ(loaded.font.family(), "Noto Sans");
    EXPECT_EQ(loaded.font.pointSize(), 72);
    EXPECT_TRUE(loaded.font.bold() && loaded.font.italic() && !loaded.font.underline());
    EXPECT_EQ(loaded.color, 255);
    TextEffect expected = saved.effect;
    // The picture is compared on its own because JPEG changes pixels; both sides drop it before
    // operator== compares the rest.
    expected.texturePicture = QImage();
    TextEffect actual = loaded.effect;
    ASSERT_FALSE(actual.texturePicture.isNull());
    EXPECT_EQ(actual.texturePicture.size(), QSize(16, 8));
    EXPECT_GT(qRed(actual.texturePicture.pixel(3, 3)), 200);  // JPEG: near, not exact
    actual.texturePicture = QImage();
    EXPECT_EQ(actual, expected);
}

TEST_F(LabelFontTest, AbsentKeysLeaveCurrentValuesAndFontDefaults) {
    home.write("js.ini", "[Title1]\nAlpha=50\n");
    LabelFont label;
    label.effect.shadow = true;  // as the title labels start
    label.effect.blur = 33;
    ASSERT_TRUE(LoadLabelFont(settings, label, "Title1"));
    // Absent font keys take defaults: family 宋体, size 48, colour 0, not bold.
    EXPECT_EQ(label.font.family(), QStringLiteral("宋体"));
    EXPECT_EQ(label.font.pointSize(), 48);
    EXPECT_EQ(label.color, 0);
    EXPECT_FALSE(label.font.bold());
    EXPECT_EQ(label.effect.alpha, 50);
    // Absent effect keys keep what the caller set, here shadow and a blur of 33.
    EXPECT_TRUE(label.effect.shadow);
    EXPECT_EQ(label.effect.blur, 33);
    EXPECT_EQ(label.effect.shadowColor, 4473924);
}

TEST_F(LabelFontTest, OutOfRangeStylesBecomeZero) {
    const struct {
        const char* gradual;
        const char* texture;
        int gradualStyle;
        int textureMode;
    } cases[] = {{"5", "3", 5, 3}, {"6", "4", 0, 0}, {"-1", "-2", 0, 0}, {"x", "y", 2, 1}, {"0x2", "$1", 2, 1}};
    // GradualStyle outside 0 to 5 and TextureMode outside 0 to 3 become 0. Text that is not a
    // number, such as x and y, leaves the earlier 2 and 1. The last row gives the same numbers
    // whether its text is ignored or read as 2 and 1.
    for (const auto& c : cases) {
        home.write("js.ini", QByteArray("[Group]\nGradualStyle=") + c.gradual + "\nTextureMode=" + c.texture + "\n");
        LabelFont label;
        label.effect.gradualStyle = 2;
        label.effect.textureMode = 1;
        LoadLabelFont(settings, label, "Group");
        EXPECT_EQ(label.effect.gradualStyle, c.gradualStyle) << c.gradual;
        EXPECT_EQ(label.effect.textureMode, c.textureMode) << c.texture;
    }
}

TEST_F(LabelFontTest, HandEditedFontStyle) {
    const struct {
        const char* text;
        bool bold;
        bool italic;
    } cases[] = {{"fsItalic fsBold", true, true}, {"[FSBOLD,FSITALIC]", false, false}, {"[fsItalic]", false, true}};
    // Style names match only in their stored case, so FSBOLD sets neither style. A space-separated
    // list without brackets still works, and a stored style clears a bold that was set before.
    for (const auto& c : cases) {
        home.write("js.ini", QByteArray("[Marquee]\nFontStyle=") + c.text + "\n");
        LabelFont label;
        label.font.setBold(true);
        LoadLabelFont(settings, label, "Marquee");
        EXPECT_EQ(label.font.bold(), c.bold) << c.text;
        EXPECT_EQ(label.font.italic(), c.italic) << c.text;
    }
}

TEST_F(LabelFontTest, TexturePictureFile) {
    LabelFont label;
    label.effect.texturePicture = Picture(Qt::blue);
    home.write("js.ini", "[TimeLabel]\nTexture=1\n");
    // Texture on but no file: the picture stays.
    EXPECT_TRUE(LoadLabelFont(settings, label, "TimeLabel"));
    EXPECT_EQ(label.effect.texturePicture.pixelColor(0, 0), QColor(Qt::blue));

    // A damaged file: the picture stays and the caller learns of it.
    home.write("TimeLabel.jpg", "not a jpeg at all");
    EXPECT_FALSE(LoadLabelFont(settings, label, "TimeLabel"));
    EXPECT_EQ(label.effect.texturePicture.pixelColor(0, 0), QColor(Qt::blue));

    // Texture off: the file is not read.
    QFile::remove(home.file("TimeLabel.jpg"));
    // Saved as JPEG so that the next load finds a readable file.
    Picture(Qt::green).save(home.file("TimeLabel.jpg"), "JPEG");
    home.write("js.ini", "[TimeLabel]\nTexture=0\n");
    EXPECT_TRUE(LoadLabelFont(settings, label, "TimeLabel"));
    EXPECT_EQ(label.effect.texturePicture.pixelColor(0, 0), QColor(Qt::blue));

    // The section spelled differently by the reader still finds the picture.
    home.write("js.ini", "[TimeLabel]\nTexture=1\n");
    // Loaded through TIMELABEL, the picture still comes from TimeLabel.jpg, the path TexturePath
    // gives.
    EXPECT_TRUE(LoadLabelFont(settings, label, "TIMELABEL"));
    EXPECT_GT(qGreen(label.effect.texturePicture.pixel(0, 0)), 200);
    EXPECT_EQ(TexturePath("TimeLabel"), home.file("TimeLabel.jpg"));
}

TEST_F(LabelFontTest, NoPictureWritesNoFileAndKeepsTheOldOne) {
    // A LabelFont without a picture writes none and leaves the old file as it was.
    home.write("Title2.jpg", "old");
    LabelFont label;
    SaveLabelFont(settings, label, "Title2");
    EXPECT_EQ(home.read("Title2.jpg"), "old");
}

TEST_F(LabelFontTest, UnwritablePictureThrows) {
    // A directory at the picture's path makes writing the picture fail.
    QDir(home.path()).mkdir("Title1.jpg");  // a folder where the picture should go
    LabelFont label = Unusual();
    try {
        SaveLabelFont(settings, label, "Title1");
        ADD_FAILURE() << "no error";
    } catch (const SettingsWriteError& e) {
        EXPECT_EQ(e.message(), "Unable to write to " + home.file("Title1.jpg"));
    }
    // Keys are written in order and the error stops the save: FontSize was stored, Alpha was not.
    EXPECT_EQ(settings.ReadInteger("Title1", "FontSize", 0), 72);  // written before the picture
    EXPECT_EQ(settings.ReadInteger("Title1", "Alpha", -1), -1);    // the routine ended there
}

}  // namespace

TEST_F(LabelFontTest, HugeFontSizeIsKeptAsStored) {
    // The renderer limits what it draws; the file keeps what the user wrote.
    home.write("js.ini", "[Title2]\nFontSize=100000\n");
    LabelFont label;
    ASSERT_TRUE(LoadLabelFont(settings, label, "Title2"));
    // FontSize gets no upper bound on loading or on saving.
    EXPECT_EQ(label.font.pointSize(), 100000);
    SaveLabelFont(settings, label, "Title2");
    EXPECT_EQ(settings.ReadInteger("Title2", "FontSize", 0), 100000);
}

TEST_F(LabelFontTest, WindowsFontNamesResolveToInstalledFontsOfTheirKind) {
    // Fonts of each kind that scripts/install-deps provides (or better ones that may be installed).
    const QStringList serifCjk{"AR PL UMing CN", "Noto Serif CJK SC", "Source Han Serif SC", "AR PL SungtiL GB"};
    // Under a Chinese locale (as tests run) fontconfig gives some families their Chinese names.
    const QStringList sansCjk{"Noto Sans CJK SC",  "Source Han Sans SC", "WenQuanYi Micro Hei",
                              "WenQuanYi Zen Hei", "文泉驿微米黑",       "文泉驿正黑",
                              "思源黑体"};
    const QStringList sans{"Liberation Sans", "Arimo", "Nimbus Sans"};
    const QStringList serif{"Liberation Serif", "Tinos", "Nimbus Roman"};
    const QStringList mono{"Liberation Mono", "Cousine", "Nimbus Mono PS"};
    const struct {
        const char* stored;
        const QStringList& kind;
    } cases[] = {
        {"宋体", serifCjk},    {"SimSun", serifCjk}, {"黑体", sansCjk}, {"微软雅黑", sansCjk},      {"Arial", sans},
        {"Arail", sans},       {"Tahoma", sans},     {"Verdana", sans}, {"Times New Roman", serif}, {"Georgia", serif},
        {"Courier New", mono}, {"Consolas", mono},
    };
    for (const auto& c : cases) {
        const QString stored = QString::fromUtf8(c.stored);
        home.write("js.ini", "[Title1]\nFontName=" + stored.toUtf8() + "\n");
        LabelFont label;
        ASSERT_TRUE(LoadLabelFont(settings, label, "Title1"));
        EXPECT_EQ(label.font.family(), stored) << "the name is saved back as it was";
        // QFontInfo reports the family the font system actually matched, while family() keeps the
        // stored name.
        const QString resolved = QFontInfo(label.font).family();
        EXPECT_TRUE(c.kind.contains(resolved)) << c.stored << " resolved to " << resolved.toStdString();
        // Compares list addresses to pick out the CJK cases, which must also have a glyph for 宋.
        if (&c.kind == &serifCjk || &c.kind == &sansCjk) {
            EXPECT_TRUE(QRawFont::fromFont(label.font).supportsCharacter(u'宋')) << c.stored;
        }
    }
}
