/*
 * Decides what a left-button press on the window does, where a moved window may end and which
 * settings record the move. It also finds the resize zone under the pointer for the custom-size
 * window in adjust mode. The window asks PolicyForPress at a press, and ClampMovedWindow and
 * WritesAfterMove after a move. To start a resize it calls HitResizeZone and then EdgesOf. All of
 * these are pure functions of their arguments.
 */
#include "display/layout/window_drag.h"

#include <array>

#include "display/layout/window_mode.h"

namespace layout {

PressPolicy PolicyForPress(PressTarget target, int showMode, bool adjustOn) {
    PressPolicy p;
    // A press on the digits ignores adjust mode: it moves only the time-only window and never asks
    // for second-monitor placement.
    if (target == PressTarget::TimeDigits) {
        p.moveWindow = showMode == kTimeOnly;
        return p;
    }
    if (!adjustOn)
        return p;
    p.moveWindow = showMode == kCustomSize;
    p.placeOnSecondMonitor = showMode == kCustomSize || showMode == kFullScreen;
    return p;
}

// Works in offsets from the screen's top-left, so a screen away from the origin is handled the
// same way. The near-edge clamps run before the far-edge ones, so a window taller than the screen
// ends with its bottom edge aligned and a negative top offset.
QPoint ClampMovedWindow(const QRect& moved, const QRect& screen, int monitorCount) {
    int left = moved.x() - screen.x();
    int top = moved.y() - screen.y();
    if (left < 0)
        left = 0;
    if (top < 0)
        top = 0;
    if (top > screen.height() - moved.height())
        top = screen.height() - moved.height();
    // With more than one monitor the right edge is not clamped, so the window may extend past the
    // primary monitor's right side.
    if (monitorCount == 1 && left > screen.width() - moved.width())
        left = screen.width() - moved.width();
    return QPoint(screen.x() + left, screen.y() + top);
}

std::vector<SettingWrite> WritesAfterMove(int showMode, QPoint pos) {
    using keys::At;
    if (showMode == kTimeOnly)
        return {WriteOf(At(keys::sys::Top), pos.y()), WriteOf(At(keys::sys::Left), pos.x())};
    if (showMode == kCustomSize)
        return {WriteOf(At(keys::sys::Left_user), pos.x()), WriteOf(At(keys::sys::Top_user), pos.y())};
    return {};
}

namespace {

struct ZoneRule {
    ResizeZone zone;
    // Each bound is a base (0: zero, 1: the window's extent) plus an offset.
    int leftBase, leftOff, topBase, topOff, rightBase, rightOff, bottomBase, bottomOff;
};

// Each edge zone is a band B pixels deep, and each corner is a B by B square. The edge bands stop
// B pixels short of the corners, so no two zones overlap.
constexpr int B = kResizeBorder;
// Tested in this order; a zone includes its left and top edge and excludes its right and bottom edge.
constexpr std::array<ZoneRule, 8> kZones{{
    {ResizeZone::TopLeft, 0, 0, 0, 0, 0, B, 0, B},
    {ResizeZone::BottomRight, 1, -B, 1, -B, 1, 0, 1, 0},
    {ResizeZone::TopRight, 1, -B, 0, 0, 1, 0, 0, B},
    {ResizeZone::BottomLeft, 0, 0, 1, -B, 0, B, 1, 0},
    {ResizeZone::Top, 0, B, 0, 0, 1, -B, 0, B},
    {ResizeZone::Left, 0, 0, 0, B, 0, B, 1, -B},
    {ResizeZone::Right, 1, -B, 0, B, 1, 0, 1, -B},
    {ResizeZone::Bottom, 0, B, 1, -B, 1, -B, 1, 0},
}};

}  // namespace

ResizeZone HitResizeZone(QPoint p, QSize window, int showMode, bool adjustOn) {
    if (showMode != kCustomSize || !adjustOn)
        return ResizeZone::None;
    const int W = window.width();
    const int H = window.height();
    // Example: with W 400, H 300 and B 10, the point (395, 5) misses TopLeft and BottomRight, then
    // matches TopRight (x from 390 up to 400, y from 0 up to 10).
    for (const ZoneRule& z : kZones) {
        const int left = z.leftBase * W + z.leftOff;
        const int top = z.topBase * H + z.topOff;
        const int right = z.rightBase * W + z.rightOff;
        const int bottom = z.bottomBase * H + z.bottomOff;
        if (p.x() >= left && p.x() < right && p.y() >= top && p.y() < bottom)
            return z.zone;
    }
    return ResizeZone::None;
}

Qt::Edges EdgesOf(ResizeZone zone) {
    switch (zone) {
        case ResizeZone::TopLeft:
            return Qt::TopEdge | Qt::LeftEdge;
        case ResizeZone::BottomRight:
            return Qt::BottomEdge | Qt::RightEdge;
        case ResizeZone::TopRight:
            return Qt::TopEdge | Qt::RightEdge;
        case ResizeZone::BottomLeft:
            return Qt::BottomEdge | Qt::LeftEdge;
        case ResizeZone::Top:
            return Qt::TopEdge;
        case ResizeZone::Left:
            return Qt::LeftEdge;
        case ResizeZone::Right:
            return Qt::RightEdge;
        case ResizeZone::Bottom:
            return Qt::BottomEdge;
        // None yields an empty edge set.
        case ResizeZone::None:
            break;
    }
    return {};
}

}  // namespace layout
