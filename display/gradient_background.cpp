#include "display/gradient_background.h"

#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kRampSteps = GradientBackground::kRampSteps;

// Rows of the area painted at once: a band of the full width costs a few hundred kilobytes.
constexpr int kBandRows = 32;

std::size_t RampIndex(double t) {
    return static_cast<std::size_t>(std::clamp(t, 0.0, 1.0) * kRampSteps + 0.5);
}

// t for every pixel of `image` as op(column value, row value), looked up in a colour ramp; the image's
// top-left pixel is the area's pixel `origin`.
template <typename Op>
void FillByAxes(QImage& image, QPoint origin, const std::vector<double>& cols, const std::vector<double>& rows,
                const std::array<QRgb, kRampSteps + 1>& ramp, Op op) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double b = rows[static_cast<std::size_t>(origin.y() + y)];
        const double* col = cols.data() + origin.x();
        for (int x = 0; x < image.width(); ++x) {
            line[x] = ramp[RampIndex(op(col[x], b))];
        }
    }
}

// The same for the directions whose t is the smaller of a column's and a row's own t: the ramp index is found
// once per column and per row (rounding keeps the order, so the pixels are FillByAxes's). A row is then its
// columns' colours where they are the nearer, else the row's own colour; rows of one index are copies.
template <typename ColumnT, typename RowT>
void FillByNearer(QImage& image, QPoint origin, const std::vector<double>& cols, const std::vector<double>& rows,
                  const std::array<QRgb, kRampSteps + 1>& ramp, ColumnT columnT, RowT rowT) {
    const int w = image.width();
    thread_local std::vector<std::uint32_t> columnIndex;
    thread_local std::vector<QRgb> columnColour;
    columnIndex.resize(static_cast<std::size_t>(w));
    columnColour.resize(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) {
        columnIndex[x] = static_cast<std::uint32_t>(RampIndex(columnT(cols[static_cast<std::size_t>(origin.x() + x)])));
        columnColour[x] = ramp[columnIndex[x]];
    }
    std::uint32_t previous = kRampSteps + 1;  // no row yet
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto index = static_cast<std::uint32_t>(RampIndex(rowT(rows[static_cast<std::size_t>(origin.y() + y)])));
        if (index == previous) {
            std::memcpy(line, image.constScanLine(y - 1), static_cast<std::size_t>(w) * sizeof(QRgb));
            continue;
        }
        previous = index;
        const QRgb own = ramp[index];
        for (int x = 0; x < w; ++x)
            line[x] = columnIndex[x] <= index ? columnColour[x] : own;
    }
}

}  // namespace

