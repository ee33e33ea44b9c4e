#include "display/layout/save_layout.h"

#include "display/layout/window_mode.h"
#include "settings/key_catalogue.h"

namespace layout {

std::vector<SettingWrite> SaveLayout(const LayoutSnapshot& s) {
    const auto L = [](const char* text) { return QString::fromLatin1(text); };
    std::vector<SettingWrite> out;
    out.push_back({L(key::kTimeLabelFont), L(key::kFontSize), s.fontSizes[kTime]});
    if (s.showMode == kTimeOnly)
        return out;
    for (const PositionKeys& row : PositionKeyTable()) {
        const QPoint p = s.positions[row.tag];
        out.push_back({L(row.section), keys::ModeKey(row.topWrite, s.showMode), p.y()});
        out.push_back({L(row.section), keys::ModeKey(row.leftWrite, s.showMode), p.x()});
    }
    for (const FontSizeKey& row : FontSizeKeyTable())
        out.push_back({L(row.section), L(key::kFontSize), s.fontSizes[row.tag]});
    if (s.showMode == kCustomSize) {
        out.push_back({L(key::kSystem), L(key::kLeftUserWrite), s.windowPos.x()});
        out.push_back({L(key::kSystem), L(key::kTopUser), s.windowPos.y()});
    }
    return out;
}

}  // namespace layout
