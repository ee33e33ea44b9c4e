#pragma once
// The window's background: a two-colour gradient, or a picture laid out in one of five styles.
//
// Gradient directions (t runs from the start colour at 0 to the stop colour at 1):
//   BigSquareBox     concentric squares about the centre, reaching the longer edges; stop colour at the centre.
//   DiagonalDown     start at the top-left corner, stop at the bottom-right corner.
//   DiagonalUp       start at the bottom-left corner, stop at the top-right corner.
//   HorizontalBox    rectangles with equal margins: the stop colour is a horizontal line through the middle
//                    of a landscape area (a point on a square one), the start colour runs along every edge.
//   HorizontalCenter horizontal bands: start at the top and bottom edges, stop along the middle row.
//   HorizontalEnd    horizontal bands from the start colour at the top to the stop colour at the bottom.
//   SquareBox        concentric squares reaching the shorter edges; beyond them the start colour.
//   VerticalBox      rectangles of the area's own shape: start on every edge, stop at the centre point.
//   VerticalCenter   vertical bands: start at the left and right edges, stop along the middle column.
//   VerticalEnd      vertical bands from the start colour on the left to the stop colour on the right.
// Every box style has the start colour in the corners and the stop colour in the centre.
//
// Picture styles: Center (natural size, centred), Clip (natural size at the top-left, the rest cut off),
// Fill (scaled keeping its proportions until it covers the area, centred, overflow cut off), Stretch
// (scaled to the area, proportions ignored), Tiled (repeated from the top-left). Where a centred or
// clipped picture leaves room, the gradient shows (or the window colour when the gradient is off).
//
// With a picture the area is composed once per size and content change into a cached pixmap: repaints (the
// digits change twice a second above it) only copy from that cache, so a huge picture is scaled once per
// size. A gradient alone keeps no such cache (it would weigh as much as the window): its ramp and per-axis
// values are kept, and only the damaged rectangle is painted, in bands of a few rows.
// Pictures beyond kMaxPicturePixels are decoded at a reduced size that keeps their proportions.
// A picture that cannot be decoded (corrupt, truncated, a format without a reader here) counts as missing.
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>
#include <vector>

enum class GradientDirection {
    BigSquareBox,
    DiagonalDown,
    DiagonalUp,
    HorizontalBox,
    HorizontalCenter,
    HorizontalEnd,
    SquareBox,
    VerticalBox,
    VerticalCenter,
    VerticalEnd,
};

enum class PictureStyle { Center, Clip, Fill, Stretch, Tiled };

class GradientBackground : public QWidget {
    Q_OBJECT
  public:
    static constexpr qint64 kMaxPicturePixels = 4096LL * 4096LL;
    static constexpr int kRampSteps = 1024;  // shades between the two colours
    // A larger picture in a format that cannot be decoded reduced is refused (too much memory at once).
    static constexpr qint64 kMaxDecodeMegabytes = 1024;

    explicit GradientBackground(QWidget* parent = nullptr);

    QColor gradientColorStart() const { return start_; }
    void setGradientColorStart(const QColor& color);
    QColor gradientColorStop() const { return stop_; }
    void setGradientColorStop(const QColor& color);
    GradientDirection gradientDirection() const { return direction_; }
    void setGradientDirection(GradientDirection direction);
    PictureStyle imageStyle() const { return pictureStyle_; }
    void setImageStyle(PictureStyle style);
    // The stored [BK] numbers: 0..9 and 0..4 in the order of the enums. Any other value leaves the
    // setting unchanged; returns whether the value was taken.
    bool setColorStyle(int value);
    bool setImageStyle(int value);

    bool showGradient() const { return showGradient_; }
    void setShowGradient(bool on);
    bool showImage() const { return showImage_; }
    void setShowImage(bool on);

    // Loads the picture and shows it. A missing file or one that cannot be decoded clears the picture,
    // switches the picture off and the gradient on, and returns false.
    bool setPicture(const QString& path);
    void clearPicture();
    bool hasPicture() const { return !picture_.isNull(); }
    QSize pictureSize() const { return picture_.size(); }

    // How often the picture's area was composed (for tests of the cache).
    int composeCount() const { return composeCount_; }
    // The whole area as it is painted at the current size.
    QImage composed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The ramp and per-axis values of the gradient at the current size.
    struct GradientField {
        QSize size;
        std::array<QRgb, kRampSteps + 1> ramp{};
        std::vector<double> u, v, dx, dy;
        double hw = 0;
        double hh = 0;
    };

    void invalidate();
    bool showsPicture() const;
    const QPixmap& composedPicture();
    void paintPlain(QPainter& painter, const QRect& damaged);
    void prepareField();
    // The gradient's pixels of the area from `origin` on, as many as the image holds.
    void fillGradient(QImage& image, QPoint origin);
    void paintGradient(QPainter& painter, const QRect& damaged);
    QImage gradientImage(QSize size);
    void paintPicture(QPainter& painter, QSize size) const;

    QColor start_ = QColor(0xA6, 0xCA, 0xF0);
    QColor stop_ = QColor(0, 0, 0x80);
    GradientDirection direction_ = GradientDirection::VerticalEnd;
    PictureStyle pictureStyle_ = PictureStyle::Center;
    bool showGradient_ = true;
    bool showImage_ = false;
    QImage picture_;
    QPixmap frame_;
    bool stale_ = true;
    GradientField field_;
    bool fieldStale_ = true;
    int composeCount_ = 0;
};
