// Ahead of or behind the schedule: the engine driven through a programme with a manual clock, and the
// offset's text and look.
#include <gtest/gtest.h>

#include <QTranslator>

#include "engine/schedule_offset.h"
#include "engine_fixture.h"

namespace {

// Stages of 10, 20 and 15 minutes: 45 minutes planned.
QByteArray Programme(const char* start, bool oneStage = false) {
    QString ini = QStringLiteral("[SYSTEM]\njsMode=1\n[Schedule]\nShowOffset=1\nStart=%1\n[TIME1]\nTime_M_ST=10\n")
                      .arg(QString::fromLatin1(start));
    if (!oneStage)
        ini += QStringLiteral("[TIME2]\nName=B\nTime_M_ST=20\n[TIME3]\nName=C\nTime_M_ST=15\n");
    return ini.toUtf8();
}

class ScheduleTest : public EngineTest {
  protected:
    // Runs "start; wait 600; stop; stage 2; ..." (start clears a stopped timer first; wait counts seconds of
    // ticks; pause toggles; adjust gives or takes seconds).
    void Run(const QString& script) {
        for (const QString& step : script.split(u';', Qt::SkipEmptyParts)) {
            const QStringList words = step.simplified().split(u' ');
            const QString& op = words[0];
            const int n = words.size() > 1 ? words[1].toInt() : 0;
            if (op == u"start") {
                if (engine->state() == TimerEngine::State::Stopped)
                    engine->Action_startExecute();
                engine->Action_startExecute();
            } else if (op == u"stop") {
                engine->Action_stopExecute();
            } else if (op == u"pause") {
                engine->Action_pauseExecute();
            } else if (op == u"stage") {
                engine->SelectStage(n);
            } else if (op == u"wait") {
                Seconds(n);
            } else if (op == u"adjust") {
                ASSERT_TRUE(engine->AdjustTime(n));
            } else {
                FAIL() << step.toStdString();
            }
        }
    }
};

struct ScheduleCase {
    const char* name;
    const char* start;  // [Schedule] Start
    bool oneStage;
    const char* script;
    int offset;
    const char* text;
    ScheduleLook look;
};
class ScheduleCaseTest : public ScheduleTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(ScheduleCaseTest, TheOffsetIsProjectedMinusPlannedEnd) {
    const ScheduleCase c = GetParam();
    Load(Programme(c.start, c.oneStage));
    Run(QString::fromLatin1(c.script));
    const std::optional<ScheduleOffset> schedule = engine->Schedule();
    ASSERT_TRUE(schedule.has_value());
    EXPECT_EQ(schedule->offsetSeconds, c.offset);
    EXPECT_EQ(schedule->Text(), QString::fromUtf8(c.text));
    EXPECT_EQ(schedule->look, c.look);
    EXPECT_EQ(engine->OffsetSeconds(), c.offset);
}
using L = ScheduleLook;
INSTANTIATE_TEST_SUITE_P(
    Cases, ScheduleCaseTest,
    ::testing::Values(
        // From 09:00; the planned start is the first start of the day unless Start says otherwise.
        ScheduleCase{"InOrder", "", false, "start; wait 600; stop; stage 2; start; wait 300", 0, "准点", L::OnTime},
        ScheduleCase{"StageSkipped", "", false, "start; wait 600; stop; stage 3; start; wait 60", -1200, "提前 20:00",
                     L::Ahead},
        ScheduleCase{"StageRunTwice", "", false,
                     "start; wait 600; stop; stage 2; start; wait 1200; stop; stage 1; start; wait 60", 600,
                     "落后 10:00", L::Behind},
        ScheduleCase{"Pause", "", false, "start; wait 60; pause; wait 120", 120, "落后 02:00", L::Behind},
        ScheduleCase{"ShortPauseIsOnTime", "", false, "start; wait 60; pause; wait 30", 30, "准点", L::OnTime},
        ScheduleCase{"Overtime", "", false, "start; wait 720", 120, "落后 02:00", L::Behind},
        ScheduleCase{"TimeGivenWhileRunning", "", false, "start; wait 60; adjust 120", 120, "落后 02:00", L::Behind},
        ScheduleCase{"TimeTakenWhileRunning", "", false, "start; wait 60; adjust -180", -180, "提前 03:00", L::Ahead},
        ScheduleCase{"StoppedEarly", "", false, "start; wait 300; stop", -300, "提前 05:00", L::Ahead},
        ScheduleCase{"PlannedStartInThePast", "08:50", false, "start; wait 60", 600, "落后 10:00", L::Behind},
        ScheduleCase{"PlannedStartInTheFuture", "09:10", false, "start; wait 60", -600, "提前 10:00", L::Ahead},
        ScheduleCase{"NothingRunYet", "9:10", false, "", -600, "提前 10:00", L::Ahead},
        ScheduleCase{"OneStage", "", true, "start; wait 300; pause; wait 40", 40, "落后 00:40", L::Behind}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ScheduleTest, PlannedAndProjectedEnds) {
    Load(Programme(""));
    Run(QStringLiteral("start; wait 60; pause; wait 120"));
    const std::optional<ScheduleOffset> schedule = engine->Schedule();
    ASSERT_TRUE(schedule.has_value());
    const QDate day(2024, 3, 15);
    EXPECT_EQ(schedule->plannedEnd, QDateTime(day, QTime(9, 45)));
    EXPECT_EQ(schedule->projectedEnd, QDateTime(day, QTime(9, 47)));
    EXPECT_EQ(engine->scheduleDay().FirstStart(clock.now()), QDateTime(day, QTime(9, 0)));
}

TEST_F(ScheduleTest, NoOffsetWithoutThePlanOrTheSwitch) {
    Load(Programme(""));
    EXPECT_EQ(engine->Schedule(), std::nullopt);  // nothing started today, no Start
    Load("[Schedule]\nStart=09:10\n");            // ShowOffset off
    engine->Action_startExecute();
    EXPECT_EQ(engine->OffsetSeconds(), std::nullopt);
    Load("[SYSTEM]\njsMode=2\n[Schedule]\nShowOffset=1\nStart=09:10\n");
    EXPECT_EQ(engine->OffsetSeconds(), std::nullopt);
    Load("[Schedule]\nShowOffset=1\nStart=not a time\n");  // read as empty
    EXPECT_EQ(engine->OffsetSeconds(), std::nullopt);
}

TEST(ScheduleDay, AProgrammePastMidnightStaysOneDay) {
    const QDate day(2024, 3, 15);
    ScheduleDay d;
    EXPECT_EQ(d.FirstStart(QDateTime(day, QTime(20, 0))), std::nullopt);
    d.StageStarted(1, QDateTime(day, QTime(20, 0)));
    d.StageStarted(3, QDateTime(day.addDays(1), QTime(0, 20)));
    EXPECT_EQ(d.FirstStart(QDateTime(day.addDays(1), QTime(0, 30))), QDateTime(day, QTime(20, 0)));
    EXPECT_EQ(d.Run(QDateTime(day.addDays(1), QTime(0, 30))).to_string(), "0000001010");
    // The next morning is another day, before and after its first start.
    const QDateTime morning(day.addDays(1), QTime(9, 0));
    EXPECT_EQ(d.FirstStart(morning), std::nullopt);
    EXPECT_TRUE(d.Run(morning).none());
    d.StageStarted(2, morning);
    EXPECT_EQ(d.FirstStart(morning.addSecs(60)), morning);
    EXPECT_EQ(d.Run(morning).to_string(), "0000000100");
    // A long break stays in the day, up to 04:00.
    d.StageStarted(1, morning.addSecs(14 * 3600));
    EXPECT_EQ(d.FirstStart(QDateTime(day.addDays(2), QTime(3, 59))), morning);
    EXPECT_EQ(d.FirstStart(QDateTime(day.addDays(2), QTime(4, 0))), std::nullopt);
}

struct TextCase {
    int offset;
    const char* chinese;
    const char* english;
    ScheduleLook look;
};

// Thirty seconds either way is on time; beyond, minutes and seconds as the time label writes them.
TEST(ScheduleOffsetText, WordsAndLookFollowTheSign) {
    const TextCase cases[] = {
        {0, "准点", "on time", L::OnTime},
        {30, "准点", "on time", L::OnTime},
        {-30, "准点", "on time", L::OnTime},
        {31, "落后 00:31", "00:31 behind", L::Behind},
        {-31, "提前 00:31", "00:31 ahead", L::Ahead},
        {200, "落后 03:20", "03:20 behind", L::Behind},
        {-70, "提前 01:10", "01:10 ahead", L::Ahead},
        {4500, "落后 75:00", "75:00 behind", L::Behind},
    };
    const QDateTime now(QDate(2024, 3, 15), QTime(9, 0));
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/tickora_en.qm")));
    for (const TextCase& c : cases) {
        // One stage of 10:00 planned from now, with 10:00 + offset left.
        const ScheduleOffset o = ScheduleOffset::Of({{{1, 600}}, now, 1, 600 + c.offset, {}, now});
        EXPECT_EQ(o.offsetSeconds, c.offset);
        EXPECT_EQ(o.look, c.look) << c.offset;
        EXPECT_EQ(o.Text(), QString::fromUtf8(c.chinese));
        QCoreApplication::installTranslator(&english);
        EXPECT_EQ(o.Text(), QString::fromUtf8(c.english));
        QCoreApplication::removeTranslator(&english);
    }
}

}  // namespace
