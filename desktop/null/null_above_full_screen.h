#pragma once
// Where the window is no X11 one (native Wayland, offscreen): the compositor alone decides the stacking.
#include "desktop/above_full_screen.h"

class NullAboveFullScreen final : public AboveFullScreen {
  public:
    bool Keep(bool) override { return false; }
};
