// The stage sections, the stage menu and the stage page's load, check, save and delete.
#include <gtest/gtest.h>

#include <QFile>

#include "engine/stage_table.h"
#include "recording_host.h"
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

StagePage Page(int stdMin, int stdSec, std::initializer_list<std::pair<int, int>> alarms, int finalSeconds = -1) {
    StagePage page;
    page.standardMinutes = stdMin;
    page.standardSeconds = stdSec;
    int k = 0;
    for (auto [m, s] : alarms) {
        page.alarmOn[k] = true;
        page.alarmMinutes[k] = m;
        page.alarmSeconds[k] = s;
        ++k;
    }
    page.finalOn = finalSeconds >= 0;
    page.finalSeconds = std::max(finalSeconds, 0);
    return page;
}

struct ValidateCase {
    StagePage page;
    const char* message;  // nullptr: accepted
};
class ValidateTest : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(ValidateTest, FirstFailingCheckGivesItsMessage) {
    const ValidateCase& c = GetParam();
    const std::optional<QString> result = ValidateStage(c.page);
    if (c.message == nullptr) {
        EXPECT_FALSE(result.has_value()) << result->toStdString();
    } else {
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, QString::fromUtf8(c.message));
    }
}

StagePage Gap() {
    StagePage page = Page(5, 0, {{1, 0}, {2, 0}, {3, 0}});
    page.alarmOn[1] = false;
    return page;
}

INSTANTIATE_TEST_SUITE_P(
    Checks, ValidateTest,
    ::testing::Values(
        ValidateCase{Page(0, 0, {{0, 0}}), "标准时间不能为零！"},  // the zero standard time comes first
        ValidateCase{Gap(), "请从报警1到报警4依次勾选！"},
        ValidateCase{Page(5, 0, {{0, 0}}), "[报警1]时间不能为0或大于等于[标准]时间！"},
        ValidateCase{Page(5, 0, {{1, 0}, {5, 0}}), "[报警2]时间不能为0或大于等于[标准]时间！"},
        ValidateCase{Page(5, 0, {{1, 0}, {2, 0}, {3, 0}, {6, 0}}), "[报警4]时间不能为0或大于等于[标准]时间！"},
        ValidateCase{Page(5, 0, {{1, 0}, {1, 0}}),
                     "请注意：报警时间是\"经过\"您设置的时间动作。\r\n\r\n请检查：[报警n]不能大于等于[报警n+1]"},
        ValidateCase{Page(5, 0, {{1, 0}, {1, 1}}), nullptr},
        ValidateCase{Page(5, 0, {{4, 10}}, 50), "[读秒]时间不能大于等于[标准时间-报警1]"},
        ValidateCase{Page(5, 0, {{4, 10}}, 49), nullptr}, ValidateCase{Page(5, 0, {{1, 0}, {4, 0}}, 59), nullptr},
        ValidateCase{Page(5, 0, {{1, 0}, {4, 30}}, 30), "[读秒]时间不能大于等于[标准时间-报警2]"},
        ValidateCase{Page(0, 10, {}, 59), nullptr}));  // no alarm: the final seconds are not checked

TEST_F(StageTest, MissingSectionReadsAsDefaults) {
    Load("[TIME3]\nName=x\n");
    StageTable table(*settings);
    EXPECT_EQ(table.Read(2), StageRecord{});
    EXPECT_EQ(table.Read(2).standardTotal(), 300);
    EXPECT_TRUE(table.Exists(1));
    EXPECT_FALSE(table.Exists(2));
    EXPECT_TRUE(table.Exists(3));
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

TEST_F(StageTest, SaveWritesEveryKeyInOrderAndLoadReadsItBack) {
    Load("");
    StagePage page = Page(12, 30, {{2, 0}, {10, 10}}, 20);
    FillEmptyStageName(page, 3);
    EXPECT_EQ(page.name, "阶段3");
    SaveStageFromDialog(*settings, 3, page);
    EXPECT_EQ(LoadStageIntoDialog(*settings, 3), page);

    QFile file(home.file(QStringLiteral("js.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList keys;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0)
            keys << QString::fromUtf8(line.left(eq)).trimmed();
    }
    EXPECT_EQ(keys,
              QStringList({"Time_M_ST", "Time_M_A1", "Time_M_A2", "Time_M_A3", "Time_M_A4", "Time_s_ST", "Time_S_A1",
                           "Time_S_A2", "Time_S_A3", "Time_S_A4", "Time_S_djs", "T1", "T2", "T3", "T4", "T6", "Name"}));
    EXPECT_TRUE(BuildStageMenu(*settings).items[2].visible);
}

TEST_F(StageTest, DeleteRefusesStageOneAndErasesOthers) {
    Load("[TIME1]\nTime_M_ST=7\n[TIME2]\nTime_M_ST=8\nName=b\n");
    EXPECT_EQ(DeleteStage(*settings, 1), QStringLiteral("阶段1不能被删除！"));
    EXPECT_EQ(LoadStageIntoDialog(*settings, 1).standardMinutes, 7);
    EXPECT_FALSE(DeleteStage(*settings, 2).has_value());
    EXPECT_FALSE(settings->SectionExists(QStringLiteral("TIME2")));
    EXPECT_EQ(LoadStageIntoDialog(*settings, 2), StageRecord{});
}

TEST(StagePageLimitsTest, LeavingFieldsSetTheAlarmMinuteLimits) {
    StagePage page = Page(8, 0, {{2, 0}, {3, 0}, {5, 0}});
    StagePageLimits limits;
    EXPECT_EQ(limits.alarmMinutesMax[0], 1000);
    limits.SE_M_STExit(page);
    EXPECT_EQ(limits.alarmMinutesMax, (std::array<int, 4>{8, 8, 8, 8}));
    limits.SE_M_A1Exit(page);
    limits.SE_M_A2Exit(page);
    limits.Se_m_A3Exit(page);
    EXPECT_EQ(limits.alarmMinutesMin, (std::array<int, 4>{0, 2, 3, 5}));
}

}  // namespace
