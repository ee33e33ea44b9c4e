#pragma once
// The font and effect editor of the font buttons: edits a label's font, colour and whole text effect
// (opacity, blur, noise, spray, angle, outline, mirrors, shadow with its own settings, gradient, texture)
// with a live preview drawn by the labels' own renderer at a readable size. It is given a LabelFont and
// returns the edited one; Cancel returns nothing and changes nothing.
#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "settings/label_font.h"

class AALabel;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class ColourPanel;

class EffectEditor : public QDialog {
    Q_OBJECT
  public:
    explicit EffectEditor(const LabelFont& initial, QWidget* parent = nullptr);

    // The font as the controls show it now.
    LabelFont labelFont() const;
    AALabel* preview() const { return preview_; }
    // Asks for a texture picture; an empty name cancels. Tests answer instead of the open dialog.
    using PictureChooser = std::function<QString(QWidget* parent)>;
    void setPictureChooser(PictureChooser chooser) { choosePicture_ = std::move(chooser); }
    void choosePicture();

    // Modal editing: the edited font on OK, nothing on Cancel.
    static std::optional<LabelFont> Edit(QWidget* parent, const LabelFont& initial);

    static constexpr int kPreviewMaxPoints = 72;

    // One number of the editor: its control name, caption, field and range.
    struct NumberSpec {
        const char* name;
        const char* caption;
        int TextEffect::*member;
        int min;
        int max;
    };

  private:
    QSpinBox* AddNumber(class QGridLayout* grid, int row, const NumberSpec& spec, int value);
    ColourPanel* AddColour(class QGridLayout* grid, int row, int column, const char* caption, ColorValue value);
    void UpdatePreview();

    LabelFont font_;  // what the controls started from; the texture picture lives here while edited
    QFontComboBox* family_;
    QSpinBox* size_;
    std::vector<QCheckBox*> styles_;
    ColourPanel* colour_;
    struct IntField {
        int TextEffect::*member;
        QSpinBox* box;
    };
    struct BoolField {
        bool TextEffect::*member;
        QCheckBox* box;
    };
    struct ColourField {
        ColorValue TextEffect::*member;
        ColourPanel* panel;
    };
    std::vector<IntField> ints_;
    std::vector<BoolField> bools_;
    std::vector<ColourField> colours_;
    QGroupBox* shadow_;
    QGroupBox* gradual_;
    QGroupBox* texture_;
    QComboBox* gradualStyle_;
    QComboBox* textureMode_;
    QLabel* pictureInfo_;
    AALabel* preview_;
    PictureChooser choosePicture_;
};
