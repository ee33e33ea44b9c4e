#include "desktop/x11/x11_hotkey_backend.h"

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <QCoreApplication>
#include <array>
#include <cstdlib>

namespace {

constexpr uint16_t kCommandMask = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;

struct KeysymOfKey {
    int key;
    uint32_t keysym;
};

constexpr std::array<KeysymOfKey, 16> kSpecialKeysyms{{
    {Qt::Key_Backspace, XK_BackSpace},
    {Qt::Key_Tab, XK_Tab},
    {Qt::Key_Return, XK_Return},
    {Qt::Key_Escape, XK_Escape},
    {Qt::Key_Space, XK_space},
    {Qt::Key_PageUp, XK_Prior},
    {Qt::Key_PageDown, XK_Next},
    {Qt::Key_End, XK_End},
    {Qt::Key_Home, XK_Home},
    {Qt::Key_Left, XK_Left},
    {Qt::Key_Up, XK_Up},
    {Qt::Key_Right, XK_Right},
    {Qt::Key_Down, XK_Down},
    {Qt::Key_Insert, XK_Insert},
    {Qt::Key_Delete, XK_Delete},
    {Qt::Key_Pause, XK_Pause},
}};

uint16_t XModifiers(Qt::KeyboardModifiers modifiers) {
    uint16_t mask = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers.testFlag(Qt::ControlModifier))
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers.testFlag(Qt::AltModifier))
        mask |= XCB_MOD_MASK_1;
    return mask;
}

}  // namespace

X11HotkeyBackend::X11HotkeyBackend(xcb_connection_t* connection) : connection_(connection) {
    symbols_ = xcb_key_symbols_alloc(connection_);
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection_)); it.rem; xcb_screen_next(&it)) {
        roots_.append(it.data->root);
    }
    numLock_ = maskOfKeysym(XK_Num_Lock);
    scrollLock_ = maskOfKeysym(XK_Scroll_Lock);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installNativeEventFilter(this);
}

X11HotkeyBackend::~X11HotkeyBackend() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    for (const QList<Grab>& grabs : std::as_const(grabs_))
        ungrab(grabs);
    xcb_flush(connection_);
    if (symbols_)
        xcb_key_symbols_free(symbols_);
}

uint32_t X11HotkeyBackend::KeysymOf(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return XK_a + static_cast<uint32_t>(key - Qt::Key_A);
    if (key > Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return static_cast<uint32_t>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return XK_F1 + static_cast<uint32_t>(key - Qt::Key_F1);
    for (const KeysymOfKey& k : kSpecialKeysyms) {
        if (k.key == key)
            return k.keysym;
    }
    return 0;
}

// The modifier bit a lock key is mapped to in the server's modifier map; 0 when it is not mapped.
uint16_t X11HotkeyBackend::maskOfKeysym(uint32_t keysym) const {
    if (!symbols_)
        return 0;
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols_, keysym);
    if (!codes)
        return 0;
    uint16_t mask = 0;
    xcb_get_modifier_mapping_reply_t* reply =
        xcb_get_modifier_mapping_reply(connection_, xcb_get_modifier_mapping(connection_), nullptr);
    if (reply) {
        const xcb_keycode_t* map = xcb_get_modifier_mapping_keycodes(reply);
        const int perModifier = reply->keycodes_per_modifier;
        for (int modifier = 0; modifier < 8 && mask == 0; ++modifier) {
            for (int i = 0; i < perModifier && mask == 0; ++i) {
                const xcb_keycode_t code = map[modifier * perModifier + i];
                for (const xcb_keycode_t* c = codes; code != 0 && *c != 0; ++c) {
                    if (*c == code)
                        mask = static_cast<uint16_t>(1u << modifier);
                }
            }
        }
        std::free(reply);
    }
    std::free(codes);
    return mask;
}

QList<uint16_t> X11HotkeyBackend::lockVariants() const {
    QList<uint16_t> variants{0};
    for (uint16_t lock : {static_cast<uint16_t>(XCB_MOD_MASK_LOCK), numLock_, scrollLock_}) {
        if (lock == 0)
            continue;
        const qsizetype n = variants.size();
        for (qsizetype i = 0; i < n; ++i)
            variants.append(variants[i] | lock);
    }
    return variants;
}

int X11HotkeyBackend::addAtom(const QString& name) {
    const QByteArray bytes = name.toUtf8();
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(bytes.size()), bytes.constData()), nullptr);
    int atom = 0;
    if (reply) {
        atom = static_cast<int>(reply->atom);
        std::free(reply);
    }
    // Without an answer from the server the hotkey still needs an identifier of its own.
    return atom != 0 ? atom : ++fallbackAtom_;
}

bool X11HotkeyBackend::registerHotkey(int id, int key, Qt::KeyboardModifiers modifiers) {
    unregisterHotkey(id);
    const uint32_t keysym = KeysymOf(key);
    if (keysym == 0 || !symbols_)
        return false;
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols_, keysym);
    if (!codes)
        return false;

    const uint16_t mask = XModifiers(modifiers);
    const QList<uint16_t> locks = lockVariants();
    QList<Grab> grabs;
    QList<xcb_void_cookie_t> cookies;
    for (const xcb_keycode_t* c = codes; *c != 0; ++c) {
        for (uint32_t root : std::as_const(roots_)) {
            grabs.append({root, *c, mask});
            for (uint16_t lock : locks) {
                cookies.append(xcb_grab_key_checked(connection_, 0, root, mask | lock, *c, XCB_GRAB_MODE_ASYNC,
                                                    XCB_GRAB_MODE_ASYNC));
            }
        }
    }
    std::free(codes);

    // Every cookie is checked so no error is left to reach the application's error handler.
    bool refused = grabs.isEmpty();
    for (const xcb_void_cookie_t& cookie : std::as_const(cookies)) {
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
            refused = true;
            std::free(error);
        }
    }
    if (refused) {
        // Ungrabbing touches only this client's grabs, never the holder's.
        ungrab(grabs);
        xcb_flush(connection_);
        return false;
    }
    grabs_.insert(id, grabs);
    return true;
}

void X11HotkeyBackend::unregisterHotkey(int id) {
    const auto it = grabs_.constFind(id);
    if (it == grabs_.cend())
        return;
    ungrab(*it);
    grabs_.erase(it);
    // A round trip: when this returns the server has let the key go, so another client may take it at once.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

void X11HotkeyBackend::ungrab(const QList<Grab>& grabs) {
    const QList<uint16_t> locks = lockVariants();
    for (const Grab& g : grabs) {
        for (uint16_t lock : locks)
            xcb_ungrab_key(connection_, g.keycode, g.root, g.modifiers | lock);
    }
}

bool X11HotkeyBackend::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || grabs_.isEmpty())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
    const uint16_t mask = press->state & kCommandMask;
    int pressedId = 0;
    bool found = false;
    for (auto it = grabs_.cbegin(); it != grabs_.cend() && !found; ++it) {
        for (const Grab& g : *it) {
            if (g.keycode == press->detail && g.modifiers == mask) {
                pressedId = it.key();
                found = true;
                break;
            }
        }
    }
    // The handler may re-register hotkeys, so it runs after the search. The key belongs to the hotkey,
    // even when one of our own windows has the focus.
    if (found)
        notifyPressed(pressedId);
    return found;
}
