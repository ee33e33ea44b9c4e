#include "desktop/display_platform.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace display_platform {

namespace {

const char* guardedProgram = nullptr;
QtMessageHandler previousHandler = nullptr;

void GuardHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && guardedProgram != nullptr) {
        const QByteArray display = qgetenv("DISPLAY");
        const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
        std::fprintf(stderr, "%s: no display could be opened (DISPLAY=%s, WAYLAND_DISPLAY=%s)\n", guardedProgram,
                     display.isEmpty() ? "unset" : display.constData(),
                     wayland.isEmpty() ? "unset" : wayland.constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    // The platform plugins' own complaints lead up to the one line above.
    if (guardedProgram != nullptr && context.category != nullptr && QByteArray(context.category).startsWith("qt.qpa"))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

Environment CurrentEnvironment() {
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY")};
}

QByteArray PlatformFor(const Environment& env) {
    if (!env.qpaPlatform.isEmpty())
        return {};
    if (!env.display.isEmpty())
        return QByteArrayLiteral("xcb");
    if (!env.waylandDisplay.isEmpty())
        return QByteArrayLiteral("wayland");
    return {};
}

void Choose() {
    const QByteArray platform = PlatformFor(CurrentEnvironment());
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

StartGuard::StartGuard(const char* program) {
    guardedProgram = program;
    previousHandler = qInstallMessageHandler(GuardHandler);
}

StartGuard::~StartGuard() {
    guardedProgram = nullptr;
    qInstallMessageHandler(previousHandler);
}

bool NativeWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QString NativeWaylandLimits() {
    return QCoreApplication::translate(
        "Tickora",
        "此桌面 (Wayland) 由窗口管理器决定窗口的层次、位置和点击区域：置顶、窗口位置、仅时间时穿透和第二显示器"
        "的设置在这里不起作用。要使用它们，请在有 XWayland 的桌面上以 QT_QPA_PLATFORM=xcb 启动本程序。");
}

}  // namespace display_platform
