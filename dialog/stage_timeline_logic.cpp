/*
 * Turns a stage page into a TimelineScale: a seconds scale for stages up to 180 s and a minutes
 * scale otherwise, with each marker placed by its share of the standard total.
 */
#include "dialog/stage_timeline_logic.h"

namespace {

constexpr int kSecondsScaleLimit = 180;
constexpr int kMaxMajorTicks = 10;

}  // namespace

TimelineScale RefreshStageTimeline(const StagePage& page, bool reversed) {
    TimelineScale s;
    if (page.standardMinutes <= 0)
        return s;
    s.visible = true;
    const int total = page.standardTotal();
    // For example, 2 min 30 s gives a maximum of 150 and 150 / 60 + 1 = 3 major ticks.
    if (total <= kSecondsScaleLimit) {
        s.inSeconds = true;
        s.maximum = total;
        s.majorTicks = total / 60 + 1;
        s.minorTicks = 5;
    } else {
        const int minutes = page.standardMinutes;
        int g = minutes;
        // The last divisor that fits decides the spacing of the numbered ticks.
        for (int d = 5; d <= 9; ++d) {
            if (minutes % d == 0)
                g = minutes / d;
        }
        s.maximum = minutes;
        s.majorTicks = g + 1;
        s.minorTicks = s.majorTicks <= kMaxMajorTicks ? minutes / g - 1 : 1;
    }

    for (int k = 0; k < kAlarmCount; ++k) {
        const double fraction = page.alarmOn[k] ? double(page.alarmTotal(k)) / total : 0.0;
        // When not reversed, alarms count from the right: with a total of 300 and an alarm at 60,
        // the position is 0.8 of the maximum. Final seconds count the other way round.
        s.alarm[k] = (reversed ? fraction : 1.0 - fraction) * s.maximum;
        s.alarmVisible[k] = fraction != 0.0;
    }
    const double final = page.finalOn ? double(page.finalSeconds) / total : 0.0;
    s.finalSeconds = (reversed ? 1.0 - final : final) * s.maximum;
    s.finalVisible = final != 0.0;
    return s;
}
