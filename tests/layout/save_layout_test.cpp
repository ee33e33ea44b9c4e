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
        "TimeLabel/FontSize=25", "TIMELABEL/Top0=500",     "TIMELABEL/left0=50",     "SYSTEM/Title1Top0=100",
        "SYSTEM/Title1Left0=10", "SYSTEM/Title2Top0=200",  "SYSTEM/Title2Left0=20",  "SYSTEM/NoteTop0=300",
        "SYSTEM/NoteLeft0=30",   "SYSTEM/GroupTop0=400",   "SYSTEM/GroupLeft0=40",   "SYSTEM/GIFTop0=600",
        "SYSTEM/GIFleft0=60",    "SYSTEM/MarqueeTop0=700", "SYSTEM/MarqueeLeft0=70", "Marquee/FontSize=27",
        "Title1/FontSize=21",    "Title2/FontSize=22",     "NoteLabel/FontSize=23",  "Group/FontSize=24",
    };
    EXPECT_EQ(Keys(SaveLayout(Snapshot(kFullScreen))), expected);
}

TEST(SaveLayout, CustomSizeAlsoStoresTheWindowTimeOnlyOnlyTheFontSize) {
    const QStringList custom = Keys(SaveLayout(Snapshot(kCustomSize)));
    ASSERT_EQ(custom.size(), 22);
    EXPECT_EQ(custom[1], "TIMELABEL/Top2=500");
    EXPECT_EQ(custom[20], "SYSTEM/left_user=33");
    EXPECT_EQ(custom[21], "SYSTEM/Top_user=44");
    EXPECT_EQ(Keys(SaveLayout(Snapshot(kTimeOnly))), QStringList{"TimeLabel/FontSize=25"});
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
    EXPECT_FALSE(ReadOptionalInt(ini, "SYSTEM", "Title1Top0").has_value());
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

// Every name the layout writes or reads is one the settings catalogue knows, so a misspelt key shows here.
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
        for (int mode : {kFullScreen, kCustomSize}) {
            writes.push_back({row.section, keys::ModeKey(row.topRead, mode), 0});
            writes.push_back({row.section, keys::ModeKey(row.leftRead, mode), 0});
        }
    }
    for (const char* name : {key::kShowMode, key::kWidth, key::kHeight, key::kLeftUserRead, key::kTopUser,
                             key::kLeftRead, key::kTop, key::kTransparentWhenOnlyTime, key::kTransparent,
                             key::kCanotBemini, key::kHint, key::kGroup, key::k2Desktop, key::kShowButtons}) {
        writes.push_back({key::kSystem, name, 0});
    }
    for (const char* section : {"Title1", "Title2", key::kTimeLabel})
        writes.push_back({section, key::kCenter, 0});
    writes.push_back({key::kBk, key::kColorStyle, 0});
    writes.push_back({key::kBk, key::kImageStyle, 0});
    for (const SettingWrite& w : writes)
        EXPECT_NE(keys::Find(w.section, w.key), nullptr) << w.section.toStdString() << "/" << w.key.toStdString();
}

}  // namespace
}  // namespace layout
