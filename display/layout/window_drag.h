#pragma once
// Moving and sizing the window with the mouse: who may drag, where a dragged window may end, what is
// stored afterwards, and the resize zones of the custom-size window in adjust mode.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>
#include <optional>
#include <vector>

#include "display/layout/layout_keys.h"

namespace layout {

enum class PressTarget { Background, TimeDigits };

// What a left-button press starts.
struct PressPolicy {
    bool moveWindow = false;            // hand the drag to the window-move loop
    bool placeOnSecondMonitor = false;  // run PlaceOnSecondMonitor after the press
};
// Time only: a press on the digits moves the window. A press on the background in adjust mode moves the
// custom-size window; in full screen and custom size it also re-places onto the second monitor.
PressPolicy PolicyForPress(PressTarget target, int showMode, bool adjustOn);

// Where the window ends after a move: top-left of `moved` kept inside `screen` (the primary monitor),
// the right edge only when there is exactly one monitor.
QPoint ClampMovedWindow(const QRect& moved, const QRect& screen, int monitorCount);

// What is stored after a move: Top/left in time only, left_user/Top_user in custom size, nothing else.
// `pos` is the window's position in the coordinates the settings hold.
std::vector<SettingWrite> WritesAfterMove(int showMode, QPoint pos);

// A press on the time-only digits becomes a window move only once the pointer has travelled: handed to the
// window manager at the press, the drag would swallow the second click of a double-click. The window then
// follows the pointer from the press point.
class PendingDrag {
  public:
    void Press(QPoint global) {
        from_ = global;
        pending_ = true;
    }
    // The press point, once, when the held pointer has gone `distance` pixels or more from it.
    std::optional<QPoint> Moved(QPoint global, Qt::MouseButtons buttons, int distance) {
        if (!pending_ || !(buttons & Qt::LeftButton) || (global - from_).manhattanLength() < distance)
            return std::nullopt;
        pending_ = false;
        return from_;
    }
    void Release() { pending_ = false; }

  private:
    QPoint from_;
    bool pending_ = false;
};

enum class ResizeZone { None, TopLeft, BottomRight, TopRight, BottomLeft, Top, Left, Right, Bottom };
inline constexpr int kResizeBorder = 10;
// The zone under a point in client coordinates; only custom size in adjust mode has any.
ResizeZone HitResizeZone(QPoint client, QSize window, int showMode, bool adjustOn);
// The edges to hand to the window-resize loop.
Qt::Edges EdgesOf(ResizeZone zone);

}  // namespace layout
