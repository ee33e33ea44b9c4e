/*
 * Turns a snapshot of the window's elements into the ordered list of settings writes that store
 * their positions and font sizes. Position keys carry the mode digit, so full screen and custom
 * size keep separate layouts. Font sizes and the custom window's corner are written without it.
 */
#include "display/layout/save_layout.h"

#include "display/layout/window_mode.h"
#include "settings/key_catalogue.h"

namespace layout {

std::vector<SettingWrite> SaveLayout(const LayoutSnapshot& s) {
    using keys::At;
    // Example: showMode 2 gives the character '2'.
    const QChar mode = QChar(u'0' + s.showMode);
    std::vector<SettingWrite> out;
    if (s.present[kTime])
        out.push_back(WriteOf(At(keys::label::TimeLabel, keys::font::FontSize), s.fontSizes[kTime]));
    // Time only returns here, after the time label's font size, without writing any position.
    if (s.showMode == kTimeOnly)
        return out;
    for (const PositionKeys& row : PositionKeyTable()) {
        if (!s.present[row.tag])
            continue;
        const QPoint p = s.positions[row.tag];
        out.push_back(WriteOf(At(*row.top, mode), p.y()));
        out.push_back(WriteOf(At(*row.left, mode), p.x()));
    }
    for (const FontSizeKey& row : FontSizeKeyTable()) {
        if (s.present[row.tag])
            out.push_back(WriteOf(At(*row.label, keys::font::FontSize), s.fontSizes[row.tag]));
    }
    if (s.showMode == kCustomSize) {
        out.push_back(WriteOf(At(keys::sys::Left_user), s.windowPos.x()));
        out.push_back(WriteOf(At(keys::sys::Top_user), s.windowPos.y()));
    }
    return out;
}

}  // namespace layout