GradientBackground::GradientBackground(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GradientBackground::setGradientColorStart(const QColor& color) {
    if (color == start_)
        return;
    start_ = color;
    invalidate();
}

void GradientBackground::setGradientColorStop(const QColor& color) {
    if (color == stop_)
        return;
    stop_ = color;
    invalidate();
}

void GradientBackground::setGradientDirection(GradientDirection direction) {
    if (direction == direction_)
        return;
    direction_ = direction;
    invalidate();
}

void GradientBackground::setImageStyle(PictureStyle style) {
    if (style == pictureStyle_)
        return;
    pictureStyle_ = style;
    invalidate();
}

bool GradientBackground::setColorStyle(int value) {
    if (value < 0 || value > static_cast<int>(GradientDirection::VerticalEnd))
        return false;
    setGradientDirection(static_cast<GradientDirection>(value));
    return true;
}

bool GradientBackground::setImageStyle(int value) {
    if (value < 0 || value > static_cast<int>(PictureStyle::Tiled))
        return false;
    setImageStyle(static_cast<PictureStyle>(value));
    return true;
}

void GradientBackground::setShowGradient(bool on) {
    if (on == showGradient_)
        return;
    showGradient_ = on;
    invalidate();
}

void GradientBackground::setShowImage(bool on) {
    if (on == showImage_)
        return;
    showImage_ = on;
    invalidate();
}

bool GradientBackground::setPicture(const QString& path) {
    if (path.isEmpty()) {
        clearPicture();
        return false;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage image;
    const int previousLimit = QImageReader::allocationLimit();
    if (reader.canRead()) {
        const QSize natural = reader.size();
        if (natural.isValid() && static_cast<qint64>(natural.width()) * natural.height() > kMaxPicturePixels) {
            const double factor = std::sqrt(static_cast<double>(kMaxPicturePixels) /
                                            (static_cast<double>(natural.width()) * natural.height()));
            reader.setScaledSize(QSize(std::max(1, static_cast<int>(natural.width() * factor)),
                                       std::max(1, static_cast<int>(natural.height() * factor))));
            // Formats that cannot decode at a reduced size are decoded whole once, then reduced: let that
            // one read exceed the default allocation limit, up to a bound.
            if (!reader.supportsOption(QImageIOHandler::ScaledSize)) {
                const qint64 needMb = static_cast<qint64>(natural.width()) * natural.height() * 4 / (1024 * 1024) + 1;
                if (previousLimit > 0 && needMb > previousLimit && needMb <= kMaxDecodeMegabytes) {
                    QImageReader::setAllocationLimit(static_cast<int>(needMb));
                }
            }
        }
        image = reader.read();
        QImageReader::setAllocationLimit(previousLimit);
    }
    if (image.isNull()) {
        clearPicture();
        return false;
    }
    picture_ =
        image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    showImage_ = true;
    invalidate();
    return true;
}

void GradientBackground::clearPicture() {
    picture_ = QImage();
    showImage_ = false;
    showGradient_ = true;
    invalidate();
}

void GradientBackground::invalidate() {
    stale_ = true;
    fieldStale_ = true;
    update();
}

void GradientBackground::resizeEvent(QResizeEvent* event) {
    stale_ = true;
    fieldStale_ = true;
    QWidget::resizeEvent(event);
}

QImage GradientBackground::composed() {
    if (!showsPicture()) {
        QImage canvas(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        QPainter painter(&canvas);
        paintPlain(painter, canvas.rect());
        return canvas;
    }
    return composedPicture().toImage();
}

bool GradientBackground::showsPicture() const {
    return showImage_ && !picture_.isNull();
}

void GradientBackground::paintPlain(QPainter& painter, const QRect& damaged) {
    if (showGradient_)
        paintGradient(painter, damaged);
    else
        painter.fillRect(damaged, palette().color(QPalette::Window));
}

const QPixmap& GradientBackground::composedPicture() {
    if (!stale_ && frame_.size() == size())
        return frame_;
    const QSize area = size().expandedTo(QSize(1, 1));
    QImage canvas(area, QImage::Format_RGB32);
    const bool picture = showImage_ && !picture_.isNull();
    const bool covers = picture && !picture_.hasAlphaChannel() && pictureStyle_ != PictureStyle::Center &&
                        pictureStyle_ != PictureStyle::Clip;
    if (!covers) {
        if (showGradient_) {
            canvas = gradientImage(area);
        } else {
            canvas.fill(palette().color(QPalette::Window));
        }
    }
    if (picture) {
        QPainter painter(&canvas);
        paintPicture(painter, area);
    }
    frame_ = QPixmap::fromImage(std::move(canvas));
    stale_ = false;
    ++composeCount_;
    return frame_;
}

void GradientBackground::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // A gradient alone is painted where needed: a screen-sized cache would weigh as much as the window.
    // Each damaged rectangle on its own: a large label repaints two digits apart, not the band between them.
    if (!showsPicture()) {
        frame_ = QPixmap();
        for (const QRect& r : event->region())
            paintPlain(painter, r);
        return;
    }
    const QPixmap& picture = composedPicture();
    for (const QRect& r : event->region())
        painter.drawPixmap(r, picture, r);
}

QImage GradientBackground::gradientImage(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    fillGradient(image, QPoint(0, 0));
    return image;
}

void GradientBackground::prepareField() {
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (!fieldStale_ && field_.size == size)
        return;
    GradientField& f = field_;
    f.size = size;
    for (int i = 0; i <= kRampSteps; ++i) {
        const double t = static_cast<double>(i) / kRampSteps;
        f.ramp[static_cast<std::size_t>(i)] =
            qRgb(static_cast<int>(start_.red() + (stop_.red() - start_.red()) * t + 0.5),
                 static_cast<int>(start_.green() + (stop_.green() - start_.green()) * t + 0.5),
                 static_cast<int>(start_.blue() + (stop_.blue() - start_.blue()) * t + 0.5));
    }
    const int w = size.width();
    const int h = size.height();
    f.hw = w / 2.0;
    f.hh = h / 2.0;
    // Per column and per row: the position 0..1 across the area and the distance from the centre in pixels.
    f.u.resize(static_cast<std::size_t>(w));
    f.dx.resize(static_cast<std::size_t>(w));
    f.v.resize(static_cast<std::size_t>(h));
    f.dy.resize(static_cast<std::size_t>(h));
    for (int x = 0; x < w; ++x) {
        f.u[x] = w > 1 ? static_cast<double>(x) / (w - 1) : 0.5;
        f.dx[x] = std::abs(x + 0.5 - f.hw);
    }
    for (int y = 0; y < h; ++y) {
        f.v[y] = h > 1 ? static_cast<double>(y) / (h - 1) : 0.5;
        f.dy[y] = std::abs(y + 0.5 - f.hh);
    }
    fieldStale_ = false;
}

void GradientBackground::fillGradient(QImage& image, QPoint origin) {
    prepareField();
    const GradientField& f = field_;
    const auto& ramp = f.ramp;
    const double hw = f.hw;
    const double hh = f.hh;
    const double longHalf = std::max(hw, hh);
    const double shortHalf = std::min(hw, hh);
    const auto whole = [](double) { return 1.0; };  // an axis the direction does not follow
    switch (direction_) {
        case GradientDirection::BigSquareBox:
            FillByNearer(
                image, origin, f.dx, f.dy, ramp, [&](double a) { return 1.0 - a / longHalf; },
                [&](double b) { return 1.0 - b / longHalf; });
            break;
        case GradientDirection::SquareBox:
            FillByNearer(
                image, origin, f.dx, f.dy, ramp, [&](double a) { return 1.0 - a / shortHalf; },
                [&](double b) { return 1.0 - b / shortHalf; });
            break;
        case GradientDirection::HorizontalBox:
            // Distance to the nearest edge: the margins are equal all round.
            FillByNearer(
                image, origin, f.dx, f.dy, ramp, [&](double a) { return (hw - a) / shortHalf; },
                [&](double b) { return (hh - b) / shortHalf; });
            break;
        case GradientDirection::VerticalBox:
            FillByNearer(
                image, origin, f.dx, f.dy, ramp, [&](double a) { return 1.0 - a / hw; },
                [&](double b) { return 1.0 - b / hh; });
            break;
        case GradientDirection::DiagonalDown:
            FillByAxes(image, origin, f.u, f.v, ramp, [](double a, double b) { return (a + b) / 2.0; });
            break;
        case GradientDirection::DiagonalUp:
            FillByAxes(image, origin, f.u, f.v, ramp, [](double a, double b) { return (a + 1.0 - b) / 2.0; });
            break;
        case GradientDirection::HorizontalCenter:
            FillByNearer(image, origin, f.u, f.v, ramp, whole, [](double b) { return 1.0 - std::abs(2.0 * b - 1.0); });
            break;
        case GradientDirection::HorizontalEnd:
            FillByNearer(image, origin, f.u, f.v, ramp, whole, [](double b) { return b; });
            break;
        case GradientDirection::VerticalCenter:
            FillByNearer(
                image, origin, f.u, f.v, ramp, [](double a) { return 1.0 - std::abs(2.0 * a - 1.0); }, whole);
            break;
        case GradientDirection::VerticalEnd:
            FillByNearer(
                image, origin, f.u, f.v, ramp, [](double a) { return a; }, whole);
            break;
    }
}

void GradientBackground::paintGradient(QPainter& painter, const QRect& damaged) {
    const QRect area = damaged & rect();
    QImage band;
    for (int top = area.top(); top <= area.bottom(); top += kBandRows) {
        const QRect rows(area.left(), top, area.width(), std::min(kBandRows, area.bottom() + 1 - top));
        if (band.size() != rows.size())
            band = QImage(rows.size(), QImage::Format_RGB32);
        fillGradient(band, rows.topLeft());
        painter.drawImage(rows.topLeft(), band);
    }
}

void GradientBackground::paintPicture(QPainter& painter, QSize size) const {
    const QRect area(QPoint(0, 0), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    switch (pictureStyle_) {
        case PictureStyle::Center:
            painter.drawImage(QPoint((size.width() - picture_.width()) / 2, (size.height() - picture_.height()) / 2),
                              picture_);
            break;
        case PictureStyle::Clip:
            painter.drawImage(QPoint(0, 0), picture_);
            break;
        case PictureStyle::Fill: {
            const QSize cover = picture_.size().scaled(size, Qt::KeepAspectRatioByExpanding);
            const QRect target(QPoint((size.width() - cover.width()) / 2, (size.height() - cover.height()) / 2), cover);
            painter.drawImage(target, picture_);
            break;
        }
        case PictureStyle::Stretch:
            painter.drawImage(area, picture_);
            break;
        case PictureStyle::Tiled:
            painter.drawTiledPixmap(area, QPixmap::fromImage(picture_));
            break;
    }
}
