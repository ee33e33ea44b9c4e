// The one place that knows which ways of keeping a window above full-screen windows this build has.
#include <QGuiApplication>

#include "desktop/above_full_screen.h"
#include "desktop/null/null_above_full_screen.h"

#ifdef TICKORA_HAVE_X11
#include <QtGui/qguiapplication_platform.h>

#include "desktop/x11/x11_above_full_screen.h"
#endif

std::unique_ptr<AboveFullScreen> CreateAboveFullScreen([[maybe_unused]] QWindow& window) {
#ifdef TICKORA_HAVE_X11
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Under the offscreen platform the interface may exist with no connection behind it.
        if (auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->connection())
            return std::make_unique<X11AboveFullScreen>(window, x11->connection());
    }
#endif
    return std::make_unique<NullAboveFullScreen>();
}
