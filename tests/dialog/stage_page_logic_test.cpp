// The stage page's load, check, save and delete, and the stage timeline's scale and markers.
#include <gtest/gtest.h>

#include <QFile>

#include "dialog/stage_page_logic.h"
#include "dialog/stage_timeline_logic.h"
#include "settings/settings_file.h"
#include "support/temp_home.h"

namespace {

// Writes the given ini text into a temporary js.ini and opens a SettingsFile over it.
class StageTest : public ::testing::Test {
  protected:
    void Load(const QByteArray& ini) {
        home.write(QStringLiteral("js.ini"), ini);
        settings = std::make_unique<SettingsFile>(home.file(QStringLiteral("js.ini")));
    }
    TempHome home;
    std::unique_ptr<SettingsFile> settings;
};

// Alarms are switched on from alarm 1 upward in the order given; a negative finalSeconds, the
// default, leaves the final countdown off with 0 seconds.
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

// A null message means ValidateStage must accept the page; otherwise it must return exactly that
// message.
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

// Alarms 1 and 3 are on while alarm 2 is off, a gap in the order the checks require.
StagePage Gap() {
    StagePage page = Page(5, 0, {{1, 0}, {2, 0}, {3, 0}});
    page.alarmOn[1] = false;
    return page;
}

// The cases follow the check order. Page(5, 0, {{4, 10}}, 50): 300 s of standard time less 250 s
// for alarm 1 leaves 50, so 50 final seconds is refused and 49 passes; with two alarms the last
// one sets the bound, 300 - 270 = 30.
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

// Saves stage 3 into an empty file, reads it back equal, then collects the keys in the order they
// appear in the file.
TEST_F(StageTest, SaveWritesEveryKeyInOrderAndLoadReadsItBack) {
    Load("");
    StagePage page = Page(12, 30, {{2, 0}, {10, 10}}, 20);
    // An empty name is filled in from the stage number.
    FillEmptyStageName(page, 3);
    EXPECT_EQ(page.name, "阶段3");
    SaveStageFromDialog(*settings, 3, page);
    EXPECT_EQ(LoadStageIntoDialog(*settings, 3), page);

    QFile file(home.file(QStringLiteral("js.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList keys;
    // Every line with an '=' after its first character counts as a key, so section headers are
    // skipped.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0)
            keys << QString::fromUtf8(line.left(eq)).trimmed();
    }
    EXPECT_EQ(keys,
              QStringList({"Time_M_ST", "Time_M_A1", "Time_M_A2", "Time_M_A3", "Time_M_A4", "Time_s_ST", "Time_S_A1",
                           "Time_S_A2", "Time_S_A3", "Time_S_A4", "Time_S_djs", "T1", "T2", "T3", "T4", "T6", "Name"}));
    // After stage 3 is saved, the menu item at index 2 is visible.
    EXPECT_TRUE(BuildStageMenu(*settings).items[2].visible);
}

TEST_F(StageTest, DeleteRefusesStageOneAndErasesOthers) {
    // Stage 1 is refused with a message and keeps its data; stage 2 returns no message, its
    // [TIME2] section is gone, and loading it gives a default StageRecord.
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
    // Each alarm's minute maximum starts at 1000. Leaving the standard minutes field sets all four
    // maximums to 8, and leaving alarm n's field makes its minutes the minimum for alarm n+1, so
    // 2, 3 and 5 become the minimums of alarms 2 to 4.
    EXPECT_EQ(limits.alarmMinutesMax[0], 1000);
    limits.SE_M_STExit(page);
    EXPECT_EQ(limits.alarmMinutesMax, (std::array<int, 4>{8, 8, 8, 8}));
    limits.SE_M_A1Exit(page);
    limits.SE_M_A2Exit(page);
    limits.Se_m_A3Exit(page);
    EXPECT_EQ(limits.alarmMinutesMin, (std::array<int, 4>{0, 2, 3, 5}));
}

// RefreshStageTimeline: every example of the dialog's description, plus the marker positions.
struct TimelineCase {
    const char* what;
    StagePage page;
    bool reversed;
    bool visible;
    bool inSeconds;
    int maximum, majorTicks, minorTicks;
};
class TimelineTest : public ::testing::TestWithParam<TimelineCase> {};

// Only the scale is checked here, and when the timeline is hidden nothing past visible is checked.
TEST_P(TimelineTest, ScaleAndTicks) {
    const TimelineCase& c = GetParam();
    const TimelineScale s = RefreshStageTimeline(c.page, c.reversed);
    EXPECT_EQ(s.visible, c.visible) << c.what;
    if (!c.visible)
        return;
    EXPECT_EQ(s.inSeconds, c.inSeconds) << c.what;
    EXPECT_EQ(s.maximum, c.maximum) << c.what;
    EXPECT_EQ(s.majorTicks, c.majorTicks) << c.what;
    EXPECT_EQ(s.minorTicks, c.minorTicks) << c.what;
}

// 2:30 is 150 s, shown in seconds, and 3:00 stays in seconds at 180; 0:45 hides the timeline; from
// 4 minutes up the scale counts minutes, with the maximum equal to the minutes.
INSTANTIATE_TEST_SUITE_P(
    Examples, TimelineTest,
    ::testing::Values(TimelineCase{"2:30, a scale of seconds", Page(2, 30, {}), false, true, true, 150, 3, 5},
                      TimelineCase{"0:45 hides the timeline", Page(0, 45, {}), false, false, false, 0, 0, 0},
                      TimelineCase{"3:00 still in seconds", Page(3, 0, {}), false, true, true, 180, 4, 5},
                      TimelineCase{"20 minutes, every 5", Page(20, 0, {}), false, true, false, 20, 5, 4},
                      TimelineCase{"30 minutes, every 6", Page(30, 0, {}), false, true, false, 30, 6, 5},
                      TimelineCase{"11 minutes, too many majors", Page(11, 0, {}), false, true, false, 11, 12, 1},
                      TimelineCase{"4 minutes, no divisor", Page(4, 0, {}), false, true, false, 4, 5, 0},
                      TimelineCase{"63 minutes, the last divisor decides", Page(63, 0, {}), false, true, false, 63, 8,
                                   8}));

TEST(TimelineMarkers, CountDownRunsFromTheRightAndCountUpFromTheLeft) {
    StagePage page = Page(10, 0, {{2, 0}, {5, 0}}, 30);
    const TimelineScale down = RefreshStageTimeline(page, false);
    EXPECT_DOUBLE_EQ(down.alarm[0], 8.0);  // 1 - 120/600 of 10 minutes
    EXPECT_DOUBLE_EQ(down.alarm[1], 5.0);
    EXPECT_DOUBLE_EQ(down.finalSeconds, 0.5);
    EXPECT_TRUE(down.alarmVisible[0] && down.alarmVisible[1] && down.finalVisible);
    EXPECT_FALSE(down.alarmVisible[2] || down.alarmVisible[3]);

    const TimelineScale up = RefreshStageTimeline(page, true);
    EXPECT_DOUBLE_EQ(up.alarm[0], 2.0);
    EXPECT_DOUBLE_EQ(up.finalSeconds, 9.5);
    // A disabled alarm has the fraction 0 and stays hidden, even where its time is set.
    page.alarmOn[1] = false;
    page.finalOn = false;
    const TimelineScale off = RefreshStageTimeline(page, true);
    EXPECT_FALSE(off.alarmVisible[1]);
    EXPECT_FALSE(off.finalVisible);
}

}  // namespace
