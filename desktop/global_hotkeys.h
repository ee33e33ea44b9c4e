#pragma once
// The system-wide hotkeys of the main window: start, pause, stop, focus and hide, or the first `count` of them
// (the lite edition has start, pause and stop); registered from [Hotkey] after start-up, again after the
// settings dialog changed them, and released when the window closes.
//
// The main window creates one, forwards its handlers to it and implements HotkeyHost. The backend must
// call back on the GUI thread.
#include <QList>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "desktop/hotkey_backend.h"
#include "desktop/hotkey_host.h"

class SettingsFile;

class GlobalHotkeys {
  public:
    static constexpr int kStartupDelayMs = 1500;
    static constexpr int kBalloonTimeoutMs = 6000;
    static constexpr int kMaxHotkeys = 7;

    GlobalHotkeys(const SettingsFile& settings, std::unique_ptr<HotkeyBackend> backend, HotkeyHost& host,
                  int count = kMaxHotkeys);
    ~GlobalHotkeys();
    GlobalHotkeys(const GlobalHotkeys&) = delete;
    GlobalHotkeys& operator=(const GlobalHotkeys&) = delete;

    // Window creation: arms the one-shot Timer_hotkey when [SYSTEM] Hotkey is on.
    void ArmStartupTimer();
    // Timer_hotkey's handler: disables the timer and registers all.
    void Timer_hotkeyTimer();
    const QTimer& startupTimer() const { return timer_; }

    // Reads [Hotkey] and registers start, pause, stop, focus and hide in that order; failures go into one
    // balloon. Hotkeys still held from an earlier registration are released first. Where the keys reach less
    // than the whole desktop (X11 grabs under Wayland, or none), the first registration says so once, in the
    // balloon and the log, with the remedy: desktop shortcuts running `tickora --action NAME`.
    void RegisterAll();
    // Unregisters the five hotkeys and deletes their atoms; hotkeys never registered are skipped.
    void ReleaseAll();

    // HotKey_startChange and cb_hotkeyClick of the settings dialog. Never cleared.
    void SetHotkeysChanged() { hotkeysChanged_ = true; }
    bool HotkeysChanged() const { return hotkeysChanged_; }
    // The step of ApplySettings: while HotkeysChanged, release all and register again if [SYSTEM] Hotkey.
    // Start, pause and stop keys not held system-wide then work inside the window, so the timer can be
    // driven from the keyboard with the hotkeys off.
    void ApplySettingsStep();
    // The step of closing the window: no registration happens afterwards and nothing stays grabbed.
    void CloseStep();

    // The hotkey message: performs the action whose atom is id.
    void OnHotkey(int id);
    // The backend's later refusal of registered hotkeys (the desktop declined them or went away): they count
    // as not held, their keys work in the window again and the balloon names them.
    void OnHotkeysFailed(const QList<int>& ids);

    // The key the desktop has bound to a held hotkey, in its words, when the desktop binds the keys (the
    // portal): the settings dialog shows it beside the js.ini key. Nothing otherwise.
    std::optional<QString> BoundTrigger(HotkeyAction action) const;
    HotkeyReach Reach() const { return backend_->reach(); }

    // Where the once-told line about the keys' reach goes (the operation log); nothing is logged without it.
    void SetLog(std::function<void(const QString&)> log) { log_ = std::move(log); }

    // The balloon text for a failure text (empty: only what the keys' reach calls for), with the advice that
    // fits the backend's reach.
    QString BalloonText(const QString& failures) const;
    // The remedy where the desktop does not hand the keys over, e.g. "... tickora --action NAME (NAME: start,
    // pause, stop, focus, hide)"; `shown`: in the interface language, else the source text (for the log).
    QString ActionRemedy(bool shown) const;

  private:
    void OfferWindowKeys();

    const SettingsFile& settings_;
    std::unique_ptr<HotkeyBackend> backend_;
    HotkeyHost& host_;
    QTimer timer_;
    std::size_t count_;
    std::array<int, kMaxHotkeys> atoms_{};
    std::array<bool, kMaxHotkeys> registered_{};
    bool hotkeysChanged_ = false;
    bool reachTold_ = false;
    std::function<void(const QString&)> log_;
};
