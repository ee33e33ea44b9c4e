#pragma once
// A small frameless balloon with a header, a text and a close button, pointing at a widget for a while.
//
// Contract: showAt() places the balloon below the anchor's centre (above it when there is no room below,
// kept on the anchor's screen), shows it and hides it after `msecs` (0 or less: until closed). Showing it
// again replaces the text and restarts the time. The close button, the timeout and hideHint() all hide it
// and emit closed() once. The window is shaped to the balloon's outline (a mask), so the corners and the
// strip beside the pointer are not part of it: nothing shows there with or without a compositor.
#include <QPainterPath>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class QToolButton;

class BalloonHint : public QWidget {
    Q_OBJECT
  public:
    explicit BalloonHint(QWidget* parent = nullptr);

    static constexpr int kPointerHeight = 10;
    static constexpr int kPointerX = 24;  // the pointer's tip, from the balloon's left edge

    void showAt(QWidget* anchor, const QString& header, const QString& text, int msecs);

    QString header() const;
    QString text() const;
    bool pointsDown() const { return pointsDown_; }
    // The pending hide, for tests and for callers that want to know.
    bool timerActive() const { return timer_.isActive(); }
    int timeoutMsecs() const { return timer_.interval(); }

  signals:
    void closed();

  public slots:
    void hideHint();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QPainterPath outline() const;
    void updateShape();

    QLabel* header_;
    QLabel* text_;
    QToolButton* close_;
    QTimer timer_;
    bool pointsDown_ = false;
};
