#pragma once
// The marquee: one line of text drawn with a TextEffect, transparent over what lies beneath it, vertically
// centred in a box of fixed size, scrolling left to right, right to left or standing still.
//
// Contract:
//  - The text is rendered once (renderCount() counts rendered pictures) and only moved while it scrolls: a
//    step repaints the old and the new place of the text, nothing is rendered again. Text, font, colour and
//    effect changes render anew and start the text at its entry point.
//  - A long text is cut into pieces laid side by side, each rendered when it first comes into view and then
//    kept, so a long message neither freezes the window nor shrinks its font; the whole is bounded
//    (kMaxStripPixels), what lies beyond is cut.
//  - The box scrolls by step() pixels every delay() ms, on a precise timer whose steps are counted from the
//    time it started, so a late tick moves by the steps it missed. A step or delay of 0 or less, an empty
//    text, and a hidden marquee stand still and keep no timer running.
//  - Mouse and effect transparency: as every face element (display/face_element.h); the right button opens
//    popupMenu() when one is set.
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <vector>

#include "display/marquee/scroll_track.h"
#include "display/text_element.h"

class MarqueeText : public TextElement {
    Q_OBJECT
  public:
    // About a 4K screen's width by a 300-point line, several times over.
    static constexpr qint64 kMaxStripPixels = 24 * 1024 * 1024;

    explicit MarqueeText(QWidget* parent = nullptr);

    void setText(const QString& text) override;

    marquee::ScrollMode scrollMode() const { return track_.mode(); }
    void setScrollMode(marquee::ScrollMode mode);
    int step() const { return track_.step(); }
    void setStep(int pixels);
    int delay() const { return delay_; }
    void setDelay(int ms);

    QMenu* popupMenu() const { return menu_; }
    void setPopupMenu(QMenu* menu) { menu_ = menu; }

    // One step, as the timer makes it (tests call it instead of waiting).
    void scrollStep();
    // Where the text's left edge stands in the box, and the rendered text's size.
    int scrollOffset();
    QSize textSize();
    bool scrolling() const { return timer_.isActive(); }
    int renderCount() const { return renderCount_; }

    QSize sizeHint() const override { return size(); }

  signals:
    // After every step, with the area repainted (benchmarks follow the steps with it).
    void stepped();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void contentChanged() override;

  private:
    // A piece of the text, rendered when it first comes into view.
    struct Tile {
        QString text;
        double pen = 0;  // where its text starts in the strip
        QImage image;    // null until rendered
        QPoint at;       // the picture's place in the strip
        int width = 0;   // the picture's width, foreseen before it is rendered
    };
    void ensureStrip();
    void renderStrip();
    void ensureTile(Tile& tile);
    QRect textRect() const;  // the strip in widget coordinates
    void onTimer();
    void updateTimer(bool shown);

    std::vector<Tile> tiles_;
    QSize stripSize_;
    QPointF firstOrigin_;
    bool stale_ = true;
    marquee::ScrollTrack track_;
    int delay_ = 100;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 stepsDone_ = 0;
    int renderCount_ = 0;
    QPointer<QMenu> menu_;
};
