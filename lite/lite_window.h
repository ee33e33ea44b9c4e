#pragma once
// The lite edition's main window, the second composition root: a timer window (its face, menu and message boxes,
// app/timer_window.h) with the lite engine, sounds and dialog composed around it. What the lite lacks is simply
// not constructed (no stage label, GIF, marquee, LCD, click-through, speech, presentation link, log). The
// subsystems call back through small host adapters (LiteWindowHost, LiteLookHost, MenuHotkeyHost, MessageBoxes,
// LiteMainSettingsHost) that the window wires; each named handler is a one-line forward to its owner.
#include <array>
#include <memory>
#include <optional>

#include "app/timer_window.h"
#include "desktop/global_hotkeys.h"
#include "display/layout/layout.h"
#include "display/looks/phase_looks.h"
#include "engine/clock.h"
#include "lite/lite_engine.h"

class LiteActionCommands;
class LiteMainSettingsHost;
class LiteSounds;
class LiteWindowHost;
class MediaPlayer;

class LiteMainWindow : public TimerWindow {
    Q_OBJECT
  public:
    // clock: the engine's time source (the system clock in the program, a manual one in tests).
    explicit LiteMainWindow(const Clock& clock, QWidget* parent = nullptr);
    ~LiteMainWindow() override;

    // The right-click menu, top to bottom; an empty entry is a separator line.
    static const std::array<std::optional<layout::MenuId>, 14> kMenuOrder;

    // Named handlers (one-line forwards).
    void Action_startExecute() override { engine_->Action_startExecute(); }
    void Action_pauseExecute() override { engine_->Action_pauseExecute(); }
    void Action_stopExecute() override { engine_->Action_stopExecute(); }
    void Timer1Timer() { engine_->Timer1Timer(); }
    void N_muteClick();
    void Action_setExecute();
    void Action_helpExecute();

    // The lite settings load.
    void ApplySettings() override;

    // The parts, for the hosts and the tests.
    LiteEngine& engine() { return *engine_; }
    LiteSounds& sounds() { return *sounds_; }
    GlobalHotkeys& hotkeys() { return *hotkeys_; }
    LiteWindowHost& windowHost() { return *windowHost_; }
    LiteMainSettingsHost& settingsCommand() { return *settingsHost_; }

    CommandState Commands() const override { return engine_->Commands(); }
    void ShowCommands(const CommandState& state) override;

  protected:
    bool Counting() const override { return engine_->TickEnabled(); }
    bool BlocksClose() const override { return engine_->BlocksClose(); }
    void FormClose() override;
    void WindowStateChanged() override;

  private:
    void CreateMenu();
    void FormCreate();
    void ApplyWindowMode();

    const Clock& clock_;
    std::unique_ptr<LiteWindowHost> windowHost_;
    std::unique_ptr<LiteEngine> engine_;
    std::unique_ptr<MediaPlayer> player_;
    std::unique_ptr<LiteSounds> sounds_;
    std::unique_ptr<GlobalHotkeys> hotkeys_;  // start, pause and stop only
    std::unique_ptr<LiteMainSettingsHost> settingsHost_;
    std::unique_ptr<LiteActionCommands> actionCommands_;  // `tickora-lite --action NAME`
};
