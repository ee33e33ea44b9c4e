#include "sound/sentences.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    TimerMode mode;
    int stdM, stdS;
    int m, s;
    bool countingUp;
    bool remaining;
    const char* expected;
};

// The timing values a table row describes (both tables share these columns).
template <typename Row>
TimingValues Values(const Row& c) {
    TimingValues t;
    t.mode = c.mode;
    t.standardMinutes = c.stdM;
    t.standardSeconds = c.stdS;
    t.minutes = c.m;
    t.seconds = c.s;
    t.countingUp = c.countingUp;
    return t;
}

TimingValues Running(const Case& c) {
    TimingValues t = Values(c);
    t.running = true;
    return t;
}

TEST(Sentences, AnnounceTable) {
    const TimerMode up = TimerMode::CountUp, down = TimerMode::CountDown, sys = TimerMode::SystemTime;
    const Case cases[] = {
        // count up, remaining
        {up, 5, 0, 3, 20, false, true, "Remain T1 min T40 sec"},
        {up, 5, 0, 5, 7, false, true, "overtime T7 sec"},
        {up, 5, 0, 7, 0, false, true, "overtime T2 minute"},
        {up, 5, 0, 4, 0, false, true, "Remain T1 minute"},
        {up, 5, 0, 4, 59, false, true, "Remain T1 sec"},
        {up, 5, 0, 5, 0, false, true, "Remain T0 sec"},
        {up, 5, 0, 6, 30, false, true, "overtime T1 min T30 sec"},
        {up, 5, 0, 0, 55, false, true, "Remain T4 min T05 sec"},
        {up, 0, 0, 0, 3, false, true, "overtime T3 sec"},
        // count down, remaining: the counters already show what is left or the overtime
        {down, 10, 0, 6, 58, false, true, "Remain T6 min T58 sec"},
        {down, 10, 0, 0, 9, false, true, "Remain T9 sec"},
        {down, 10, 0, 3, 0, false, true, "Remain T3 minute"},
        {down, 10, 0, 1, 5, true, true, "overtime T1 min T05 sec"},
        // count down, elapsed
        {down, 10, 0, 6, 58, false, false, "passed T3 min T02 sec"},
        {down, 10, 0, 8, 0, false, false, "passed T2 minute"},
        {down, 10, 0, 9, 15, false, false, "passed T45 sec"},
        {down, 10, 30, 10, 30, false, false, "passed T0 sec"},
        {down, 10, 0, 0, 12, true, false, "overtime T12 sec"},
        // count up, elapsed
        {up, 5, 0, 0, 9, false, false, "passed T9 sec"},
        {up, 5, 0, 2, 0, false, false, "passed T2 minute"},
        {up, 5, 0, 12, 3, false, false, "passed T12 min T03 sec"},
        // system time: the counters as they stand
        {sys, 5, 0, 14, 7, false, true, "Remain T14 min T07 sec"},
        {sys, 5, 0, 14, 0, false, false, "passed T14 minute"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sentences::Announce(Running(c), c.remaining), QString::fromLatin1(c.expected)) << c.expected;
    }
}

// Time given or taken during the run: "passed" and "realused" speak the time really passed, the counters'
// elapsed time plus what was given; what remains and the overtime follow the counters.
TEST(Sentences, TimeGivenCountsInTheTimePassed) {
    const TimerMode up = TimerMode::CountUp, down = TimerMode::CountDown;
    const struct {
        TimerMode mode;
        int m, s, given;
        bool remaining;
        char phase;
        const char* announce;
        const char* stop;
    } cases[] = {
        // 10:00 counting down, 1 minute given after 2:00: 9:00 left, 2:00 really passed
        {down, 9, 0, 60, false, '0', "passed T2 minute", "Stop realused T2 minute quenby"},
        {down, 9, 0, 60, true, '0', "Remain T9 minute", "Stop realused T2 minute quenby"},
        // 10 s taken after 0:30: 9:20 left, 0:30 passed
        {down, 9, 20, -10, false, '0', "passed T30 sec", "Stop realused T30 sec quenby"},
        // counting up, 1 minute given at 3:00: the counters show 2:00, 3:00 really passed
        {up, 2, 0, 60, false, '0', "passed T3 minute", "Stop realused T3 minute quenby"},
        {up, 2, 0, 60, true, '0', "Remain T8 minute", "Stop realused T3 minute quenby"},
    };
    for (const auto& c : cases) {
        TimingValues t;
        t.mode = c.mode;
        t.standardMinutes = 10;
        t.minutes = c.m;
        t.seconds = c.s;
        t.givenSeconds = c.given;
        t.phase = QChar::fromLatin1(c.phase);
        t.running = true;
        EXPECT_EQ(sentences::Announce(t, c.remaining), QString::fromLatin1(c.announce)) << c.announce;
        EXPECT_EQ(sentences::Stop(t, true), QString::fromLatin1(c.stop)) << c.stop;
    }
}

