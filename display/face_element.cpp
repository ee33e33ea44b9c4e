#include "display/face_element.h"

#include <QMouseEvent>
#include <QPainter>

void FaceElement::setEffectTransparent(bool on) {
    if (on == transparent_)
        return;
    transparent_ = on;
    setAttribute(Qt::WA_OpaquePaintEvent, !on);
    update();
}

void FaceElement::paintMark(QPainter& painter, const QRect& area) const {
    if (!transparent_)
        painter.fillRect(area, palette().color(QPalette::Button));
}

void FaceElement::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        leftDown_ = true;
    emit mousePressed(event->globalPosition().toPoint(), event->button());
}

void FaceElement::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->globalPosition().toPoint(), event->buttons());
}

void FaceElement::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = event->button() == Qt::LeftButton && leftDown_ && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        leftDown_ = false;
    emit mouseReleased(event->globalPosition().toPoint(), event->button());
    if (click)
        emit clicked();
}

void FaceElement::mouseDoubleClickEvent(QMouseEvent* event) {
    leftDown_ = false;
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}
