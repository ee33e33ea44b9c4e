#include "app/window_menu.h"

#include <QAction>
#include <QPushButton>
#include <QWidget>

#include "display/face/timer_face.h"
#include "display/layout/layout_texts.h"
#include "engine/timer_host.h"

using layout::MenuId;

namespace {

// The item each command button stands for.
constexpr std::pair<FaceButton, MenuId> kButtonItems[] = {
    {FaceButton::Start, MenuId::N_start},  {FaceButton::Stop, MenuId::N_stop},   {FaceButton::Pause, MenuId::N_pause},
    {FaceButton::Settings, MenuId::N_set}, {FaceButton::About, MenuId::N_about}, {FaceButton::Quit, MenuId::N_quit},
};

}  // namespace

WindowMenu::WindowMenu(QWidget& window, std::span<const Entry> entries) : window_(window) {
    menu_ = new QMenu(&window);
    menu_->setObjectName(QStringLiteral("PopupMenu"));
    // The items carry hints ("允许调整位置与字体大小") that a menu shows only as tool tips.
    menu_->setToolTipsVisible(true);
    for (const Entry& e : entries) {
        if (!e.id) {
            menu_->addSeparator();
            continue;
        }
        const layout::MenuItemInfo& item = layout::MenuItem(*e.id);
        const auto index = static_cast<std::size_t>(*e.id);
        if (e.fill) {
            QMenu* sub = menu_->addMenu(layout::text::Shown(item.caption));
            sub->setObjectName(QString::fromLatin1(item.name));
            e.fill(*sub);
            actions_[index] = sub->menuAction();
            continue;
        }
        QAction* a = menu_->addAction(layout::text::Shown(item.caption));
        a->setObjectName(QString::fromLatin1(item.name));
        a->setCheckable(item.checkable);
        if (item.shortcut) {
            a->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
            a->setShortcutContext(Qt::WindowShortcut);
            window.addAction(a);
        }
        if (item.hint) {
            a->setToolTip(layout::text::Shown(item.hint));
            a->setStatusTip(a->toolTip());
        }
        handlers_[index] = e.handler;
        QObject::connect(a, &QAction::triggered, &window, e.handler);
        actions_[index] = a;
    }
    for (MenuId off : {MenuId::N_stop, MenuId::N_pause, MenuId::N_reset, MenuId::N_adjtime})
        if (QAction* a = action(off))
            a->setEnabled(false);
    window.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&window, &QWidget::customContextMenuRequested, menu_,
                     [this](const QPoint& pos) { menu_->popup(window_.mapToGlobal(pos)); });
}

void WindowMenu::ConnectButtons(const TimerFace& face) {
    for (const auto& [which, id] : kButtonItems)
        if (QPushButton* b = face.button(which))
            QObject::connect(b, &QPushButton::clicked, &window_, handlers_[static_cast<std::size_t>(id)]);
}

void WindowMenu::ApplyCommands(const CommandState& s, const TimerFace& face) {
    struct Row {
        bool enabled;
        std::initializer_list<MenuId> items;
        std::initializer_list<FaceButton> buttons;
    };
    const Row rows[] = {
        {s.start, {MenuId::N_start}, {FaceButton::Start}},
        {s.stop, {MenuId::N_stop}, {FaceButton::Stop}},
        {s.pause, {MenuId::N_pause}, {FaceButton::Pause}},
        {s.reset, {MenuId::N_reset}, {}},
        {s.settings, {MenuId::N_set}, {FaceButton::Settings}},
        {s.leave, {MenuId::N_quit, MenuId::N_about, MenuId::N_Help}, {FaceButton::Quit}},
        {s.adjust, {MenuId::N_adjust, MenuId::N_smart}, {}},
    };
    for (const Row& r : rows) {
        for (MenuId id : r.items)
            if (QAction* a = action(id))
                a->setEnabled(r.enabled);
        for (FaceButton b : r.buttons)
            if (QPushButton* button = face.button(b))
                button->setEnabled(r.enabled);
    }
    const std::pair<const QString&, std::pair<MenuId, FaceButton>> captions[] = {
        {s.startCaption, {MenuId::N_start, FaceButton::Start}},
        {s.pauseCaption, {MenuId::N_pause, FaceButton::Pause}},
    };
    for (const auto& [caption, target] : captions) {
        if (caption.isEmpty())
            continue;
        action(target.first)->setText(caption);
        if (QPushButton* button = face.button(target.second))
            button->setText(caption);
    }
}

void WindowMenu::ApplyWindowMode(const layout::WindowModeResult& r) {
    const auto show = [this](MenuId id, bool visible, std::optional<bool> ticked = std::nullopt) {
        QAction* a = action(id);
        if (!a)
            return;
        a->setVisible(visible);
        if (ticked)
            a->setChecked(*ticked);
    };
    show(MenuId::N_smart, r.smartItemVisible);
    show(MenuId::N_button, r.buttonItemVisible, r.buttonItemTicked);
    show(MenuId::N_adjust, r.adjustItemVisible, r.adjustItemTicked);
    show(MenuId::N_mini, r.miniItemVisible);
}

std::optional<layout::ButtonToggle> WindowMenu::ToggleButtons(int showMode, bool fromMenu) {
    QAction* item = action(MenuId::N_button);
    // A checkable action has already flipped its tick when triggered from the menu.
    const bool tickedBefore = fromMenu ? !item->isChecked() : item->isChecked();
    const auto toggle = layout::N_buttonClick(showMode, tickedBefore);
    item->setChecked(toggle ? toggle->ticked : tickedBefore);
    return toggle;
}
