#pragma once
// A clock that moves only when a test says so. advance() moves the wall clock and the monotonic reading
// together; setWall()/shiftWall() move the wall clock alone (a clock adjustment).
#include "engine/clock.h"

class ManualClock final : public Clock {
  public:
    explicit ManualClock(QDateTime wall = QDateTime(QDate(2024, 3, 15), QTime(9, 0, 0)), qint64 monotonic = 1000)
        : wall_(std::move(wall)), monotonic_(monotonic) {}

    QDateTime now() const override { return wall_; }
    qint64 monotonicMs() const override { return monotonic_; }

    void advance(qint64 ms) {
        monotonic_ += ms;
        wall_ = wall_.addMSecs(ms);
    }
    void setWall(const QDateTime& wall) { wall_ = wall; }
    void shiftWall(qint64 ms) { wall_ = wall_.addMSecs(ms); }

  private:
    QDateTime wall_;
    qint64 monotonic_;
};
