#pragma once
// The X11 kind of AboveFullScreen: puts KDE's critical-notification type first in the window's
// _NET_WM_WINDOW_TYPE just before each map (the window's show event, which Qt sends before it maps), or takes
// it out again, leaving the types Qt wrote behind it as they are.
#include <QObject>
#include <cstdint>

#include "desktop/above_full_screen.h"

struct xcb_connection_t;

class X11AboveFullScreen final : public QObject, public AboveFullScreen {
  public:
    // The connection is not owned and must be the one the window lives on.
    X11AboveFullScreen(QWindow& window, xcb_connection_t* connection);
    ~X11AboveFullScreen() override;
    X11AboveFullScreen(const X11AboveFullScreen&) = delete;
    X11AboveFullScreen& operator=(const X11AboveFullScreen&) = delete;

    bool Keep(bool above) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void WriteType();

    QWindow& window_;
    xcb_connection_t* connection_;
    uint32_t typeAtom_ = 0;      // _NET_WM_WINDOW_TYPE
    uint32_t criticalAtom_ = 0;  // _KDE_NET_WM_WINDOW_TYPE_CRITICAL_NOTIFICATION
    bool wanted_ = false;
    bool shownWith_ = false;  // what the window asked for at its last show
};
