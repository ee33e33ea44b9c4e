#pragma once
// The system-wide hotkeys of the main window: start, pause, stop, focus and hide, or the first `count` of them
// (the lite edition has start, pause and stop); registered from [Hotkey] after start-up, again after the
// settings dialog changed them, and released when the window closes.
//
// The main window creates one, forwards its handlers to it and implements HotkeyHost. The backend must
// call back on the GUI thread.
#include <QString>
#include <QTimer>
#include <array>
#include <memory>

#include "desktop/hotkey_backend.h"
#include "desktop/hotkey_host.h"

class SettingsFile;

class GlobalHotkeys {
  public:
    static constexpr int kStartupDelayMs = 1500;
    static constexpr int kBalloonTimeoutMs = 6000;
    static constexpr int kMaxHotkeys = 5;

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
    // balloon. Hotkeys still held from an earlier registration are released first.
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

    // The balloon text for a non-empty failure text.
    static QString BalloonText(const QString& failures);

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
};
