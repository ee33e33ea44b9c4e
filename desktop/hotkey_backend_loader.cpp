// The one place that knows which hotkey backends this build has.
#include "desktop/hotkey_backend.h"
#include "desktop/null/null_hotkey_backend.h"
#include "settings/text_helpers.h"

#include <QGuiApplication>

#ifdef TICKORA_HAVE_X11
#include <QtGui/qguiapplication_platform.h>

#include "desktop/x11/x11_hotkey_backend.h"
#endif

#ifdef TICKORA_HAVE_PORTAL
#include <QDBusConnection>

#include "desktop/portal/portal_hotkey_backend.h"
#endif

namespace {

// Long enough for the portal to be started on demand; a portal that hangs delays the start by this, once.
constexpr int kPortalProbeMs = 3000;

bool WaylandSession() {
    return qgetenv("XDG_SESSION_TYPE").compare("wayland", Qt::CaseInsensitive) == 0 ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The desktop-entry name the desktop knows the edition by: each keeps its own entry in the desktop's settings.
QString AppId() {
    return CurrentEdition() == Edition::Lite ? QStringLiteral("app.tickora.TickoraLite")
                                             : QStringLiteral("app.tickora.Tickora");
}

}  // namespace

std::unique_ptr<HotkeyBackend> CreateHotkeyBackend() {
    const bool wayland = WaylandSession();
#ifdef TICKORA_HAVE_PORTAL
    // X11 grabs under XWayland miss every key pressed while a Wayland window has the focus: the portal's
    // keys reach the program always.
    if (wayland) {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        if (PortalHotkeyBackend::OfferedVersion(bus, kPortalProbeMs) > 0)
            return std::make_unique<PortalHotkeyBackend>(bus, AppId());
    }
#endif
    std::unique_ptr<HotkeyBackend> backend;
#ifdef TICKORA_HAVE_X11
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Under the offscreen platform the interface may exist with no connection behind it.
        if (auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->connection()) {
            backend = std::make_unique<X11HotkeyBackend>(x11->connection());
            backend->setReach(wayland ? HotkeyReach::X11WindowsOnly : HotkeyReach::Desktop);
        }
    }
#endif
    if (!backend) {
        backend = std::make_unique<NullHotkeyBackend>();
        if (wayland)
            backend->setReach(HotkeyReach::Nowhere);
    }
    return backend;
}
