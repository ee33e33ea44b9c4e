#pragma once
// An anti-aliased label: draws its text with a TextEffect over whatever lies beneath it.
//
// Contract:
//  - The text is rendered once into a cached image; the cache is rebuilt only after the text, font,
//    colour or effect changed (renderCount() counts rebuilds). Moving or resizing only repaints. When
//    only glyphs changed in place (a ticking time), just their columns are rendered and repainted
//    (partialRenderCount()).
//  - With auto-size on (the default) the label is exactly as large as the rendered text, rotation, blur
//    and shadow included; the size follows at once after every change (no paint needed).
//  - Effect transparency on (the default): only the text is drawn. Off: the button-face colour fills the
//    label first; adjust mode uses this to mark the selected element.
//  - Mouse: pressed/moved/released carry global positions so the window can drag itself or the label;
//    clicked follows a left press and release inside the label, doubleClicked a left double click.
#include <QImage>
#include <QString>
#include <QWidget>

#include "display/text_effect_renderer.h"
#include "settings/label_font.h"

class AALabel : public QWidget {
    Q_OBJECT
  public:
    explicit AALabel(QWidget* parent = nullptr);

    QString text() const { return input_.text; }
    void setText(const QString& text);
    ColorValue fontColor() const { return input_.color; }
    void setFontColor(ColorValue color);
    const TextEffect& effect() const { return input_.effect; }
    void setEffect(const TextEffect& effect);
    // Font, colour and effect together, as SaveLabelFont/LoadLabelFont keep them. The font is the
    // widget's own (QWidget::setFont works as well).
    LabelFont labelFont() const;
    void setLabelFont(const LabelFont& value);

    // Blanks take the room of `standIn` and stay empty (a null QChar, the default, draws them as they
    // are): the time label's separator then blinks without moving the digits, whatever the font.
    QChar blankStandIn() const { return input_.blankStandIn; }
    void setBlankStandIn(QChar standIn);

    // Shrink to fit: the text is drawn at the font's size, or smaller where the widest text shown since the
    // last fit would not fit `box` (an empty box: no limit), and never above `maxPointSize` (0: no cap).
    // The widget's font keeps its size: that is what settings store. Texts that only change digits are not
    // measured again, so a ticking time costs nothing here.
    void setFit(const QSize& box, int maxPointSize = 0);
    // Forgets the widest text seen: the next text decides again (a new stage, a new mode).
    void resetFit();
    int shownPointSize() const { return input_.font.pointSize(); }

    bool effectTransparent() const { return transparent_; }
    void setEffectTransparent(bool on);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // The rendered text as a premultiplied ARGB picture (rebuilt first when stale); the time-only window
    // builds its mask from it.
    QImage renderedImage();
    int renderCount() const { return renderCount_; }
    int partialRenderCount() const { return partialRenderCount_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  signals:
    void clicked();
    void doubleClicked();
    void mousePressed(QPoint globalPos, Qt::MouseButton button);
    void mouseMoved(QPoint globalPos, Qt::MouseButtons buttons);
    void mouseReleased(QPoint globalPos, Qt::MouseButton button);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void contentChanged();
    void refit();
    // The cache, rebuilt first when stale: the picture, or for a plain text its coverage (Alpha8).
    const QImage& cached();

    TextRenderInput input_;
    QImage cache_;
    bool stale_ = true;
    bool transparent_ = true;
    bool autoSize_ = true;
    bool leftDown_ = false;
    int tag_ = 0;
    int renderCount_ = 0;
    int partialRenderCount_ = 0;
    int dirtyFrom_ = 0;  // cached columns [dirtyFrom_, dirtyTo_) are behind the text
    int dirtyTo_ = 0;
    QSize fitBox_;
    int fitCap_ = 0;
    QString fitWidest_;   // the widest text seen since the last fit
    QString fitPattern_;  // the last text measured, digits as '0'
};
