#pragma once
// The timing engine's host (engine/timer_host.h) on the full edition's window: what a phase shows goes to the
// face, the menu and the phase looks, what it plays to the sounds, its slide-show steps to the presentation link,
// its lines to the operation log; the remote view and the OSC feedback hear of every change they show.
#include "app/window_engine_host.h"
#include "engine/timer_host.h"

class Tfrmmain;

class MainTimerHost final : public WindowEngineHost<TimerHost> {
  public:
    explicit MainTimerHost(Tfrmmain& window);

    // The rest as every timer window answers it (app/window_engine_host.h).
    void CentreTimeLabel(bool onlyIfWidthChanged) override;
    void ShowStageName(const QString& name) override;
    void ShowStageMenu(const StageMenu& menu) override;
    void MarkStageDefault(int stage) override;
    void AdvanceMarqueeAfterClear() override;
    void ShowPhase(QChar phase, QChar previous) override;
    void ApplyPhaseLooks(QChar phase) override;
    void PhaseSound(const TimingValues& t) override;
    void FinalSecondSound(const TimingValues& t) override;
    bool PauseSound(const TimingValues& t) override;
    bool ContinueSound(const TimingValues& t) override;
    void StopSound(const TimingValues& t, OvertimeAction action) override;
    void PresentationCountdownStep(CountdownKind kind) override;
    void PresentationTimeUp() override;
    void Log(const QString& message) override;

  private:
    // The remote view hears of every change it shows, the OSC subscribers of the digits and the commands.
    void Shown(bool timeText) override;
    void CommandsShown() override;
    void PhaseShown(QChar phase);

    Tfrmmain& main_;
};
