#pragma once
// Inner page "视觉效果": per phase the time colour, the two background colours, the flash, the picture and
// the note. The binder moves the values; this class holds the colour panels' handler and the quick fills.
#include <QWidget>
#include <array>
#include <memory>

#include "dialog/page_context.h"

class ColourPanel;
class FileNameEdit;
class QLineEdit;
namespace Ui {
class EffectPage;
}

class EffectPage : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kRows = 7;  // standard .. overtime

    EffectPage(const PageContext& context, QWidget* parent = nullptr);
    ~EffectPage() override;

    // Shared by every colour panel: a new colour from the colour dialog, previewed on the main window.
    void color_st1DblClick(ColourPanel* panel);
    void Label28DblClick();  // the time colours of every row take the standard row's
    void lbl15DblClick();    // each second background colour takes its row's first (plain backgrounds)
    void lbl6DblClick();     // the picture names are cleared
    void lbl8DblClick();     // the note texts are cleared

  private:
    void Preview(const ColourPanel& panel);
    const ColourPanel* PanelByTag(int tag) const;

    const PageContext& context_;
    std::unique_ptr<Ui::EffectPage> ui;
    std::array<ColourPanel*, kRows> time_{};
    std::array<ColourPanel*, kRows> first_{};
    std::array<ColourPanel*, kRows> second_{};
    std::array<FileNameEdit*, kRows> pictures_{};
    std::array<QLineEdit*, kRows> notes_{};
};
