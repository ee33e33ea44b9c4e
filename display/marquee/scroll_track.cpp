/*
 * Tracks the horizontal offset of scrolling text in its box. The width setters clamp their value
 * to 0..kMaxWidth, and each setter, on a change, calls restart to put the text back at its entry
 * point. advance then moves the text by whole steps and wraps it once it has crossed the box.
 */
#include "display/marquee/scroll_track.h"

#include <algorithm>

namespace marquee {

namespace {
// Far wider than any screen; keeps the lap arithmetic well inside 64 bits.
constexpr int kMaxWidth = 1 << 24;
}  // namespace

void ScrollTrack::setMode(ScrollMode mode) {
    if (mode == mode_)
        return;
    mode_ = mode;
    restart();
}

void ScrollTrack::setBoxWidth(int width) {
    width = std::clamp(width, 0, kMaxWidth);
    if (width == boxWidth_)
        return;
    boxWidth_ = width;
    restart();
}

void ScrollTrack::setTextWidth(int width) {
    width = std::clamp(width, 0, kMaxWidth);
    if (width == textWidth_)
        return;
    textWidth_ = width;
    restart();
}

void ScrollTrack::restart() {
    switch (mode_) {
        case ScrollMode::LeftToRight:
            offset_ = -textWidth_;
            break;
        case ScrollMode::RightToLeft:
            offset_ = boxWidth_;
            break;
        case ScrollMode::None:
            offset_ = 0;
            break;
    }
}

void ScrollTrack::advance(qint64 steps) {
    if (!moving() || steps <= 0)
        return;
    // One lap: from the entry point until the text has wholly left the box.
    const qint64 lap = static_cast<qint64>(boxWidth_) + textWidth_;
    // Every factor is reduced mod lap first, so the product stays below lap squared. Example: with
    // box 100, text 50 (lap 150), step 2 and 3 steps, moved is 6; left to right from -50 gives
    // -44, and right to left from 100 gives 94.
    const qint64 moved = (steps % lap) * (step_ % lap) % lap;
    if (mode_ == ScrollMode::LeftToRight) {
        const qint64 travelled = (static_cast<qint64>(offset_) + textWidth_ + moved) % lap;
        offset_ = static_cast<int>(travelled - textWidth_);
    } else {
        const qint64 travelled = (static_cast<qint64>(boxWidth_) - offset_ + moved) % lap;
        offset_ = static_cast<int>(boxWidth_ - travelled);
    }
}

}  // namespace marquee
