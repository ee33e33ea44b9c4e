#include "desktop/null/null_hotkey_backend.h"

int NullHotkeyBackend::addAtom(const QString&) {
    return ++lastAtom_;
}
