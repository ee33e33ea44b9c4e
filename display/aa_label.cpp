#include "display/aa_label.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

AALabel::AALabel(QWidget* parent) : QWidget(parent) {
    input_.font = font();
    if (autoSize_)
        resize(sizeHint());
}

void AALabel::setText(const QString& text) {
    if (text == input_.text)
        return;
    const TextRenderInput before = input_;
    input_.text = text;
    if (!stale_) {
        // A new digit re-renders only the columns it touches.
        if (const auto columns = TextEffectRenderer::changedColumns(before, input_)) {
            if (columns->first < columns->second) {
                dirtyFrom_ = dirtyTo_ > dirtyFrom_ ? std::min(dirtyFrom_, columns->first) : columns->first;
                dirtyTo_ = std::max(dirtyTo_, columns->second);
                update(columns->first, 0, columns->second - columns->first, height());
            }
            return;
        }
    }
    contentChanged();
}

void AALabel::setFontColor(ColorValue color) {
    if (color == input_.color)
        return;
    input_.color = color;
    contentChanged();
}

void AALabel::setEffect(const TextEffect& effect) {
    if (effect == input_.effect)
        return;
    input_.effect = effect;
    contentChanged();
}

void AALabel::setBlankStandIn(QChar standIn) {
    if (standIn == input_.blankStandIn)
        return;
    input_.blankStandIn = standIn;
    contentChanged();
}

LabelFont AALabel::labelFont() const {
    return LabelFont{font(), input_.color, input_.effect};
}

void AALabel::setLabelFont(const LabelFont& value) {
    setFont(value.font);  // a font change arrives through changeEvent
    setFontColor(value.color);
    setEffect(value.effect);
}

void AALabel::setEffectTransparent(bool on) {
    if (on == transparent_)
        return;
    transparent_ = on;
    setAttribute(Qt::WA_OpaquePaintEvent, !on);
    update();
}

void AALabel::setAutoSize(bool on) {
    autoSize_ = on;
    if (autoSize_)
        resize(sizeHint());
}

QSize AALabel::sizeHint() const {
    return TextEffectRenderer::measure(input_);
}

const QImage& AALabel::cached() {
    // A plain text keeps only its coverage: a 300-point time in ARGB would weigh megabytes more.
    const bool plain = TextEffectRenderer::isPlain(input_);
    if (stale_ || (cache_.format() == QImage::Format_Alpha8) != plain) {
        if (plain)
            TextEffectRenderer::renderCoverage(input_, cache_);
        else
            TextEffectRenderer::render(input_, cache_);
        stale_ = false;
        dirtyFrom_ = dirtyTo_ = 0;
        ++renderCount_;
    } else if (dirtyTo_ > dirtyFrom_) {
        if (plain)
            TextEffectRenderer::renderCoverageColumns(input_, cache_, dirtyFrom_, dirtyTo_);
        else
            TextEffectRenderer::renderColumns(input_, cache_, dirtyFrom_, dirtyTo_);
        dirtyFrom_ = dirtyTo_ = 0;
        ++partialRenderCount_;
    }
    return cache_;
}

QImage AALabel::renderedImage() {
    const QImage& image = cached();
    return image.format() == QImage::Format_Alpha8 ? TextEffectRenderer::coloured(image, image.rect(), input_.color)
                                                   : image;
}

void AALabel::contentChanged() {
    stale_ = true;
    if (autoSize_) {
        resize(sizeHint());
        updateGeometry();
    }
    update();
}

void AALabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && font() != input_.font) {
        input_.font = font();
        contentChanged();
    }
    QWidget::changeEvent(event);
}

void AALabel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (!transparent_)
        painter.fillRect(event->rect(), palette().color(QPalette::Button));
    const QImage& image = cached();
    const QRect area = event->rect() & image.rect();
    if (area.isEmpty())
        return;
    if (image.format() != QImage::Format_Alpha8) {
        painter.drawImage(area.topLeft(), image, area);
        return;
    }
    // Coloured a band of rows at a time: the whole area at once would weigh what the cache saves.
    constexpr int kRows = 32;
    for (int top = area.top(); top <= area.bottom(); top += kRows) {
        const QRect rows(area.left(), top, area.width(), std::min(kRows, area.bottom() + 1 - top));
        painter.drawImage(rows.topLeft(), TextEffectRenderer::coloured(image, rows, input_.color));
    }
}

void AALabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        leftDown_ = true;
    emit mousePressed(event->globalPosition().toPoint(), event->button());
}

void AALabel::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->globalPosition().toPoint(), event->buttons());
}

void AALabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = event->button() == Qt::LeftButton && leftDown_ && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        leftDown_ = false;
    emit mouseReleased(event->globalPosition().toPoint(), event->button());
    if (click)
        emit clicked();
}

void AALabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The release that follows a double click is not a further click.
    leftDown_ = false;
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}
