// The one place that knows which hotkey backends this build has.
#include "desktop/hotkey_backend.h"
#include "desktop/null/null_hotkey_backend.h"

#include <QGuiApplication>

#ifdef TICKORA_HAVE_X11
#include <QtGui/qguiapplication_platform.h>

#include "desktop/x11/x11_hotkey_backend.h"
#endif

std::unique_ptr<HotkeyBackend> CreateHotkeyBackend() {
#ifdef TICKORA_HAVE_X11
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Under the offscreen platform the interface may exist with no connection behind it.
        if (auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->connection()) {
            return std::make_unique<X11HotkeyBackend>(x11->connection());
        }
    }
#endif
    return std::make_unique<NullHotkeyBackend>();
}
