#include "app/menu_hotkey_host.h"

#include <QAction>
#include <QWidget>

#include "app/window_menu.h"
#include "display/face/timer_face.h"

using layout::MenuId;

MenuHotkeyHost::MenuHotkeyHost(QWidget& window, WindowMenu& menu, TimerFace& face)
    : window_(window), menu_(menu), face_(face), focus_(new QAction(&window)), hide_(new QAction(&window)) {
    focus_->setObjectName(QStringLiteral("Action_focus"));
    hide_->setObjectName(QStringLiteral("Action_hide"));
}

void MenuHotkeyHost::clickItem(HotkeyAction which) {
    // An edition without the item has no key for it either.
    if (QAction* a = ActionOf(which))
        a->trigger();
}

void MenuHotkeyHost::Action_focusExecute() {
    if (window_.isMinimized())
        window_.showNormal();
    window_.show();
    window_.raise();
    window_.activateWindow();
}

void MenuHotkeyHost::Action_hideExecute() {
    window_.setVisible(!window_.isVisible());
}

QAction* MenuHotkeyHost::ActionOf(HotkeyAction which) const {
    switch (which) {
        case HotkeyAction::Start:
            return menu_.action(MenuId::N_start);
        case HotkeyAction::Pause:
            return menu_.action(MenuId::N_pause);
        case HotkeyAction::Stop:
            return menu_.action(MenuId::N_stop);
        case HotkeyAction::Focus:
            return focus_;
        case HotkeyAction::Hide:
            return hide_;
        case HotkeyAction::Flash:
            return menu_.action(MenuId::N_flash);
        case HotkeyAction::Blackout:
            return menu_.action(MenuId::N_blackout);
    }
    return nullptr;
}

void MenuHotkeyHost::setHotkeyShortcut(HotkeyAction which, const QKeySequence& shortcut, HotkeyScope scope) {
    QAction* a = ActionOf(which);
    if (!a)
        return;
    a->setShortcut(shortcut);
    if (scope == HotkeyScope::Window) {
        a->setShortcutContext(Qt::WindowShortcut);
        window_.addAction(a);
    } else {
        // Shown beside the menu item only: the system-wide grab does the work (taken in the window as well, the
        // key would act twice).
        a->setShortcutContext(Qt::WidgetShortcut);
        window_.removeAction(a);
    }
}

void MenuHotkeyHost::showBalloon(const QString& header, const QString& text, int timeoutMs) {
    face_.showBalloon(header, text, timeoutMs);
}
