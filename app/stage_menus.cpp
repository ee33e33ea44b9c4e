#include "app/stage_menus.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

#include "display/layout/layout_texts.h"

StageMenus::StageMenus(QWidget& window, std::function<void(int)> selectStage, std::function<void(int)> adjust)
    : window_(window), selectStage_(std::move(selectStage)), adjust_(std::move(adjust)) {}

void StageMenus::FillStages(QMenu& menu) {
    stageMenu_ = &menu;
    for (int k = 1; k <= kStageCount; ++k) {
        QAction* a = menu.addAction(QString::number(k));
        a->setObjectName(u'N' + QString::number(k) + u'1');
        a->setShortcut(QKeySequence(QStringLiteral("Ctrl+%1").arg(k)));
        a->setShortcutContext(Qt::WindowShortcut);
        // The caption already ends in "Ctrl+n".
        a->setShortcutVisibleInContextMenu(false);
        QObject::connect(a, &QAction::triggered, &window_, [this, k] { selectStage_(k); });
        window_.addAction(a);  // Ctrl+n works without the menu open
        stageActions_[k - 1] = a;
    }
}

void StageMenus::FillTimeAdjust(QMenu& menu) {
    adjustMenu_ = &menu;
    for (std::size_t i = 0; i < layout::kTimeAdjustItemCount; ++i) {
        const layout::TimeAdjustItem& t = layout::TimeAdjustItems()[i];
        QAction* a = menu.addAction(layout::text::Shown(t.caption));
        a->setObjectName(QString::fromLatin1(t.name));
        // Shown beside the item only: the window reads these keys itself (TimeAdjustKeyDown), since Shift turns
        // them into other keys on some layouts.
        a->setShortcut(QKeySequence(QString::fromLatin1(t.shortcut)));
        a->setShortcutContext(Qt::WidgetShortcut);
        a->setEnabled(false);
        QObject::connect(a, &QAction::triggered, &window_, [this, seconds = t.seconds] { adjust_(seconds); });
        adjustActions_[i] = a;
    }
}

void StageMenus::ShowStages(const StageMenu& stages) {
    for (int i = 0; i < kStageCount; ++i) {
        stageActions_[i]->setText(stages.items[i].caption);
        stageActions_[i]->setVisible(stages.items[i].visible);
        stageActions_[i]->setEnabled(stages.items[i].enabled);
    }
}

void StageMenus::MarkDefault(int stage) {
    if (stage >= 1 && stage <= kStageCount)
        stageMenu_->setDefaultAction(stageActions_[stage - 1]);
}

void StageMenus::SetAdjustable(bool adjustable) {
    adjustMenu_->menuAction()->setEnabled(adjustable);
    for (QAction* a : adjustActions_)
        a->setEnabled(adjustable);
}

bool StageMenus::TimeAdjustKeyDown(const QKeyEvent* event) {
    const Qt::KeyboardModifiers m = event->modifiers();
    const layout::TimeAdjustItem* t =
        layout::TimeAdjustForKey(event->key(), m & Qt::ControlModifier, m & Qt::ShiftModifier);
    if (!t)
        return false;
    adjustActions_[static_cast<std::size_t>(t - layout::TimeAdjustItems().data())]->trigger();
    return true;
}
