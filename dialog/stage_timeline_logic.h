#pragma once
// What the stage timeline shows for one stage page (RefreshStageTimeline): its scale, ticks and the five
// markers of the alarms and the final seconds.
#include <array>

#include "dialog/stage_page_logic.h"

struct TimelineScale {
    bool visible = false;    // only while the standard minutes are above 0
    bool inSeconds = false;  // a scale of seconds (short stages) rather than of minutes
    int maximum = 0;         // the scale runs from 0 to this
    int majorTicks = 0;      // tick marks with a number, both ends included
    int minorTicks = 0;      // unnumbered ticks between two major ones
    // Positions on the scale (0..maximum); a marker whose fraction is 0 is hidden.
    std::array<double, kAlarmCount> alarm{};
    std::array<bool, kAlarmCount> alarmVisible{};
    double finalSeconds = 0;
    bool finalVisible = false;
};

// reversed: count up (the alarms run from the left); count down and system time run from the right.
TimelineScale RefreshStageTimeline(const StagePage& page, bool reversed);
