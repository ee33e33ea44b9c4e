#include "app/main_timer_host.h"

#include <QAction>

#include "app/main.h"
#include "app/marquee_control.h"
#include "app/remote_link.h"
#include "app/room_controls.h"
#include "app/stage_menus.h"
#include "display/face/timer_face.h"
#include "osc/osc_link.h"
#include "sound/event_sounds.h"

MainTimerHost::MainTimerHost(Tfrmmain& window) : WindowEngineHost(window), main_(window) {}

void MainTimerHost::CentreTimeLabel(bool onlyIfWidthChanged) {
    main_.face().CentreTimeLabel(onlyIfWidthChanged);
}

void MainTimerHost::ShowStageName(const QString& name) {
    main_.face().ShowStageName(name);
}

void MainTimerHost::ShowStageMenu(const StageMenu& menu) {
    main_.stageMenus().ShowStages(menu);
}

void MainTimerHost::MarkStageDefault(int stage) {
    main_.stageMenus().MarkDefault(stage);
}

void MainTimerHost::AdvanceMarqueeAfterClear() {
    main_.marquee().AfterClear();
}

void MainTimerHost::ShowPhase(QChar phase, QChar previous) {
    main_.looks().EnterPhase(phase, previous);
    PhaseShown(phase);
}

void MainTimerHost::ApplyPhaseLooks(QChar phase) {
    main_.looks().ApplyPhaseLooks(phase);
    PhaseShown(phase);
}

void MainTimerHost::PhaseSound(const TimingValues& t) {
    main_.sounds().EnterPhaseSound(t);
}

void MainTimerHost::FinalSecondSound(const TimingValues& t) {
    main_.sounds().PlayPhaseSound(t);
}

bool MainTimerHost::PauseSound(const TimingValues& t) {
    return main_.sounds().PauseSound(t);
}

bool MainTimerHost::ContinueSound(const TimingValues& t) {
    return main_.sounds().ContinueSound(t);
}

void MainTimerHost::StopSound(const TimingValues& t, OvertimeAction action) {
    main_.sounds().StopSound(t, action);
}

void MainTimerHost::PresentationCountdownStep(CountdownKind kind) {
    main_.link().PresentationCountdownStep(ToCloseCountdown(kind));
}

void MainTimerHost::PresentationTimeUp() {
    main_.link().PresentationTimeUp();
}

void MainTimerHost::Log(const QString& message) {
    main_.Log(message);
}

void MainTimerHost::Shown(bool timeText) {
    if (RoomControls* room = main_.roomControls())
        room->Shown();
    if (RemoteLink* remote = main_.remoteLink())
        remote->Changed();
    if (osc::OscLink* osc = main_.oscLink(); osc && timeText)
        osc->Changed();
}

void MainTimerHost::CommandsShown() {
    // Whether the run can be adjusted is the engine's to say; the submenu and its items follow.
    main_.stageMenus().SetAdjustable(main_.engine().CanAdjustTime());
    // The state a desk's feedback shows (ready, running, paused, stopped) follows the commands.
    if (osc::OscLink* osc = main_.oscLink())
        osc->Changed();
}

void MainTimerHost::PhaseShown(QChar phase) {
    if (RemoteLink* remote = main_.remoteLink())
        remote->PhaseShown(phase);
    if (osc::OscLink* osc = main_.oscLink())
        osc->Changed();
}
