// The date-time pattern language of the system-time display.
#include <gtest/gtest.h>

#include "engine/date_time_format.h"
#include "recording_host.h"

namespace {

const QDateTime kWhen(QDate(2024, 3, 5), QTime(14, 7, 9, 45));  // a Tuesday afternoon
const QLocale kUs(QLocale::English, QLocale::UnitedStates);

struct PatternCase {
    const char* pattern;
    const char* expected;
};
class PatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternTest, FormatsInUsEnglish) {
    EXPECT_EQ(FormatDateTime(QString::fromUtf8(GetParam().pattern), kWhen, kUs),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Specifiers, PatternTest,
    ::testing::Values(PatternCase{"yyyy-mm-dd", "2024-03-05"}, PatternCase{"hh:nn:ss", "14:07:09"},
                      PatternCase{"hh:mm", "14:07"},  // m after an hour means minutes
                      PatternCase{"hh:nn mm", "14:07 03"}, PatternCase{"h:m:s", "14:7:9"},
                      PatternCase{"d/m/yy", "5/3/24"}, PatternCase{"dd.mm.yyyy", "05.03.2024"},
                      PatternCase{"ddd dddd", "Tue Tuesday"}, PatternCase{"mmm mmmm", "Mar March"},
                      PatternCase{"YYYY-MM-DD HH:NN", "2024-03-05 14:07"}, PatternCase{"z zzz", "45 045"},
                      PatternCase{"hh:nn am/pm", "02:07 pm"}, PatternCase{"h:nn AM/PM", "2:07 PM"},
                      PatternCase{"h A/P", "2 P"}, PatternCase{"h ampm", "2 PM"}, PatternCase{"'hh' hh", "hh 14"},
                      PatternCase{"\"d\"d", "d5"},
                      PatternCase{"hh 'h' mm", "14 h 07"},  // quoted text between keeps the minutes
                      PatternCase{"'open", "open"}, PatternCase{"第d日", "第5日"}, PatternCase{"x-q", "x-q"},
                      // A run longer than the letter's longest form is that form, read as one specifier.
                      PatternCase{"hhh", "14"}, PatternCase{"yyyyy", "2024"}, PatternCase{"mmmmm", "March"},
                      PatternCase{"zzzz", "045"}, PatternCase{"sss", "09"}, PatternCase{"hh:mmm", "14:07"},
                      PatternCase{"hh:nnn:sss", "14:07:09"}, PatternCase{"ddddddd", "Tuesday, March 5, 2024"},
                      PatternCase{"yyy", "2024"}, PatternCase{"HhH", "14"}));

TEST(FormatDateTimeTest, LocaleFormatsAndNames) {
    EXPECT_EQ(FormatDateTime("ddddd", kWhen, kUs), kUs.toString(kWhen.date(), QLocale::ShortFormat));
    EXPECT_EQ(FormatDateTime("dddddd", kWhen, kUs), kUs.toString(kWhen.date(), QLocale::LongFormat));
    EXPECT_EQ(FormatDateTime("t", kWhen, kUs), kUs.toString(kWhen.time(), kUs.timeFormat(QLocale::ShortFormat)));
    EXPECT_EQ(FormatDateTime("tt", kWhen, kUs), "2:07:09 PM");  // no time zone on a timer's clock
    EXPECT_EQ(FormatDateTime("c", kWhen, kUs), FormatDateTime("ddddd tt", kWhen, kUs));
    EXPECT_EQ(FormatDateTime("", kWhen, kUs), FormatDateTime("c", kWhen, kUs));
    const QDateTime midnight(QDate(2024, 3, 5), QTime(0, 0));
    EXPECT_EQ(FormatDateTime("c", midnight, kUs), FormatDateTime("ddddd", midnight, kUs));

    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(FormatDateTime("d/m/yyyy", kWhen, german), "5.3.2024");
    EXPECT_EQ(FormatDateTime("dddd", kWhen, german), "Dienstag");
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    EXPECT_EQ(FormatDateTime("dddd", kWhen, chinese), "星期二");
}

TEST(FormatDateTimeTest, TwelveHourClockAroundNoonAndMidnight) {
    EXPECT_EQ(FormatDateTime("h am/pm", QDateTime(QDate(2024, 1, 1), QTime(0, 5)), kUs), "12 am");
    EXPECT_EQ(FormatDateTime("h am/pm", QDateTime(QDate(2024, 1, 1), QTime(12, 5)), kUs), "12 pm");
    EXPECT_EQ(FormatDateTime("h 'am/pm'", QDateTime(QDate(2024, 1, 1), QTime(13, 5)), kUs), "13 am/pm");
}

}  // namespace
