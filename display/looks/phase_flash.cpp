#include "display/looks/phase_flash.h"

#include "display/looks/phase_look_host.h"

namespace looks {

void PhaseFlash::Start(const FlashColours& colours) {
    colours_ = colours;
    if (running_)
        return;
    running_ = true;
    host_.startFlashTimer();
}

void PhaseFlash::Tick() {
    if (!running_)
        return;  // a timeout already queued when the timer stopped
    if (host_.gradientStart() == colours_.newStart) {
        host_.setGradientColours(colours_.oldStart, colours_.oldStop);
    } else {
        host_.setGradientColours(colours_.newStart, colours_.newStop);
    }
    if (--ticksLeft_ > 0)
        return;
    host_.stopFlashTimer();
    running_ = false;
    ticksLeft_ = kTicks;
    if (host_.gradientStart() != colours_.newStart)
        host_.setGradientColours(colours_.newStart, colours_.newStop);
}

}  // namespace looks
