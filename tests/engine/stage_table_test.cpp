// The stage sections and the stage menu.
#include <gtest/gtest.h>

#include "engine/stage_table.h"
#include "settings/settings_file.h"
#include "support/temp_home.h"

namespace {

class StageTest : public ::testing::Test {
  protected:
    void Load(const QByteArray& ini) {
        home.write(QStringLiteral("js.ini"), ini);
        settings = std::make_unique<SettingsFile>(home.file(QStringLiteral("js.ini")));
    }
    TempHome home;
    std::unique_ptr<SettingsFile> settings;
};

TEST_F(StageTest, MissingSectionReadsAsDefaults) {
    Load("[TIME3]\nName=x\n");
    StageTable table(*settings);
    EXPECT_EQ(table.Read(2), StageRecord{});
    EXPECT_EQ(table.Read(2).standardTotal(), 300);
    EXPECT_TRUE(table.Exists(1));
    EXPECT_FALSE(table.Exists(2));
    EXPECT_TRUE(table.Exists(3));
}

// Hand-edited times beyond the dialog's ranges are held to them; the file keeps what was typed.
TEST_F(StageTest, TimesOutsideTheDialogsRangesAreHeldToThem) {
    Load("[TIME1]\nTime_M_ST=99999999\nTime_S_ST=75\nTime_M_A1=-4\nTime_S_A1=99\nTime_S_djs=600\n");
    const StageRecord r = StageTable(*settings).Read(1);
    EXPECT_EQ(r.standardMinutes, 1000);
    EXPECT_EQ(r.standardSeconds, 59);
    EXPECT_EQ(r.alarmMinutes[0], 0);
    EXPECT_EQ(r.alarmSeconds[0], 59);
    EXPECT_EQ(r.finalSeconds, 59);
    EXPECT_EQ(settings->ReadString(QStringLiteral("TIME1"), QStringLiteral("Time_M_ST"), {}),
              QStringLiteral("99999999"));
}

TEST_F(StageTest, NextStageSkipsAbsentSectionsAndWrapsToOne) {
    Load("[TIME2]\nName=b\n[TIME5]\nTime_M_ST=3\n[TIME9]\nName=i\n");
    StageTable table(*settings);
    EXPECT_EQ(table.NextStage(1), 2);
    EXPECT_EQ(table.NextStage(2), 5);
    EXPECT_EQ(table.NextStage(5), 9);
    EXPECT_EQ(table.NextStage(9), 1);
    EXPECT_EQ(table.NextStage(6), 9);
}

TEST_F(StageTest, MenuShowsNamedStagesOnly) {
    Load("[TIME2]\nName=Opening\n[TIME3]\nName=   \n[TIME4]\nTime_M_ST=3\n");
    const StageMenu menu = BuildStageMenu(*settings, 2);
    EXPECT_EQ(menu.items[0].caption, "1   Ctrl+1");
    EXPECT_TRUE(menu.items[0].visible);
    EXPECT_TRUE(menu.items[0].enabled);
    EXPECT_EQ(menu.items[1].caption, "2 Opening  Ctrl+2");
    EXPECT_TRUE(menu.items[1].enabled);
    for (int k : {3, 4, 9}) {
        EXPECT_FALSE(menu.items[k - 1].visible) << k;
        EXPECT_FALSE(menu.items[k - 1].enabled) << k;
    }
    EXPECT_EQ(menu.defaultStage, 2);
}

}  // namespace
