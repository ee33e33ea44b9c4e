#include "display/marquee_text.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

namespace {

// A piece of a long text: well inside the renderer's largest picture, effects included.
constexpr double kPieceWidth = 1500;

// The pieces of a text too wide for one picture, cut between graphemes.
QStringList Pieces(const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    QStringList pieces;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    double width = 0;
    for (qsizetype at = finder.toNextBoundary(), from = 0; at >= 0; from = at, at = finder.toNextBoundary()) {
        const double advance = metrics.horizontalAdvance(QStringView(text).sliced(from, at - from).toString());
        if (width > 0 && width + advance > kPieceWidth) {
            pieces << text.sliced(start, from - start);
            start = from;
            width = 0;
        }
        width += advance;
    }
    if (start < text.size())
        pieces << text.sliced(start);
    return pieces;
}

// Where the renderer's box starts relative to the pen.
QPointF BoxOrigin(const QString& text, const QFont& font) {
    QPainterPath path;
    path.addText(0, QFontMetricsF(font).ascent(), font, text);
    const QRectF ink = path.boundingRect();
    return {std::min(0.0, ink.left()), std::min(0.0, ink.top())};
}

}  // namespace

MarqueeText::MarqueeText(QWidget* parent) : TextElement(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &MarqueeText::onTimer);
}

void MarqueeText::setText(const QString& text) {
    if (text == input_.text)
        return;
    input_.text = text;
    contentChanged();
}

void MarqueeText::setScrollMode(marquee::ScrollMode mode) {
    const QRect before = textRect();
    track_.setMode(mode);
    update(before.united(textRect()));
    updateTimer(isVisible());
}

void MarqueeText::setStep(int pixels) {
    track_.setStep(pixels);
    updateTimer(isVisible());
}

void MarqueeText::setDelay(int ms) {
    if (ms == delay_)
        return;
    delay_ = ms;
    timer_.stop();
    updateTimer(isVisible());
}

void MarqueeText::scrollStep() {
    ensureStrip();
    const QRect before = textRect();
    track_.advance(1);
    update(before.united(textRect()) & rect());
    emit stepped();
}

int MarqueeText::scrollOffset() {
    ensureStrip();
    return track_.offset();
}

QSize MarqueeText::textSize() {
    ensureStrip();
    return stripSize_;
}

void MarqueeText::onTimer() {
    // Steps follow the clock, not the count of ticks: a late tick catches up.
    const qint64 due = (clock_.elapsed() + delay_ / 2) / delay_;
    const qint64 steps = due - stepsDone_;
    if (steps <= 0)
        return;
    stepsDone_ = due;
    ensureStrip();
    const QRect before = textRect();
    track_.advance(steps);
    update(before.united(textRect()) & rect());
    emit stepped();
}

void MarqueeText::updateTimer(bool shown) {
    bool run = shown && delay_ > 0 && track_.step() > 0 && track_.mode() != marquee::ScrollMode::None &&
               !input_.text.isEmpty();
    if (run) {
        ensureStrip();
        run = track_.moving();
    }
    if (!run) {
        timer_.stop();
        return;
    }
    if (timer_.isActive())
        return;
    stepsDone_ = 0;
    clock_.start();
    timer_.start(delay_);
}

void MarqueeText::contentChanged() {
    stale_ = true;
    update();
    updateTimer(isVisible());
}

void MarqueeText::ensureStrip() {
    // A hidden widget gets its resize event only when shown; its width is right at once.
    track_.setBoxWidth(width());
    if (stale_)
        renderStrip();
}

void MarqueeText::renderStrip() {
    stale_ = false;
    tiles_.clear();
    stripSize_ = QSize();
    if (!input_.text.isEmpty()) {
        const QFontMetricsF metrics(input_.font);
        const QStringList pieces = metrics.horizontalAdvance(input_.text) <= kPieceWidth
                                       ? QStringList{input_.text}
                                       : Pieces(input_.text, input_.font);
        // The first piece is drawn at once: it shows first, and it tells the margins every piece has.
        Tile first{
            pieces.front(), 0,
            TextEffectRenderer::render(TextRenderInput{pieces.front(), input_.font, input_.color, input_.effect, {}}),
            QPoint(), 0};
        ++renderCount_;
        firstOrigin_ = BoxOrigin(first.text, input_.font);
        const int height = first.image.height();
        const double margin = first.image.width() - metrics.horizontalAdvance(first.text);
        first.width = first.image.width();
        double pen = metrics.horizontalAdvance(first.text);
        qint64 pixels = static_cast<qint64>(first.image.width()) * height;
        tiles_.push_back(std::move(first));
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            const double advance = metrics.horizontalAdvance(pieces[i]);
            const int width = static_cast<int>(std::ceil(advance + margin));
            pixels += static_cast<qint64>(width) * height;
            if (pixels > kMaxStripPixels)
                break;
            tiles_.push_back({pieces[i], pen, QImage(), QPoint(static_cast<int>(std::lround(pen)), 0), width});
            pen += advance;
        }
        stripSize_ = QSize(static_cast<int>(std::ceil(pen + margin)), height);
    }
    track_.setTextWidth(stripSize_.width());
    track_.restart();
}

void MarqueeText::ensureTile(Tile& tile) {
    if (!tile.image.isNull() || tile.text.isEmpty())
        return;
    tile.image = TextEffectRenderer::render(TextRenderInput{tile.text, input_.font, input_.color, input_.effect, {}});
    ++renderCount_;
    // Glyphs reaching left of the pen or above the ascent widen the picture there: it shifts by as much.
    const QPointF origin = BoxOrigin(tile.text, input_.font);
    tile.at = QPoint(static_cast<int>(std::lround(tile.pen + origin.x() - firstOrigin_.x())),
                     static_cast<int>(std::lround(origin.y() - firstOrigin_.y())));
}

QRect MarqueeText::textRect() const {
    return QRect(QPoint(track_.offset(), (height() - stripSize_.height()) / 2), stripSize_);
}

void MarqueeText::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paintMark(painter, event->rect());
    ensureStrip();
    const QPoint origin = textRect().topLeft();
    for (Tile& tile : tiles_) {
        // A long message's pieces are drawn when they first come into view, and kept.
        if (!QRect(origin + tile.at, QSize(tile.width, stripSize_.height()))
                 .adjusted(-8, -8, 8, 8)
                 .intersects(event->rect()))
            continue;
        ensureTile(tile);
        const QRect place(origin + tile.at, tile.image.size());
        const QRect area = place & event->rect();
        if (!area.isEmpty())
            painter.drawImage(area.topLeft(), tile.image, area.translated(-place.topLeft()));
    }
}

void MarqueeText::resizeEvent(QResizeEvent* event) {
    ensureStrip();
    updateTimer(isVisible());
    QWidget::resizeEvent(event);
}

void MarqueeText::showEvent(QShowEvent* event) {
    updateTimer(true);
    QWidget::showEvent(event);
}

void MarqueeText::hideEvent(QHideEvent* event) {
    updateTimer(false);
    QWidget::hideEvent(event);
}

void MarqueeText::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && font() != input_.font) {
        input_.font = font();
        contentChanged();
    }
    QWidget::changeEvent(event);
}

void MarqueeText::contextMenuEvent(QContextMenuEvent* event) {
    if (!menu_) {
        event->ignore();
        return;
    }
    menu_->popup(event->globalPos());
    event->accept();
}
