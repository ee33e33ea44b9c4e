#include "display/aa_label.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kMinFitPointSize = 6;

// Texts that differ only in their digits are as wide as each other in any font with tabular digits; a blank
// laid out as its stand-in (the blinking colon's) is as wide as the stand-in.
QString DigitPattern(const QString& text, QChar blankStandIn) {
    QString p = text;
    for (QChar& c : p) {
        if (c.isDigit())
            c = u'0';
        else if (c == u' ' && !blankStandIn.isNull())
            c = blankStandIn;
    }
    return p;
}

bool Fits(QSize size, QSize box) {
    return size.width() <= box.width() && size.height() <= box.height();
}

}  // namespace

AALabel::AALabel(QWidget* parent) : TextElement(parent) {
    if (autoSize_)
        resize(sizeHint());
}

void AALabel::setText(const QString& text) {
    if (text == input_.text)
        return;
    const TextRenderInput before = input_;
    input_.text = text;
    if (!fitBox_.isEmpty()) {
        const QString pattern = DigitPattern(text, input_.blankStandIn);
        if (pattern != fitPattern_) {
            fitPattern_ = pattern;
            if (!Fits(TextEffectRenderer::measure(input_), fitBox_)) {
                fitWidest_ = text;
                refit();
                contentChanged();
                return;
            }
        }
    }
    if (!stale_) {
        // A new digit re-renders only the columns it touches, and repaints only where its ink reaches: a
        // screen-high time repaints a blinking colon and a digit, not the columns between them.
        if (const auto areas = TextEffectRenderer::changedAreas(before, input_)) {
            for (const QRect& area : *areas) {
                MarkDirty(area.left(), area.right() + 1);
                update(area);
            }
            return;
        }
    }
    contentChanged();
}

void AALabel::MarkDirty(int from, int to) {
    // Ranges that meet become one; the rest stay apart, so a colon and a digit are rendered without the
    // columns between them.
    for (auto it = dirty_.begin(); it != dirty_.end();) {
        if (it->first <= to && from <= it->second) {
            from = std::min(from, it->first);
            to = std::max(to, it->second);
            it = dirty_.erase(it);
        } else {
            ++it;
        }
    }
    dirty_.emplace_back(from, to);
}

void AALabel::setBlankStandIn(QChar standIn) {
    if (standIn == input_.blankStandIn)
        return;
    input_.blankStandIn = standIn;
    contentChanged();
}

void AALabel::setAutoSize(bool on) {
    autoSize_ = on;
    if (autoSize_)
        resize(sizeHint());
}

void AALabel::setKeepsBands(bool on) {
    if (on && !kept_)
        kept_ = std::make_unique<KeptTextBands>();
    else if (!on)
        kept_.reset();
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
        dirty_.clear();
        ++renderCount_;
    } else if (!dirty_.empty()) {
        for (const auto& [from, to] : dirty_) {
            if (plain)
                TextEffectRenderer::renderCoverageColumns(input_, cache_, from, to, kept_.get());
            else
                TextEffectRenderer::renderColumns(input_, cache_, from, to, kept_.get());
        }
        dirty_.clear();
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

void AALabel::setFit(const QSize& box, int maxPointSize) {
    fitBox_ = box;
    fitCap_ = maxPointSize;
    resetFit();
}

void AALabel::resetFit() {
    fitWidest_.clear();
    fitPattern_ = DigitPattern(input_.text, input_.blankStandIn);
    const QFont before = input_.font;
    refit();
    if (input_.font != before)
        contentChanged();
}

void AALabel::refit() {
    QFont shown = font();
    const int stored = shown.pointSize();
    if (stored <= 0) {  // a pixel-sized font is drawn as it is
        input_.font = shown;
        return;
    }
    int size = fitCap_ > 0 ? std::min(stored, fitCap_) : stored;
    TextRenderInput probe = input_;
    const auto measureAt = [&](int points) {
        probe.font = shown;
        probe.font.setPointSize(points);
        return TextEffectRenderer::measure(probe);
    };
    for (const QString& text : {input_.text, fitWidest_}) {
        probe.text = text;
        if (fitBox_.isEmpty() || text.isEmpty())
            continue;
        const QSize at = measureAt(size);
        if (Fits(at, fitBox_) || at.width() <= 0 || at.height() <= 0)
            continue;
        // Text grows about in proportion to its size: one guess, then small steps down.
        const double ratio = std::min(double(fitBox_.width()) / at.width(), double(fitBox_.height()) / at.height());
        size = std::max(kMinFitPointSize, std::min(size - 1, int(size * ratio)));
        while (size > kMinFitPointSize && !Fits(measureAt(size), fitBox_))
            size = std::max(kMinFitPointSize, size * 97 / 100);
    }
    shown.setPointSize(size);
    input_.font = shown;
}

void AALabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        const QFont before = input_.font;
        refit();
        if (input_.font != before)
            contentChanged();
    }
    QWidget::changeEvent(event);
}

void AALabel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paintMark(painter, event->rect());
    const QImage& image = cached();
    for (const QRect& damaged : event->region()) {
        const QRect area = damaged & image.rect();
        if (area.isEmpty())
            continue;
        if (image.format() != QImage::Format_Alpha8) {
            painter.drawImage(area.topLeft(), image, area);
            continue;
        }
        // Coloured a band of rows at a time: the whole area at once would weigh what the cache saves.
        constexpr int kRows = 32;
        for (int top = area.top(); top <= area.bottom(); top += kRows) {
            const QRect rows(area.left(), top, area.width(), std::min(kRows, area.bottom() + 1 - top));
            painter.drawImage(rows.topLeft(), TextEffectRenderer::coloured(image, rows, input_.color));
        }
    }
}
