#pragma once
// What a timer face shows, as a value: the texts, the phase's colours and the marquee's message. One face's
// view shown on another shows the same (the speaker's mirror); a test or a remote view reads it in one piece.
#include <QString>

#include "settings/color_value.h"

struct FaceView {
    QString timeText;
    QString note;
    QString stageName;  // empty on a face without the stage label
    QString title1;
    QString title2;
    ColorValue digitColour = 0;
    // The background gradient's two colours (a phase's look and its flash).
    ColorValue backgroundStart = 0;
    ColorValue backgroundStop = 0;
    QString marqueeText;  // empty while no marquee stands on the face
    QString scheduleText;  // the schedule line; empty where none is shown
    ColorValue scheduleColour = 0;
    bool inverted = false;  // an attention flash's inverted half
    bool blackout = false;  // plain black

    bool operator==(const FaceView&) const = default;
};
