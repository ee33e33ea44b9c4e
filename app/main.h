#pragma once
// The main window of the full edition: a timer window (its face, menu and message boxes, app/timer_window.h) with
// the full edition's subsystems composed around it: the engine, the phase looks, sounds and speech, hotkeys,
// help, the settings dialog, the slide-show link, the remote view, OSC, the marquee, the GIF and the LCD digits.
// The subsystems call back through small host adapters (MainTimerHost, FaceLookHost, MenuHotkeyHost,
// MessageBoxes, PresentationHostAdapter, RemoteLink, MainSettingsHost) that the window wires; each named handler
// is a one-line forward to the subsystem that owns it.
#include <QString>
#include <memory>

#include "app/presentation_host_adapter.h"
#include "app/timer_window.h"
#include "desktop/global_hotkeys.h"
#include "desktop/help_commands.h"
#include "desktop/hotkey_backend.h"
#include "desktop/operation_log.h"
#include "display/layout/layout.h"
#include "display/lcd_font.h"
#include "display/looks/phase_looks.h"
#include "engine/clock.h"
#include "engine/timer_engine.h"
#include "present/presentation_link.h"

class ActionCommands;
class EventSounds;
class FaceLookHost;
class GifView;
class MainSettingsHost;
class MainTimerHost;
class MarqueeControl;
class MediaPlayer;
class MirrorLink;
class RemoteLink;
class RoomControls;
class StageMenus;
class VoiceOutput;
namespace osc {
class OscLink;
}

class Tfrmmain : public TimerWindow {
    Q_OBJECT
  public:
    // clock: the engine's time source (the system clock in the program, a manual one in tests).
    explicit Tfrmmain(const Clock& clock, QWidget* parent = nullptr);
    ~Tfrmmain() override;

    // Named handlers (one-line forwards).
    void Action_startExecute() override { engine_->Action_startExecute(); }
    void Action_pauseExecute() override { engine_->Action_pauseExecute(); }
    void Action_stopExecute() override { engine_->Action_stopExecute(); }
    void N_resetClick() { engine_->N_resetClick(); }
    // The items of "调整时间" and Ctrl+=/- (seconds > 0: more time). The engine refuses when there is no run
    // to adjust, logs the change and shows the new time.
    void Action_adjustExecute(int seconds) { engine_->AdjustTime(seconds); }
    void Timer1Timer() { engine_->Timer1Timer(); }
    void g_Execute(int stage) { engine_->SelectStage(stage); }
    void N_muteClick();
    void Action_BSExecute();
    void N_smartClick() { face_->N_smartClick(); }
    void Action_helpExecute();
    void nN15Click();
    void Action_setExecute();
    void N_LCDClick();
    void ApplyPhaseLooks(QChar phase);

    void ApplySettings() override;
    // A line of the operation log.
    void Log(const QString& message) { log_.LogLine(message); }

    // The parts, for the hosts, the hotkey backend and the tests.
    TimerEngine& engine() { return *engine_; }
    EventSounds& sounds() { return *sounds_; }
    PresentationLink& link() { return *link_; }
    StageMenus& stageMenus() { return *stageMenus_; }
    // Every element of the face by tag: the labels, the GIF decoration and the marquee.
    QWidget* element(int tag) const;
    MarqueeControl& marquee() { return *marquee_; }
    GifView* gif() const { return GIFAnimator; }
    const lcd::LcdFace& lcdFace() const { return lcd_; }
    const OperationLog& operationLog() const { return log_; }
    GlobalHotkeys& hotkeys() { return *hotkeys_; }
    MainSettingsHost& settingsCommand() { return *settingsHost_; }
    MainTimerHost& timerHost() { return *timerHost_; }
    RemoteLink& remote() { return *remote_; }
    RoomControls& room() { return *room_; }
    osc::OscLink& osc() { return *osc_; }
    // Empty while the window is still being built.
    RemoteLink* remoteLink() const { return remote_.get(); }
    osc::OscLink* oscLink() const { return osc_.get(); }
    RoomControls* roomControls() const { return room_; }
    MirrorLink* mirrorLink() const { return mirror_.get(); }
    const Clock& clock() const { return clock_; }
    bool colonBlinking() const { return engine_->session().FlashSeparator; }

    CommandState Commands() const override { return engine_->Commands(); }
    void ShowCommands(const CommandState& state) override;

  protected:
    // The time-adjust keys, then the face's adjust keys.
    bool FormKeyDown(const QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool Counting() const override { return engine_->TickEnabled(); }
    bool BlocksClose() const override { return engine_->BlocksClose(); }
    void FormClose() override;
    void WindowStateChanged() override;

  private:
    void CreateControls();
    void CreateMenu();
    void FormCreate();

    void ApplyWindowMode();
    // A slide show began: a time-only window kept on top raises itself over the show's window.
    void FloatAboveShow();
    void LoadGifDecoration();
    void ApplyLcdFont(const lcd::TimeFontChange& change);
    void CheckLogWritable();
    void TellLogNotWritable(const QString& reason, bool atClose);

    const Clock& clock_;
    std::unique_ptr<MainTimerHost> timerHost_;
    std::unique_ptr<StageMenus> stageMenus_;
    std::unique_ptr<TimerEngine> engine_;
    std::unique_ptr<MediaPlayer> player_;
    std::unique_ptr<VoiceOutput> voice_;
    std::unique_ptr<EventSounds> sounds_;
    std::unique_ptr<GlobalHotkeys> hotkeys_;
    std::unique_ptr<HelpCommands> help_;
    std::unique_ptr<MainSettingsHost> settingsHost_;
    OperationLog log_;
    std::unique_ptr<PresentationHostAdapter> presentationHost_;
    std::unique_ptr<PresentationLink> link_;
    RoomControls* room_ = nullptr;                    // count to a time of day, the schedule line, flash and blackout
    std::unique_ptr<RemoteLink> remote_;              // the live view and remote control, served while [Remote] says so
    std::unique_ptr<ActionCommands> actionCommands_;  // `tickora --action NAME` from the desktop or a script
    std::unique_ptr<MirrorLink> mirror_;              // the speaker's mirror on another monitor, while [Mirror] says so
    std::unique_ptr<osc::OscLink> osc_;               // OSC from desks, through remote_'s actions, while [Osc] says so
    lcd::LcdFace lcd_;

    GifView* GIFAnimator = nullptr;
    MarqueeControl* marquee_ = nullptr;  // child of the face

    bool logNoticeGiven_ = false;  // an unwritable operation log is reported once per run
};
