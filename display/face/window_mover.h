#pragma once
// Moving a frameless window with the mouse. The move is handed to the window manager's move loop where there
// is one; without one (no window manager: startSystemMove fails) the window follows the pointer itself. A
// press on the time-only digits becomes a move only once the pointer has travelled, so that a double click
// stays a double click. When the move is over the window's place is held on the primary monitor and reported.
//
// The window manager never says when its move ends: each time the window has stood still for a moment after
// moving, the place is taken as final; the move is over once the button is seen released, or when the window
// has been still for long (some managers let go of the button unseen).
#include <QDeadlineTimer>
#include <QPoint>
#include <QTimer>
#include <Qt>
#include <functional>

#include "display/layout/window_drag.h"

class QWidget;

class WindowMover {
  public:
    // ended: the window's place after the user moved it, already held on the primary monitor.
    WindowMover(QWidget& window, std::function<void(QPoint)> ended);

    // A press that moves the window (the background's).
    void Drag(QPoint globalPos);
    // A press on the digits that moves the window once the pointer travels.
    void PressPending(QPoint globalPos) { pending_.Press(globalPos); }
    // The held pointer moved; true when the window followed it.
    bool Follow(QPoint globalPos, Qt::MouseButtons buttons);
    // The button was released; true when it ended a move the program made.
    bool Release();
    // A new press, or the program placing the window itself: no earlier move of the user's goes on.
    void Stop() { systemMoving_ = false; }
    // The window moved (its move event).
    void WindowMoved();

  private:
    void Finish();

    QWidget& window_;
    std::function<void(QPoint)> ended_;
    layout::PendingDrag pending_;
    bool manualDrag_ = false;
    QPoint manualDragOffset_;
    bool systemMoving_ = false;
    QDeadlineTimer systemMoveEnds_;
    QTimer settle_;
};
