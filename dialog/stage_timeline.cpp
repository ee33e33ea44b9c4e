/*
 * Paints the stage timeline from the stored TimelineScale: an outlined bar, evenly spaced numbered
 * major ticks, minor ticks between them, and a downward triangle for each visible marker, coloured
 * by its phase row. The widget starts hidden; setScale shows or hides it and schedules a repaint.
 * Scale values map linearly from 0..maximum onto the bar, which spans the width minus a margin on
 * each side.
 */
#include "dialog/stage_timeline.h"

#include <QPainter>
#include <QPainterPath>

#include "dialog/phase_rows.h"

namespace {

// Pixel layout: the bar starts 14 px down so the 9 px marker triangles fit above it, and ticks
// hang from the bar's bottom edge.
constexpr int kMargin = 12;
constexpr int kBarTop = 14;
constexpr int kBarHeight = 6;
constexpr int kMajorLength = 8;
constexpr int kMinorLength = 4;

// A 10 px wide triangle whose tip rests on the bar's top edge at x.
void DrawMarker(QPainter& p, double x, const QColor& colour) {
    QPainterPath tip;
    tip.moveTo(x, kBarTop);
    tip.lineTo(x - 5, kBarTop - 9);
    tip.lineTo(x + 5, kBarTop - 9);
    tip.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(colour);
    p.drawPath(tip);
}

}  // namespace

StageTimeline::StageTimeline(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setVisible(false);
}

void StageTimeline::setScale(const TimelineScale& scale) {
    scale_ = scale;
    setVisible(scale.visible);
    update();
}

void StageTimeline::paintEvent(QPaintEvent*) {
    // This guard also keeps xOf from dividing by zero.
    if (!scale_.visible || scale_.maximum <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double left = kMargin;
    // The width is at least 1, even on very narrow widgets.
    const double width = qMax(1, this->width() - 2 * kMargin);
    auto xOf = [&](double value) { return left + width * value / scale_.maximum; };

    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRect(QRectF(left, kBarTop, width, kBarHeight));

    // Ticks below the bar: majors numbered, minors between them.
    const int intervals = qMax(1, scale_.majorTicks - 1);
    const double step = double(scale_.maximum) / intervals;
    const int tickTop = kBarTop + kBarHeight;
    p.setPen(QPen(palette().color(QPalette::WindowText), 1));
    QFont small = font();
    small.setPixelSize(10);
    p.setFont(small);
    for (int i = 0; i <= intervals; ++i) {
        const double value = i * step;
        const double x = xOf(value);
        p.drawLine(QPointF(x, tickTop), QPointF(x, tickTop + kMajorLength));
        // Labels are rounded: a maximum of 10 with 3 intervals reads 0, 3, 7, 10.
        const QString number = QString::number(qRound(value));
        const QRectF box(x - 20, tickTop + kMajorLength, 40, 12);
        p.drawText(box, Qt::AlignHCenter | Qt::AlignTop, number);
        // No minor ticks are drawn after the last major tick.
        if (i == intervals)
            break;
        for (int m = 1; m <= scale_.minorTicks; ++m) {
            // With n minor ticks, each interval is split into n + 1 equal parts.
            const double mx = xOf(value + step * m / (scale_.minorTicks + 1));
            p.drawLine(QPointF(mx, tickTop), QPointF(mx, tickTop + kMinorLength));
        }
    }

    for (int k = 0; k < kAlarmCount; ++k) {
        if (scale_.alarmVisible[k])
            DrawMarker(p, xOf(scale_.alarm[k]), kPhaseRows[k + 1].colour);
    }
    if (scale_.finalVisible)
        DrawMarker(p, xOf(scale_.finalSeconds), kPhaseRows[kFinalRow].colour);
}
