#include "display/text_element.h"

TextElement::TextElement(QWidget* parent) : FaceElement(parent) {
    input_.font = font();
}

void TextElement::setFontColor(ColorValue color) {
    if (color == input_.color)
        return;
    input_.color = color;
    contentChanged();
}

void TextElement::setEffect(const TextEffect& effect) {
    if (effect == input_.effect)
        return;
    input_.effect = effect;
    contentChanged();
}

LabelFont TextElement::labelFont() const {
    return LabelFont{font(), input_.color, input_.effect};
}

void TextElement::setLabelFont(const LabelFont& value) {
    setFont(value.font);
    setFontColor(value.color);
    setEffect(value.effect);
}
