#include "lite/lite_window_host.h"

#include "display/face/timer_face.h"
#include "display/looks/phase_looks.h"
#include "lite/lite_sounds.h"
#include "lite/lite_window.h"

LiteWindowHost::LiteWindowHost(LiteMainWindow& window) : WindowEngineHost(window), lite_(window) {}

void LiteWindowHost::CentreTimeLabel() {
    lite_.face().CentreTimeLabel(false);
}

void LiteWindowHost::ShowPhase(QChar phase, QChar previous) {
    // The engine sets the lite notes itself; only the look and the flash come from the looks library.
    lite_.looks().ApplyPhaseLooks(phase);
    lite_.looks().StartPhaseFlash(phase, previous);
}

void LiteWindowHost::ApplyPhaseLooks(QChar phase) {
    lite_.looks().ApplyPhaseLooks(phase);
}

void LiteWindowHost::PhaseSound(QChar phase) {
    lite_.sounds().PhaseSound(phase);
}

void LiteWindowHost::PlayStartSound(const QString& file) {
    lite_.sounds().PlayStartSound(file);
}
