#pragma once
// The lite engine's host (lite/lite_host.h) on the lite window: what a phase shows goes to the face, the menu and
// the phase looks, what it plays to the lite sounds. And the phase looks drawn on the lite face, whose background
// is one colour per phase.
#include "app/window_engine_host.h"
#include "display/face/face_look_host.h"
#include "lite/lite_host.h"

class LiteMainWindow;

class LiteWindowHost final : public WindowEngineHost<LiteHost> {
  public:
    explicit LiteWindowHost(LiteMainWindow& window);

    // The rest as every timer window answers it (app/window_engine_host.h).
    void CentreTimeLabel() override;
    void ShowPhase(QChar phase, QChar previous) override;
    void ApplyPhaseLooks(QChar phase) override;
    void PhaseSound(QChar phase) override;
    void PlayStartSound(const QString& file) override;

  private:
    LiteMainWindow& lite_;
};

class LiteLookHost final : public FaceLookHost {
  public:
    using FaceLookHost::FaceLookHost;
    // The lite background of a phase is one colour ([BK] BKC<phase>) at both ends of the gradient; the flash
    // alternates the pairs it read, as in the full edition.
    void showGradient(ColorValue start, ColorValue /*stop*/) override { FaceLookHost::showGradient(start, start); }
};
