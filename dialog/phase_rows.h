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
    {QT_TRANSLATE_NOOP("Tickora", " 标准\n(开始)"), QColor()},
    {QT_TRANSLATE_NOOP("Tickora", "报警1"), QColor(0, 255, 0)},    // lime
    {QT_TRANSLATE_NOOP("Tickora", "报警2"), QColor(0, 128, 128)},  // teal
    {QT_TRANSLATE_NOOP("Tickora", "报警3"), QColor(128, 0, 0)},    // maroon
    {QT_TRANSLATE_NOOP("Tickora", "报警4"), QColor(255, 0, 0)},    // red
    {QT_TRANSLATE_NOOP("Tickora", "读秒"), QColor(255, 0, 255)},   // fuchsia
    {QT_TRANSLATE_NOOP("Tickora", "超时"), QColor()},
    {QT_TRANSLATE_NOOP("Tickora", "暂停"), QColor()},
    {QT_TRANSLATE_NOOP("Tickora", "继续"), QColor()},
    {QT_TRANSLATE_NOOP("Tickora", "停止"), QColor()},
}};
inline constexpr int kFinalRow = 5;
inline constexpr int kTimingRows = 7;  // standard .. overtime
