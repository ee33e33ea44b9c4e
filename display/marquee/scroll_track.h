#pragma once
// Where the marquee's text stands in its box as it scrolls. Left to right: the text enters at the left
// edge and leaves at the right, then enters again; right to left the other way round; no scrolling: the
// text stands at the left edge. A step of 0 or less, an empty text or an empty box stand still.
#include <QtGlobal>

#include "display/marquee/marquee_list.h"

namespace marquee {

class ScrollTrack {
  public:
    ScrollMode mode() const { return mode_; }
    void setMode(ScrollMode mode);
    int step() const { return step_; }
    void setStep(int step) { step_ = step; }
    // Changing either restarts the text at its entry point.
    void setBoxWidth(int width);
    void setTextWidth(int width);
    void restart();

    // True when steps move the text.
    bool moving() const { return mode_ != ScrollMode::None && step_ > 0 && boxWidth_ > 0 && textWidth_ > 0; }
    // The x of the text's left edge in the box.
    int offset() const { return offset_; }
    // Moves by `steps` steps at once (a late tick catches up without a stall).
    void advance(qint64 steps);

  private:
    ScrollMode mode_ = ScrollMode::None;
    int step_ = 1;
    int boxWidth_ = 0;
    int textWidth_ = 0;
    int offset_ = 0;
};

}  // namespace marquee
