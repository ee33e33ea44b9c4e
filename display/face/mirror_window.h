#pragma once
// The speaker's mirror: a frameless window on another monitor with a face of its own that shows what the
// timer's face shows, for the speaker's floor monitor.
//
// Contract:
//  - It follows its source face's viewChanged within the same event-loop turn: digits, note, stage name,
//    schedule line, colours and the flash or blackout cover.
//  - The digits take the source's time font and effects at the largest size the monitor holds between its
//    margins; the other labels take the source's fonts scaled from the primary monitor to this one. The source
//    changing a label's font (a settings load, the LCD digits) is followed at once.
//  - Full screen fills the monitor: the stage name top left, the schedule line top right, the digits in the
//    middle, the note below them. Time only is a window just the digits' size, centred on the monitor.
//  - Read-only: it never takes the focus, has no adjust mode, and double clicks and drags do nothing. A right
//    click anywhere on it is handed to its owner (who shows the timer's menu there).
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

#include "display/face/face_view.h"

class AALabel;
class TimerFace;

class MirrorWindow : public QWidget {
    Q_OBJECT
  public:
    // showMode: layout::kFullScreen or layout::kTimeOnly (anything else counts as full screen).
    MirrorWindow(TimerFace& source, int showMode, std::function<void(QPoint globalPos)> contextMenu);
    ~MirrorWindow() override;

    int showMode() const { return showMode_; }
    bool timeOnly() const;
    TimerFace& face() const { return *face_; }
    QRect monitor() const { return monitor_; }

    // The monitor it stands on, in global coordinates; lays the face out for it.
    void Place(const QRect& monitor);
    // Whether the stage name shows (as on the timer's face: [SYSTEM] Group).
    void setStageNameShown(bool shown);
    // The source's fonts and effects taken again (a settings load may change effects without a font).
    void Refresh();
    // The time without the blink of its separator: the mirror then keeps its colon steady (a speaker reads the
    // time; re-drawing screen-high digits twice a second is most of what a mirror costs).
    void setSteadyTime(std::function<QString()> steady) { steady_ = std::move(steady); }

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Follow();
    void CopyFonts();
    void LayOut();
    // The elements in their places for their current sizes.
    void Arrange();

    QPointer<TimerFace> source_;
    TimerFace* face_ = nullptr;
    AALabel* digits_ = nullptr;
    int showMode_;
    std::function<void(QPoint)> contextMenu_;
    std::function<QString()> steady_;
    QRect monitor_;
    bool stageNameShown_ = true;
    FaceView shown_;
    bool stale_ = true;  // shown_ no longer what the face shows
};
