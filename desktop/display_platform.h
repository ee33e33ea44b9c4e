#pragma once
// Which Qt platform the program opens its windows on, chosen before the application exists.
//
// X11 gives the most where it exists, also under XWayland: staying on top, placing the window, shapes and
// click-through. With only a Wayland display the program runs native; a platform the user or the session
// chose (QT_QPA_PLATFORM) is kept. When no platform can be opened the program ends with one line on stderr and
// exit code 1, not an abort.
#include <QByteArray>
#include <QString>

namespace display_platform {

struct Environment {
    QByteArray qpaPlatform;     // QT_QPA_PLATFORM
    QByteArray display;         // DISPLAY
    QByteArray waylandDisplay;  // WAYLAND_DISPLAY
};
Environment CurrentEnvironment();

// The platform to ask Qt for; empty: leave Qt's choice (the user's, or nothing to choose from).
QByteArray PlatformFor(const Environment& env);

// Sets QT_QPA_PLATFORM as PlatformFor says.
void Choose();

// Held while the application is constructed: a platform that cannot be opened ends the process with exit
// code 1 and one line on stderr naming the program and the displays it tried.
class StartGuard {
  public:
    explicit StartGuard(const char* program);
    ~StartGuard();
    StartGuard(const StartGuard&) = delete;
    StartGuard& operator=(const StartGuard&) = delete;
};

// After the application exists: whether the windows are native Wayland ones, where the compositor decides
// stacking, places and input regions.
bool NativeWayland();

// The once-told text for a native Wayland window (UI language): what the compositor does not allow and how
// to get it.
QString NativeWaylandLimits();

}  // namespace display_platform
