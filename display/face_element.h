#pragma once
// An element of a timer face the user can pick and drag in adjust mode: a label, the marquee, the GIF.
//
// Contract:
//  - tag() names the element for the layout (display/layout/layout_keys.h); 0 until set.
//  - Mouse: pressed/moved/released carry global positions so the face can drag the element or its window;
//    clicked follows a left press and release inside the element, doubleClicked a left double click (the
//    release that follows it is no further click).
//  - Effect transparency on (the default): only the content is drawn. Off: the element is filled with the
//    button-face colour first (paintMark); adjust mode marks the selected element so.
#include <QWidget>

class QPainter;

class FaceElement : public QWidget {
    Q_OBJECT
  public:
    explicit FaceElement(QWidget* parent = nullptr) : QWidget(parent) {}

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool effectTransparent() const { return transparent_; }
    void setEffectTransparent(bool on);

  signals:
    void clicked();
    void doubleClicked();
    void mousePressed(QPoint globalPos, Qt::MouseButton button);
    void mouseMoved(QPoint globalPos, Qt::MouseButtons buttons);
    void mouseReleased(QPoint globalPos, Qt::MouseButton button);

  protected:
    // The marked element's backdrop over `area`, drawn before the content; nothing while transparent.
    void paintMark(QPainter& painter, const QRect& area) const;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    bool transparent_ = true;
    bool leftDown_ = false;
    int tag_ = 0;
};
