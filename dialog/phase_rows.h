#pragma once
// The row captions of the stage, effect and sound pages, one per phase, with their colours. The first seven
// rows belong to every inner page; pause, continue and stop only to the sound page.
#include <QColor>
#include <array>

struct PhaseRow {
    const char* caption;
    QColor colour;  // invalid: the page's text colour
};

inline const std::array<PhaseRow, 10> kPhaseRows{{
    {" 标准\n(开始)", QColor()},
    {"报警1", QColor(0, 255, 0)},    // lime
    {"报警2", QColor(0, 128, 128)},  // teal
    {"报警3", QColor(128, 0, 0)},    // maroon
    {"报警4", QColor(255, 0, 0)},    // red
    {"读秒", QColor(255, 0, 255)},   // fuchsia
    {"超时", QColor()},
    {"暂停", QColor()},
    {"继续", QColor()},
    {"停止", QColor()},
}};
inline constexpr int kFinalRow = 5;
inline constexpr int kTimingRows = 7;  // standard .. overtime
