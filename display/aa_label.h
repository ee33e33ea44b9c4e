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
//  - Mouse and effect transparency: as every face element (display/face_element.h).
#include <QImage>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "display/text_element.h"

class AALabel : public TextElement {
    Q_OBJECT
  public:
    explicit AALabel(QWidget* parent = nullptr);

    void setText(const QString& text) override;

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

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);

    // Keeps the bands rendered for a ticking text and copies them when the same glyphs come back (see
    // KeptTextBands): for a screen-high time where every tick's cost counts, at a few times its picture's memory.
    void setKeepsBands(bool on);
    const KeptTextBands* keptBands() const { return kept_.get(); }

    // The rendered text as a premultiplied ARGB picture (rebuilt first when stale); the time-only window
    // builds its mask from it.
    QImage renderedImage();
    int renderCount() const { return renderCount_; }
    int partialRenderCount() const { return partialRenderCount_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contentChanged() override;

  private:
    void refit();
    void MarkDirty(int from, int to);
    // The cache, rebuilt first when stale: the picture, or for a plain text its coverage (Alpha8).
    const QImage& cached();

    QImage cache_;
    std::unique_ptr<KeptTextBands> kept_;
    bool stale_ = true;
    bool autoSize_ = true;
    int renderCount_ = 0;
    int partialRenderCount_ = 0;
    std::vector<std::pair<int, int>> dirty_;  // cached column ranges [first, second) behind the text, apart
    QSize fitBox_;
    int fitCap_ = 0;
    QString fitWidest_;   // the widest text seen since the last fit
    QString fitPattern_;  // the last text measured, digits as '0'
};
