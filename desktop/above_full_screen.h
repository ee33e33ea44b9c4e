#pragma once
// Keeping a floating window over a focused full-screen window, such as a running slide show.
//
// Staying on top ("keep above") is not enough under every window manager: KDE's kwin gives the focused
// full-screen window a layer of its own above the keep-above ones, which no raise leaves. kwin keeps a window
// of KDE's type "critical notification" above even that one, and still lets the program place the window and
// the user click and type into it. The type goes first in the window's list of types, before those Qt gives
// it: a window manager that does not know it reads the next one and treats the window as before.
//
// kwin reads the type when the window is mapped and not later: it is written each time the window is shown,
// so a change made while the window is shown counts once the window has been hidden and shown again.
#include <memory>

class QWindow;

class AboveFullScreen {
  public:
    virtual ~AboveFullScreen() = default;

    // Whether the window keeps over focused full-screen windows from its next show on. True when the window
    // is shown and asked otherwise when it was: it must be hidden and shown again for the change to count.
    virtual bool Keep(bool above) = 0;
};

// For a top-level window, which must outlive the object: the X11 kind where the window is an X11 one (also
// under XWayland), else one that does nothing and never asks for a new show.
std::unique_ptr<AboveFullScreen> CreateAboveFullScreen(QWindow& window);
