#pragma once
// A panel filled with one colour as js.ini stores it; a double click asks for another (the dialog decides
// how). The tag tells the shared double-click handler what the panel stands for.
#include <QFrame>

#include "settings/color_value.h"

class ColourPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int tag READ tag WRITE setTag)
  public:
    explicit ColourPanel(QWidget* parent = nullptr);

    ColorValue value() const { return value_; }
    void setValue(ColorValue value);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    QSize sizeHint() const override { return {36, 20}; }
    QSize minimumSizeHint() const override { return {24, 16}; }

  signals:
    void doubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    ColorValue value_ = 0;
    int tag_ = 0;
};
