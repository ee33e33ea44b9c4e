#pragma once
// The stage timeline below the stage pages: a horizontal scale of the standard time with numbered major
// ticks, minor ticks and one marker for each alarm and for the final seconds.
#include <QWidget>

#include "dialog/stage_timeline_logic.h"

class StageTimeline : public QWidget {
    Q_OBJECT
  public:
    explicit StageTimeline(QWidget* parent = nullptr);

    const TimelineScale& scale() const { return scale_; }
    // Shows the scale; an invisible scale hides the whole gauge.
    void setScale(const TimelineScale& scale);

    QSize sizeHint() const override { return {400, 46}; }
    QSize minimumSizeHint() const override { return {120, 46}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TimelineScale scale_;
};
