#pragma once
// Where no global key grab exists (no X server, a pure Wayland session): every registration fails,
// so the user learns from the balloon that the hotkeys are not available.
#include "desktop/hotkey_backend.h"

class NullHotkeyBackend final : public HotkeyBackend {
  public:
    int addAtom(const QString& name) override;
    void deleteAtom(int) override {}
    bool registerHotkey(int, int, Qt::KeyboardModifiers) override { return false; }
    void unregisterHotkey(int) override {}

  private:
    int lastAtom_ = 0;
};
