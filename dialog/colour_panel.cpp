#include "dialog/colour_panel.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

ColourPanel::ColourPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setToolTip(QCoreApplication::translate("Tickora", "双击更改"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ColourPanel::setValue(ColorValue value) {
    if (value == value_)
        return;
    value_ = value;
    update();
}

void ColourPanel::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(contentsRect(), ColorFromValue(value_));
    p.end();
    QFrame::paintEvent(event);
}

void ColourPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked();
        return;
    }
    QFrame::mouseDoubleClickEvent(event);
}
