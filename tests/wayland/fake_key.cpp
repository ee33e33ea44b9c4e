// Presses keys on a kwin session as a keyboard would, through kwin's fake-input protocol (the compositor's
// answer to XTest, which a Wayland client cannot use): every key goes down in the order given and comes up
// in reverse, so "fake_key ctrl alt f5" is Ctrl+Alt+F5 wherever the focus is.
//
//   fake_key [--hold MS] KEY...
//
// A KEY is an evdev key code (63 is F5) or a name from the table below. Exit status: 0 pressed, 1 no
// compositor or no fake input (kwin grants it only with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 or to a client it
// trusts), 2 a bad argument.
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "fake-input-client-protocol.h"

namespace {

struct KeyName {
    const char* name;
    unsigned code;
};
constexpr KeyName kKeys[] = {
    {"ctrl", KEY_LEFTCTRL}, {"shift", KEY_LEFTSHIFT},
    {"alt", KEY_LEFTALT},   {"meta", KEY_LEFTMETA},
    {"f1", KEY_F1},         {"f2", KEY_F2},
    {"f3", KEY_F3},         {"f4", KEY_F4},
    {"f5", KEY_F5},         {"f6", KEY_F6},
    {"f7", KEY_F7},         {"f8", KEY_F8},
    {"f9", KEY_F9},         {"f10", KEY_F10},
    {"f11", KEY_F11},       {"f12", KEY_F12},
    {"a", KEY_A},           {"b", KEY_B},
    {"c", KEY_C},           {"d", KEY_D},
    {"e", KEY_E},           {"f", KEY_F},
    {"g", KEY_G},           {"h", KEY_H},
    {"i", KEY_I},           {"j", KEY_J},
    {"k", KEY_K},           {"l", KEY_L},
    {"m", KEY_M},           {"n", KEY_N},
    {"o", KEY_O},           {"p", KEY_P},
    {"q", KEY_Q},           {"r", KEY_R},
    {"s", KEY_S},           {"t", KEY_T},
    {"u", KEY_U},           {"v", KEY_V},
    {"w", KEY_W},           {"x", KEY_X},
    {"y", KEY_Y},           {"z", KEY_Z},
    {"space", KEY_SPACE},   {"return", KEY_ENTER},
    {"escape", KEY_ESC},    {"tab", KEY_TAB},
    {"equal", KEY_EQUAL},   {"minus", KEY_MINUS},
};

bool ParseKey(const char* text, unsigned& code) {
    for (const KeyName& k : kKeys) {
        if (strcasecmp(text, k.name) == 0) {
            code = k.code;
            return true;
        }
    }
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || n <= 0 || n > KEY_MAX)
        return false;
    code = static_cast<unsigned>(n);
    return true;
}

struct Globals {
    org_kde_kwin_fake_input* fakeInput = nullptr;
    uint32_t version = 0;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    auto* g = static_cast<Globals*>(data);
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && !g->fakeInput) {
        g->version = version < 4 ? version : 4;
        g->fakeInput = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, g->version));
    }
}
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
constexpr wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

int Usage() {
    std::fprintf(stderr, "usage: fake_key [--hold MS] KEY...  (KEY: an evdev code such as 63, or ctrl, f5, a, ...)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int holdMs = 30;
    std::vector<unsigned> keys;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hold") == 0 && i + 1 < argc) {
            holdMs = std::atoi(argv[++i]);
            continue;
        }
        unsigned code = 0;
        if (!ParseKey(argv[i], code)) {
            std::fprintf(stderr, "fake_key: unknown key '%s'\n", argv[i]);
            return Usage();
        }
        keys.push_back(code);
    }
    if (keys.empty())
        return Usage();

    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "fake_key: no Wayland compositor (WAYLAND_DISPLAY)\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.fakeInput || globals.version < 4) {
        std::fprintf(stderr, "fake_key: the compositor offers no fake keyboard (org_kde_kwin_fake_input v4)\n");
        wl_display_disconnect(display);
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(globals.fakeInput, "fake_key", "key presses for tests");
    // Each press is flushed and given time to arrive on its own, as a hand would, so a client sees the
    // modifiers held before the key.
    auto send = [&](unsigned code, uint32_t state) {
        org_kde_kwin_fake_input_keyboard_key(globals.fakeInput, code, state);
        wl_display_roundtrip(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
    };
    for (unsigned code : keys)
        send(code, WL_KEYBOARD_KEY_STATE_PRESSED);
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        send(*it, WL_KEYBOARD_KEY_STATE_RELEASED);
    const bool ok = wl_display_get_error(display) == 0;
    org_kde_kwin_fake_input_destroy(globals.fakeInput);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!ok)
        std::fprintf(stderr, "fake_key: the compositor refused the keys\n");
    return ok ? 0 : 1;
}
