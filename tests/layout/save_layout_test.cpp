#include "display/layout/save_layout.h"

#include <gtest/gtest.h>

#include "display/layout/window_drag.h"
#include "display/layout/window_mode.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"
#include "support/temp_home.h"

namespace layout {
namespace {

LayoutSnapshot Snapshot(int mode) {
    LayoutSnapshot s;
    s.showMode = mode;
    for (int tag = 1; tag < kTagCount; ++tag) {
        s.present[tag] = true;
        s.positions[tag] = QPoint(tag * 10, tag * 100);
        s.fontSizes[tag] = 20 + tag;
    }
    s.fontSizes[kGif] = 0;
    s.windowPos = QPoint(33, 44);
    return s;
}

QStringList Keys(const std::vector<SettingWrite>& writes) {
    QStringList out;
    for (const SettingWrite& w : writes)
        out << w.section + '/' + w.key + '=' + QString::number(w.value);
    return out;
}

TEST(SaveLayout, FullScreenWritesPositionsThenFontSizes) {
    const QStringList expected{
        "TimeLabel/FontSize=25",   "TIMELABEL/Top0=500",     "TIMELABEL/left0=50",      "SYSTEM/Title1Top0=100",
        "SYSTEM/Title1Left0=10",   "SYSTEM/Title2Top0=200",  "SYSTEM/Title2Left0=20",   "SYSTEM/NoteTop0=300",
        "SYSTEM/NoteLeft0=30",     "SYSTEM/GroupTop0=400",   "SYSTEM/GroupLeft0=40",    "SYSTEM/GIFTop0=600",
        "SYSTEM/GIFleft0=60",      "SYSTEM/MarqueeTop0=700", "SYSTEM/MarqueeLeft0=70",  "Schedule/OffsetTop0=800",
        "Schedule/OffsetLeft0=80", "Marquee/FontSize=27",    "Title1/FontSize=21",      "Title2/FontSize=22",
        "NoteLabel/FontSize=23",   "Group/FontSize=24",      "OffsetLabel/FontSize=28",
    };
    EXPECT_EQ(Keys(SaveLayout(Snapshot(kFullScreen))), expected);
}

TEST(SaveLayout, CustomSizeAlsoStoresTheWindowTimeOnlyOnlyTheFontSize) {
    const QStringList custom = Keys(SaveLayout(Snapshot(kCustomSize)));
    ASSERT_EQ(custom.size(), 25);
    EXPECT_EQ(custom[1], "TIMELABEL/Top2=500");
    EXPECT_EQ(custom[23], "SYSTEM/left_user=33");
    EXPECT_EQ(custom[24], "SYSTEM/Top_user=44");
    EXPECT_EQ(Keys(SaveLayout(Snapshot(kTimeOnly))), QStringList{"TimeLabel/FontSize=25"});
}

// A window without the GIF and the marquee leaves their places and the marquee's font size alone, in
// every mode that stores positions; they are written again once the elements exist.
TEST(SaveLayout, ElementsTheWindowLacksKeepTheirStoredValues) {
    for (int mode : {kFullScreen, kCustomSize}) {
        SCOPED_TRACE(mode);
        const QByteArray shared =
            "[SYSTEM]\nGIFTop0=11\nGIFleft0=12\nMarqueeTop0=13\nMarqueeLeft0=14\n"
            "GIFTop2=21\nGIFleft2=22\nMarqueeTop2=23\nMarqueeLeft2=24\n[Marquee]\nFontSize=36\n";
        TempHome home;
        home.write("js.ini", shared);
        SettingsFile ini(home.file("js.ini"));
        LayoutSnapshot s = Snapshot(mode);
        s.present[kGif] = false;
        s.present[kMarquee] = false;
        const QStringList written = Keys(SaveLayout(s));
        for (const QString& w : written) {
            EXPECT_FALSE(w.contains("GIF", Qt::CaseInsensitive) || w.contains("Marquee", Qt::CaseInsensitive))
                << w.toStdString();
        }
        EXPECT_TRUE(written.contains("Group/FontSize=24"));
        ApplyWrites(ini, SaveLayout(s));
        const QString m = QString::number(mode);
        const std::pair<const char*, int> kept[] = {
            {"GIFTop", 11}, {"GIFleft", 12}, {"MarqueeTop", 13}, {"MarqueeLeft", 14}};
        for (const auto& [stem, zeroValue] : kept)
            EXPECT_EQ(ini.ReadInteger("SYSTEM", stem + m, -1), zeroValue + 10 * mode / 2) << stem;
        EXPECT_EQ(ini.ReadInteger("Marquee", "FontSize", -1), 36);

        s.present[kMarquee] = true;
        ApplyWrites(ini, SaveLayout(s));
        EXPECT_EQ(ini.ReadInteger("SYSTEM", "MarqueeTop" + m, -1), 700);
        EXPECT_EQ(ini.ReadInteger("Marquee", "FontSize", -1), 27);
        EXPECT_EQ(ini.ReadInteger("SYSTEM", "GIFTop" + m, -1), 11 + 10 * mode / 2);
    }
}

// Written with one spelling, read back with the other: the mode-2 layout comes back as stored.
TEST(SaveLayout, RoundTripsThroughJsIni) {
    TempHome home;
    home.write("js.ini", "[system]\nshowmode=2\nwidth=640\nheight=480\n[Title1]\ncenter=0\n");
    SettingsFile ini(home.file("js.ini"));
    ApplyWrites(ini, SaveLayout(Snapshot(kCustomSize)));

    const WindowModeSettings s = ReadWindowModeSettings(ini);
    ASSERT_EQ(s.showMode, kCustomSize);
    EXPECT_EQ(s.width, 640);
    EXPECT_EQ(s.leftUser, 33);
    EXPECT_EQ(s.topUser, 44);
    EXPECT_FALSE(s.centre.title1);
    EXPECT_TRUE(s.centre.time);
    for (int tag = 1; tag < kTagCount; ++tag) {
        EXPECT_EQ(s.storedTop[tag], tag * 100) << tag;
        EXPECT_EQ(s.storedLeft[tag], tag * 10) << tag;
    }
    EXPECT_EQ(ini.ReadInteger("Group", "FontSize", 0), 24);
    EXPECT_FALSE(ini.SectionExists("system0"));
    // Nothing of mode 0 was stored.
    EXPECT_FALSE(ReadOptionalInt(ini, keys::At(keys::sys::Title1Top, u'0')).has_value());
}

TEST(ReadWindowModeSettings, AbsentAndBrokenValuesLeaveTheComputedDefaults) {
    TempHome home;
    home.write("js.ini", "[SYSTEM]\nShowMode=0\nTitle1Top0=abc\nNoteTop0=0\nTransparent=0xC8\nLeft=7\n");
    SettingsFile ini(home.file("js.ini"));
    const WindowModeSettings s = ReadWindowModeSettings(ini);
    EXPECT_FALSE(s.storedTop[kTitle1].has_value());
    EXPECT_EQ(s.storedTop[kNote], 0);
    EXPECT_FALSE(s.width.has_value());
    EXPECT_EQ(s.left, 7);
    EXPECT_EQ(s.transparent, 200);
    EXPECT_EQ(s.colorStyle, 5);
    EXPECT_EQ(s.imageStyle, 3);
    EXPECT_FALSE(HintsEnabled(ini));
}

// Every name the layout writes is one the settings catalogue knows (reads go through handles).
TEST(LayoutKeys, AreAllInTheCatalogue) {
    std::vector<SettingWrite> writes = SaveLayout(Snapshot(kCustomSize));
    const auto more0 = SaveLayout(Snapshot(kFullScreen));
    writes.insert(writes.end(), more0.begin(), more0.end());
    for (int mode : {kTimeOnly, kCustomSize}) {
        for (const SettingWrite& w : WritesAfterMove(mode, {1, 2}))
            writes.push_back(w);
    }
    writes.push_back(N_buttonClick(kFullScreen, true)->write);
    for (const PositionKeys& row : PositionKeyTable()) {
        for (QChar mode : {u'0', u'2'}) {
            writes.push_back(WriteOf(keys::At(*row.top, mode), 0));
            writes.push_back(WriteOf(keys::At(*row.left, mode), 0));
        }
    }
    for (const SettingWrite& w : writes)
        EXPECT_NE(keys::Find(w.section, w.key), nullptr) << w.section.toStdString() << "/" << w.key.toStdString();
}

}  // namespace
}  // namespace layout
