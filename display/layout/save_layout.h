#pragma once
// The layout saver: positions and font sizes the user arranged, for the current window mode.
#include <QPoint>
#include <array>
#include <vector>

#include "display/layout/layout_keys.h"

namespace layout {

// The window's elements as they stand. An element the window does not have (yet) is not present: its
// stored place and font size are left as they are, so a js.ini shared with another edition keeps them.
struct LayoutSnapshot {
    int showMode = 0;
    std::array<bool, kTagCount> present{};    // by tag; [0] unused
    std::array<QPoint, kTagCount> positions;  // by tag, client coordinates
    std::array<int, kTagCount> fontSizes{};   // by tag; the window and the GIF have none
    QPoint windowPos;                         // the window's top-left (custom size stores it)
};

// The writes, in order: [TimeLabel] FontSize; for modes 0 and 2 the positions with the mode digit and
// the font sizes of the marquee, titles, note and stage name; for mode 2 left_user and Top_user.
// Time only stores nothing but the time label's font size. Elements not present are skipped.
std::vector<SettingWrite> SaveLayout(const LayoutSnapshot& snapshot);

}  // namespace layout
