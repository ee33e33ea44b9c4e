#include "dialog/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent), group_(new QButtonGroup(this)) {
    outer_ = new QVBoxLayout(this);
    outer_->setContentsMargins(6, 4, 6, 4);
    grid_ = new QGridLayout;
    grid_->setContentsMargins(0, 0, 0, 0);
    outer_->addLayout(grid_);
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            emit itemIndexChanged(id);
    });
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) { emit itemChosen(id); });
}

void RadioGroup::setItems(const QStringList& items) {
    items_ = items;
    rebuild();
}

void RadioGroup::setBare(bool bare) {
    bare_ = bare;
    setFlat(bare);
    setStyleSheet(bare ? QStringLiteral("RadioGroup{border:0;margin:0;padding:0}") : QString());
    outer_->setContentsMargins(bare ? QMargins() : QMargins(6, 4, 6, 4));
}

void RadioGroup::setColumns(int columns) {
    columns_ = qMax(1, columns);
    rebuild();
}

void RadioGroup::rebuild() {
    const int checked = itemIndex();
    for (QAbstractButton* b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    for (QHBoxLayout* cell : cells_)
        delete cell;
    cells_.clear();
    for (int i = 0; i < count(); ++i) {
        auto* b = new QRadioButton(items_[i], this);
        b->setObjectName(objectName() + QStringLiteral("_%1").arg(i));
        group_->addButton(b, i);
        auto* cell = new QHBoxLayout;
        cell->setSpacing(0);
        cell->addWidget(b);
        cell->addStretch();
        grid_->addLayout(cell, i / columns_, i % columns_);
        cells_.push_back(cell);
    }
    setItemIndex(checked);
}

int RadioGroup::itemIndex() const {
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    if (QAbstractButton* b = group_->button(index)) {
        b->setChecked(true);
        return;
    }
    if (QAbstractButton* b = group_->checkedButton()) {
        group_->setExclusive(false);
        b->setChecked(false);
        group_->setExclusive(true);
        emit itemIndexChanged(-1);
    }
}

QRadioButton* RadioGroup::button(int index) const {
    return qobject_cast<QRadioButton*>(group_->button(index));
}

void RadioGroup::setItemWidget(int index, QWidget* widget) {
    if (index < 0 || index >= int(cells_.size()))
        return;
    // The widget takes the place of the item's (blank) caption, right beside its indicator.
    button(index)->setText(QString());
    cells_[index]->insertWidget(1, widget);
}

void RadioGroup::addBelow(QWidget* widget) {
    outer_->addWidget(widget);
}
