/*
 * Drives the visual-effects page. It gathers each row's colour panels, picture edits and note
 * edits into arrays indexed from standard to overtime, and answers double-clicks on them and on
 * four caption labels. A colour panel's double-click asks the dialog's colour hook for a new
 * colour, stores it and previews it on the main window through the host. The panel's tag tells the
 * time colour apart from the two gradient colours. The caption labels fill or clear a whole column
 * at once.
 */
#include "dialog/effect_page.h"

#include "dialog/row_labels.h"
#include "ui_effect_page.h"

namespace {

// Panel tags: 3 the time colour; 11..18 the first and 21..28 the second background colour, the last digit
// being 1 + the phase code.
constexpr int kTimeTag = 3;
// Tags 11..18 belong to the first background colours and 21..28 to the second ones, so the partner
// of tag 13 is 23.
constexpr int kFirstTags = 10;
constexpr int kSecondTags = 20;

}  // namespace

EffectPage::EffectPage(const PageContext& context, QWidget* parent)
    : QWidget(parent), context_(context), ui(std::make_unique<Ui::EffectPage>()) {
    ui->setupUi(this);
    AddRowLabels(ui->grid_rows, 1, kRows);
    time_ = {ui->C_time_st, ui->c_time_a1,  ui->c_time_a2,  ui->c_time_a3,
             ui->c_time_a4, ui->c_time_djs, ui->c_time_over};
    first_ = {ui->color_st1, ui->color_a11,  ui->color_a21,  ui->color_a31,
              ui->color_a41, ui->color_djs1, ui->color_over1};
    second_ = {ui->color_st2, ui->color_A12,  ui->color_A22,  ui->color_A32,
               ui->color_a42, ui->color_djs2, ui->color_over2};
    pictures_ = {ui->FilenameEdt_bmp_st, ui->FilenameEdt_bmp_a1,  ui->FilenameEdt_bmp_a2,  ui->FilenameEdt_bmp_a3,
                 ui->FilenameEdt_bmp_a4, ui->FilenameEdt_bmp_djs, ui->FilenameEdt_bmp_over};
    notes_ = {ui->note_st, ui->note_a1, ui->note_a2, ui->note_a3, ui->note_a4, ui->note_djs, ui->note_over};

    // Every ColourPanel child shares one handler, the time panels included; the panel is captured
    // so the handler knows which one was clicked.
    for (ColourPanel* panel : findChildren<ColourPanel*>())
        connect(panel, &ColourPanel::doubleClicked, this, [this, panel] { color_st1DblClick(panel); });
    connect(ui->Label28, &ClickLabel::doubleClicked, this, &EffectPage::Label28DblClick);
    connect(ui->lbl15, &ClickLabel::doubleClicked, this, &EffectPage::lbl15DblClick);
    connect(ui->lbl6, &ClickLabel::doubleClicked, this, &EffectPage::lbl6DblClick);
    connect(ui->lbl8, &ClickLabel::doubleClicked, this, &EffectPage::lbl8DblClick);
}

EffectPage::~EffectPage() = default;

void EffectPage::color_st1DblClick(ColourPanel* panel) {
    std::optional<QColor> chosen;
    // The hook runs inside context_.Aside. A missing hook, a cancel or an invalid colour leaves
    // the panel unchanged and previews nothing.
    context_.Aside([&] {
        if (context_.hooks.colour)
            chosen = context_.hooks.colour(context_.dialog, ColorFromValue(panel->value()));
    });
    if (!chosen || !chosen->isValid())
        return;
    panel->setValue(ValueFromColor(*chosen));
    Preview(*panel);
}

void EffectPage::Preview(const ColourPanel& panel) {
    const int tag = panel.tag();
    if (tag == kTimeTag) {
        context_.host.previewTimeColour(panel.value());
        return;
    }
    // The other colour of the gradient comes from the partner panel, whose tag differs by 10.
    const bool first = tag > kFirstTags && tag < kSecondTags;
    const ColourPanel* partner = PanelByTag(first ? tag + 10 : tag - 10);
    // A tag outside the time, first and second sets has no partner to find, so nothing is
    // previewed for it.
    if (partner == nullptr)
        return;
    if (first)
        context_.host.previewGradient(panel.value(), partner->value());
    else
        context_.host.previewGradient(partner->value(), panel.value());
}

const ColourPanel* EffectPage::PanelByTag(int tag) const {
    for (int row = 0; row < kRows; ++row) {
        // Only the background panels are searched, so a time panel's tag never matches here.
        for (const ColourPanel* panel : {first_[row], second_[row]}) {
            if (panel->tag() == tag)
                return panel;
        }
    }
    return nullptr;
}

void EffectPage::Label28DblClick() {
    // The loop starts at row 1 because the standard row is the source; no preview is sent for the
    // copied colours.
    for (int row = 1; row < kRows; ++row)
        time_[row]->setValue(time_[0]->value());
}

void EffectPage::lbl15DblClick() {
    for (int row = 0; row < kRows; ++row)
        second_[row]->setValue(first_[row]->value());
}

void EffectPage::lbl6DblClick() {
    for (FileNameEdit* picture : pictures_)
        picture->setText(QString());
}

void EffectPage::lbl8DblClick() {
    for (QLineEdit* note : notes_)
        note->setText(QString());
}
