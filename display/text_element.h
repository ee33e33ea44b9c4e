#pragma once
// A face element that draws one text with a TextEffect (the labels, the marquee): its text, font, colour and
// effect are the renderer's input. Each change that alters the picture calls contentChanged(), where the
// element renders anew as it sees fit; an unchanged value changes nothing.
#include <QString>

#include "display/face_element.h"
#include "display/text_effect_renderer.h"
#include "settings/label_font.h"

class TextElement : public FaceElement {
    Q_OBJECT
  public:
    QString text() const { return input_.text; }
    virtual void setText(const QString& text) = 0;
    ColorValue fontColor() const { return input_.color; }
    void setFontColor(ColorValue color);
    const TextEffect& effect() const { return input_.effect; }
    void setEffect(const TextEffect& effect);
    // Font, colour and effect together, as SaveLabelFont/LoadLabelFont keep them. The font is the widget's own
    // (QWidget::setFont works as well; a font change arrives through changeEvent).
    LabelFont labelFont() const;
    void setLabelFont(const LabelFont& value);

  protected:
    explicit TextElement(QWidget* parent);
    virtual void contentChanged() = 0;

    TextRenderInput input_;
};
