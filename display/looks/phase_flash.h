#pragma once
// The background flash: four ticks of 250 ms alternating between the pair of the phase left and the
// pair of the phase entered, ending on the entered pair.
//
// Kept as it has always behaved:
//  - a tick compares start colours only, so when both phases share a start colour every tick shows the
//    old pair and the flash ends there;
//  - starting while a flash runs only refreshes the four colours; the count goes on;
//  - nothing else stops a flash: it ends on the pair captured at its last start.
#include "settings/color_value.h"

namespace looks {

class PhaseLookHost;

struct FlashColours {
    ColorValue oldStart = 0;
    ColorValue oldStop = 0;
    ColorValue newStart = 0;
    ColorValue newStop = 0;
};

class PhaseFlash {
  public:
    static constexpr int kTicks = 4;
    static constexpr int kIntervalMs = 250;

    explicit PhaseFlash(PhaseLookHost& host) : host_(host) {}

    void Start(const FlashColours& colours);
    void Tick();

    bool running() const { return running_; }
    int ticksLeft() const { return ticksLeft_; }
    const FlashColours& colours() const { return colours_; }

  private:
    PhaseLookHost& host_;
    FlashColours colours_;
    int ticksLeft_ = kTicks;
    bool running_ = false;
};

}  // namespace looks
