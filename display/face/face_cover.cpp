#include "display/face/face_cover.h"

#include <QPaintEvent>
#include <QPainter>

FaceCover::FaceCover(QWidget* face) : QWidget(face) {
    setObjectName(QStringLiteral("cover"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void FaceCover::setKind(FaceCoverKind kind) {
    if (kind == kind_)
        return;
    kind_ = kind;
    setVisible(kind != FaceCoverKind::None);
    if (isVisible()) {
        // Over every element, including one added or raised since.
        setGeometry(parentWidget()->rect());
        raise();
    }
    update();
}

void FaceCover::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (kind_ == FaceCoverKind::Black) {
        p.fillRect(event->rect(), Qt::black);
        return;
    }
    // White through Difference turns each pixel beneath into its inverse.
    p.setCompositionMode(QPainter::CompositionMode_Difference);
    p.fillRect(event->rect(), Qt::white);
}
