#pragma once
// System-wide hotkeys of one platform.
//
// Contract:
//  - addAtom gives a non-zero identifier for a name; the same name may give the same identifier again.
//    deleteAtom gives it back where the platform counts references (X11 atoms live as long as the server).
//  - describeHotkey names the identifier's action for a desktop that lists the program's hotkeys in its own
//    settings (a stable name such as "start" and a description in the interface language); backends that
//    grab keys themselves ignore it.
//  - registerHotkey grabs key + modifiers for the whole desktop under the identifier and returns false when
//    the key cannot be had: held by another program, no such key on the keyboard, no display. Registering an
//    identifier again replaces its earlier registration.
//    A backend whose desktop answers later (the portal) returns true for a registration still to be
//    confirmed; when the desktop refuses it then, or drops it afterwards, the backend forgets it and calls the
//    failed handler with the identifiers, on the GUI thread, never from within registerHotkey.
//  - unregisterHotkey releases the identifier's key; an identifier never registered is ignored.
//  - The pressed handler is called on the GUI thread with the identifier of a registered hotkey.
//  - boundTrigger: the key the desktop has bound to a registered identifier, in the desktop's words (the
//    user may have chosen another than the one asked, or none: the empty text); nothing where the backend
//    grabs the very key asked, or while the desktop has not said.
//  - reach says where the keys are seen (set by the loader, which knows the session).
#include <QList>
#include <QString>
#include <Qt>
#include <functional>
#include <memory>
#include <optional>

enum class HotkeyReach {
    Desktop,         // everywhere on the desktop
    X11WindowsOnly,  // X11 grabs under XWayland: only while an X11 window has the focus
    Nowhere,         // a Wayland session offering the program no global keys
};

class HotkeyBackend {
  public:
    using PressedHandler = std::function<void(int id)>;
    using FailedHandler = std::function<void(const QList<int>& ids)>;

    virtual ~HotkeyBackend() = default;

    virtual int addAtom(const QString& name) = 0;
    virtual void deleteAtom(int id) = 0;
    virtual void describeHotkey(int /*id*/, const QString& /*name*/, const QString& /*description*/) {}
    virtual bool registerHotkey(int id, int key, Qt::KeyboardModifiers modifiers) = 0;
    virtual void unregisterHotkey(int id) = 0;
    virtual std::optional<QString> boundTrigger(int /*id*/) const { return std::nullopt; }

    void setPressedHandler(PressedHandler handler) { pressed_ = std::move(handler); }
    void setFailedHandler(FailedHandler handler) { failed_ = std::move(handler); }

    HotkeyReach reach() const { return reach_; }
    void setReach(HotkeyReach reach) { reach_ = reach; }

  protected:
    void notifyPressed(int id) const {
        if (pressed_)
            pressed_(id);
    }
    void notifyFailed(const QList<int>& ids) const {
        if (failed_)
            failed_(ids);
    }

  private:
    PressedHandler pressed_;
    FailedHandler failed_;
    HotkeyReach reach_ = HotkeyReach::Desktop;
};

// The backend for the running application and edition (CurrentEdition()):
//  - in a Wayland session (XDG_SESSION_TYPE=wayland or WAYLAND_DISPLAY set) whose desktop portal offers
//    GlobalShortcuts: the portal, whatever platform the windows use;
//  - else X11 when the application is connected to an X server (under a Wayland session its reach is
//    X11WindowsOnly);
//  - else one whose registrations all fail (reach Nowhere in a Wayland session).
std::unique_ptr<HotkeyBackend> CreateHotkeyBackend();
