#include "display/balloon_hint.h"

#include <QBitmap>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScreen>
#include <QToolButton>

namespace {
constexpr int kTail = BalloonHint::kPointerHeight;
constexpr int kTailX = BalloonHint::kPointerX;
constexpr int kRadius = 6;  // corner rounding
}  // namespace

BalloonHint::BalloonHint(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      header_(new QLabel(this)),
      text_(new QLabel(this)),
      close_(new QToolButton(this)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    QFont bold = header_->font();
    bold.setBold(true);
    header_->setFont(bold);
    text_->setWordWrap(true);
    text_->setMaximumWidth(360);
    close_->setText(QStringLiteral("×"));
    close_->setAutoRaise(true);
    close_->setToolTip(tr("Close"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(header_, 0, 0);
    grid->addWidget(close_, 0, 1, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(text_, 1, 0, 1, 2);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &BalloonHint::hideHint);
    connect(close_, &QToolButton::clicked, this, &BalloonHint::hideHint);
}

QString BalloonHint::header() const {
    return header_->text();
}
QString BalloonHint::text() const {
    return text_->text();
}

void BalloonHint::showAt(QWidget* anchor, const QString& header, const QString& text, int msecs) {
    header_->setText(header);
    text_->setText(text);
    adjustSize();
    const QRect target = anchor ? QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()) : QRect();
    const QScreen* screen = anchor ? anchor->screen() : this->screen();
    const QRect bounds = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 15, 1 << 15);
    const int tipX = target.center().x();
    pointsDown_ = target.bottom() + kTail + height() > bounds.bottom() && target.top() - height() >= bounds.top();
    const QMargins m = pointsDown_ ? QMargins(8, 8, 8, 8 + kTail) : QMargins(8, 8 + kTail, 8, 8);
    layout()->setContentsMargins(m);
    adjustSize();
    int x = std::clamp(tipX - kTailX, bounds.left(), std::max(bounds.left(), bounds.right() - width()));
    int y = pointsDown_ ? target.top() - height() : target.bottom();
    move(x, y);
    updateShape();  // the pointer may have changed sides at the same size
    show();
    raise();
    update();
    if (msecs > 0) {
        timer_.start(msecs);
    } else {
        timer_.stop();
    }
}

void BalloonHint::hideHint() {
    timer_.stop();
    if (!isVisible())
        return;
    hide();
    emit closed();
}

QPainterPath BalloonHint::outline() const {
    const QRectF body = pointsDown_ ? QRectF(rect()).adjusted(0.5, 0.5, -0.5, -kTail - 0.5)
                                    : QRectF(rect()).adjusted(0.5, kTail + 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(body, kRadius, kRadius);
    QPolygonF tail;
    if (pointsDown_) {
        tail << QPointF(kTailX - 8, body.bottom() - 1) << QPointF(kTailX, height() - 0.5)
             << QPointF(kTailX + 8, body.bottom() - 1);
    } else {
        tail << QPointF(kTailX - 8, body.top() + 1) << QPointF(kTailX, 0.5) << QPointF(kTailX + 8, body.top() + 1);
    }
    path.addPolygon(tail);
    return path.simplified();
}

void BalloonHint::updateShape() {
    // Without a compositor a translucent window shows black where it is not painted: the window takes
    // the balloon's shape instead, the same with a compositor.
    QBitmap shape(size());
    shape.fill(Qt::color0);
    QPainter p(&shape);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::color1);
    p.drawPath(outline());
    p.end();
    setMask(shape);
}

void BalloonHint::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateShape();
}

void BalloonHint::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The mask cuts the fill to the outline; the anti-aliased border softens its steps.
    p.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette().color(QPalette::ToolTipText), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline());
}
