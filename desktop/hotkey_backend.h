#pragma once
// System-wide hotkeys of one platform.
//
// Contract:
//  - addAtom gives a non-zero identifier for a name; the same name may give the same identifier again.
//    deleteAtom gives it back where the platform counts references (X11 atoms live as long as the server).
//  - registerHotkey grabs key + modifiers for the whole desktop under the identifier and returns false when
//    the key cannot be had: held by another program, no such key on the keyboard, no display. Registering an
//    identifier again replaces its earlier registration.
//  - unregisterHotkey releases the identifier's key; an identifier never registered is ignored.
//  - The pressed handler is called on the GUI thread with the identifier of a registered hotkey.
#include <QString>
#include <Qt>
#include <functional>
#include <memory>

class HotkeyBackend {
  public:
    using PressedHandler = std::function<void(int id)>;

    virtual ~HotkeyBackend() = default;

    virtual int addAtom(const QString& name) = 0;
    virtual void deleteAtom(int id) = 0;
    virtual bool registerHotkey(int id, int key, Qt::KeyboardModifiers modifiers) = 0;
    virtual void unregisterHotkey(int id) = 0;

    void setPressedHandler(PressedHandler handler) { pressed_ = std::move(handler); }

  protected:
    void notifyPressed(int id) const {
        if (pressed_)
            pressed_(id);
    }

  private:
    PressedHandler pressed_;
};

// The backend for the running application: X11 when the application is connected to an X server,
// otherwise one whose registrations all fail.
std::unique_ptr<HotkeyBackend> CreateHotkeyBackend();
