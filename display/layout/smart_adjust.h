#pragma once
// Smart adjust: every element laid out at once by fixed proportions of the client area.
#include <QPoint>
#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "display/layout/layout_keys.h"

namespace layout {

// The size a label (or the marquee) takes at a font size with its current text; the note is measured
// with the placeholder text it gets here. The window answers from its widgets.
using MeasureAt = std::function<QSize(int tag, int fontSize)>;

struct SmartAdjustResult {
    std::array<std::optional<QPoint>, kTagCount> positions;  // the GIF keeps its place
    std::array<std::optional<int>, kTagCount> fontSizes;
    int marqueeWidth = 0;
    QString noteText;  // the placeholder
    // Then the window runs SaveLayout; adjust mode is left as it is.
};
SmartAdjustResult N_smartClick(QSize client, const MeasureAt& measure);

}  // namespace layout