TEST(Sentences, AnnounceSaysNothingWhenTheTickDoesNotRun) {
    TimingValues paused;
    paused.minutes = 3;
    EXPECT_TRUE(sentences::Announce(paused, true).isEmpty());
    EXPECT_TRUE(sentences::Announce(paused, false).isEmpty());
}

struct StopCase {
    TimerMode mode;
    int stdM, stdS, m, s;
    bool countingUp;
    char phase;
    bool detail;
    const char* expected;
};

TEST(Sentences, StopTable) {
    const TimerMode up = TimerMode::CountUp, down = TimerMode::CountDown;
    const StopCase cases[] = {
        {up, 5, 0, 4, 5, false, '1', true, "Stop realused T4 min T05 sec quenby"},
        {up, 5, 0, 4, 0, false, '1', true, "Stop realused T4 minute quenby"},
        {up, 5, 0, 0, 40, false, '0', true, "Stop realused T40 sec quenby"},
        {up, 5, 0, 0, 0, false, '0', true, "Stop realused T0 sec quenby"},
        {up, 5, 30, 6, 10, false, '1', true, "Stop overtime T40 sec quenby"},
        {up, 5, 30, 7, 30, false, '1', true, "Stop overtime T2 minute quenby"},
        {up, 5, 30, 7, 40, false, '1', true, "Stop overtime T2 min T10 sec quenby"},
        {up, 0, 0, 7, 40, false, '0', true, "Stop realused T7 min T40 sec quenby"},  // no standard time
        {down, 5, 0, 3, 20, false, '2', true, "Stop realused T1 min T40 sec quenby"},
        {down, 5, 0, 2, 0, false, '2', true, "Stop realused T3 minute quenby"},
        {down, 5, 0, 4, 50, false, '0', true, "Stop realused T10 sec quenby"},
        {down, 5, 0, 5, 0, false, '0', true, "Stop realused T0 minute quenby"},
        {down, 5, 0, 0, 0, false, '6', true, "Stop realused T5 minute quenby"},
        {down, 5, 0, 1, 5, true, '6', true, "Stop Overtime T1 min T05 sec quenby"},
        {down, 5, 0, 0, 45, true, '6', true, "Stop Overtime T45 sec quenby"},
        {down, 5, 0, 2, 0, true, '6', true, "Stop Overtime T2 minute quenby"},
        // the overtime phase speaks the brand word alone; no detail: "Stop" and the brand word
        {up, 5, 0, 6, 0, false, '7', true, "quenby"},
        {down, 5, 0, 0, 30, true, '7', false, "quenby"},
        {up, 5, 0, 4, 5, false, '1', false, "Stop quenby"},
    };
    for (const StopCase& c : cases) {
        TimingValues t = Values(c);
        t.phase = QChar::fromLatin1(c.phase);
        EXPECT_EQ(sentences::Stop(t, c.detail), QString::fromLatin1(c.expected)) << c.expected;
    }
}

TEST(Sentences, FinalSecondsAndPhaseItems) {
    TimingValues t;
    t.mode = TimerMode::CountUp;
    t.standardMinutes = 5;
    t.minutes = 4;
    t.seconds = 57;
    EXPECT_EQ(sentences::FinalSecond(t), u"T3");
    t.mode = TimerMode::CountDown;
    t.minutes = 0;
    t.seconds = 8;
    EXPECT_EQ(sentences::FinalSecond(t), u"T8");
    t.mode = TimerMode::SystemTime;
    EXPECT_TRUE(sentences::FinalSecond(t).isEmpty());
    EXPECT_EQ(sentences::Tokens(sentences::Start()), (QStringList{u"Start"_qs, u"pzr"_qs}));
    EXPECT_EQ(sentences::Tokens(sentences::TimeIsUp()), (QStringList{u"Timeisup"_qs, u"pzr"_qs}));
    EXPECT_EQ(sentences::Tokens(u"  Stop  quenby"_qs), (QStringList{u"Stop"_qs, u"quenby"_qs}));
}

TEST(Sentences, Samples) {
    EXPECT_EQ(sentences::Sample(0, true), QStringList{u"Start"_qs});
    EXPECT_EQ(sentences::Sample(1, true), QStringList{u"Passed T4 minute"_qs});
    EXPECT_EQ(sentences::Sample(4, false), QStringList{u"Remain T1 minute"_qs});
    EXPECT_EQ(sentences::Sample(5, false), QStringList{u"Stop"_qs});
    EXPECT_EQ(sentences::Sample(6, false),
              (QStringList{u"T5"_qs, u"T4"_qs, u"T3"_qs, u"T2"_qs, u"T1"_qs, u"Timeisup"_qs}));
    EXPECT_EQ(sentences::Sample(7, true), QStringList{u"Overtime T10 sec"_qs});
    EXPECT_EQ(sentences::Sample(8, true), QStringList{u"Pause"_qs});
    EXPECT_EQ(sentences::Sample(9, true), QStringList{u"Continue"_qs});
    EXPECT_TRUE(sentences::Sample(10, true).isEmpty());
    EXPECT_TRUE(sentences::Sample(-1, true).isEmpty());
}

}  // namespace
