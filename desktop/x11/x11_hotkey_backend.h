#pragma once
// Global hotkeys on X11: passive key grabs on every root window of the connection, caught by a native
// event filter. Each hotkey is grabbed once per combination of the lock modifiers (NumLock, CapsLock,
// ScrollLock) so a lit lock key does not break it. A grab another client already holds makes the whole
// registration fail.
#include <QAbstractNativeEventFilter>
#include <QList>
#include <QMap>
#include <cstdint>

#include "desktop/hotkey_backend.h"

struct xcb_connection_t;
struct _XCBKeySymbols;

class X11HotkeyBackend final : public HotkeyBackend, public QAbstractNativeEventFilter {
  public:
    // The connection is not owned. Key presses are seen only when it is the application's own connection.
    explicit X11HotkeyBackend(xcb_connection_t* connection);
    ~X11HotkeyBackend() override;
    X11HotkeyBackend(const X11HotkeyBackend&) = delete;
    X11HotkeyBackend& operator=(const X11HotkeyBackend&) = delete;

    int addAtom(const QString& name) override;
    void deleteAtom(int) override {}
    bool registerHotkey(int id, int key, Qt::KeyboardModifiers modifiers) override;
    void unregisterHotkey(int id) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // The X keysym for a Qt key, 0 when there is none.
    static uint32_t KeysymOf(int key);

  private:
    struct Grab {
        uint32_t root;
        uint8_t keycode;
        uint16_t modifiers;  // Shift/Control/Mod1 part, without lock bits
    };

    uint16_t maskOfKeysym(uint32_t keysym) const;
    QList<uint16_t> lockVariants() const;
    void ungrab(const QList<Grab>& grabs);

    xcb_connection_t* connection_;
    _XCBKeySymbols* symbols_ = nullptr;
    QList<uint32_t> roots_;
    uint16_t numLock_ = 0;
    uint16_t scrollLock_ = 0;
    QMap<int, QList<Grab>> grabs_;
    int fallbackAtom_ = 0x7fff0000;
};
