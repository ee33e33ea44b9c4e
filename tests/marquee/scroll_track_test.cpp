#include "display/marquee/scroll_track.h"

#include <gtest/gtest.h>

namespace marquee {
namespace {

ScrollTrack Track(ScrollMode mode, int step, int box = 100, int text = 30) {
    ScrollTrack t;
    t.setMode(mode);
    t.setStep(step);
    t.setBoxWidth(box);
    t.setTextWidth(text);
    return t;
}

TEST(ScrollTrack, PositionsAfterSteps) {
    struct Row {
        ScrollMode mode;
        int step;
        qint64 steps;
        int offset;
    };
    // Box 100, text 30: one lap is 130 pixels.
    const Row rows[] = {
        {ScrollMode::LeftToRight, 1, 0, -30},
        {ScrollMode::LeftToRight, 1, 10, -20},
        {ScrollMode::LeftToRight, 3, 43, 99},
        {ScrollMode::LeftToRight, 1, 130, -30},
        {ScrollMode::LeftToRight, 1, 131, -29},
        {ScrollMode::RightToLeft, 1, 0, 100},
        {ScrollMode::RightToLeft, 2, 10, 80},
        {ScrollMode::RightToLeft, 1, 129, -29},
        {ScrollMode::RightToLeft, 1, 130, 100},
        {ScrollMode::None, 5, 10, 0},
        {ScrollMode::LeftToRight, 0, 10, -30},
        {ScrollMode::RightToLeft, -4, 10, 100},
        // Thousands of laps at once land where one step at a time would.
        {ScrollMode::RightToLeft, 5, 1'000'000'007, 100 - (1'000'000'007LL * 5 % 130)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(r.mode) << " step " << r.step << " x" << r.steps);
        ScrollTrack t = Track(r.mode, r.step);
        t.advance(r.steps);
        EXPECT_EQ(t.offset(), r.offset);
    }
}

TEST(ScrollTrack, StandsStillWithoutTextBoxOrStep) {
    EXPECT_FALSE(Track(ScrollMode::LeftToRight, 1, 100, 0).moving());
    EXPECT_FALSE(Track(ScrollMode::LeftToRight, 1, 0, 30).moving());
    EXPECT_FALSE(Track(ScrollMode::LeftToRight, 0).moving());
    EXPECT_FALSE(Track(ScrollMode::None, 1).moving());
    EXPECT_TRUE(Track(ScrollMode::RightToLeft, 1).moving());
}

}  // namespace
}  // namespace marquee
