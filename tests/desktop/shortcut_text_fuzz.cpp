// Any text either gives no shortcut or one that is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "desktop/shortcut_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const Shortcut shortcut = TextToShortcut(text);
    const QString written = ShortcutToText(shortcut);
    if (shortcut.isEmpty() != written.isEmpty())
        std::abort();
    if (!shortcut.isEmpty() && !(TextToShortcut(written) == shortcut))
        std::abort();
    (void)shortcut.toKeySequence();
    return 0;
}
