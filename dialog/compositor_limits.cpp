#include "dialog/compositor_limits.h"

#include <QCoreApplication>
#include <QWidget>

#include "desktop/display_platform.h"

void AnnotateCompositorLimits(QWidget& dialog) {
    if (!display_platform::NativeWayland())
        return;
    const QString why = QCoreApplication::translate(
        "Tickora", "Wayland 桌面不允许程序自己设置这一项。以 QT_QPA_PLATFORM=xcb 启动可在 XWayland 下使用。");
    // stay on top, click-through, the second monitor, the custom window's place
    for (const char* name : {"cb_CanMinimaze", "cb_Transparent", "cb_2Desktop", "edt_left", "edt_top"}) {
        if (auto* control = dialog.findChild<QWidget*>(QString::fromLatin1(name))) {
            control->setEnabled(false);
            control->setToolTip(why);
        }
    }
}
