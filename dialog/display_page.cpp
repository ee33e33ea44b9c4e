#include "dialog/display_page.h"

#include "dialog/font_labels.h"
#include "settings/settings_file.h"
#include "ui_display_page.h"

namespace {

// The name offered for the time label is the stored one, with the default the dialog has always used.
const QString kTimeFontDefault = QStringLiteral("Arail");
const char* const kNoteSample = QT_TRANSLATE_NOOP("Tickora", "提示文字");

}  // namespace

DisplayPage::DisplayPage(const PageContext& context, QWidget* parent)
    : QWidget(parent), context_(context), ui(std::make_unique<Ui::DisplayPage>()) {
    ui->setupUi(this);
    for (const FontLabel& f : kFontLabels) {
        auto* button = findChild<QPushButton*>(QString::fromLatin1(f.section.button));
        if (button == nullptr)
            continue;
        const ConfigLabel label = f.label;
        // A label the window does not have (the marquee of a window without one) has nothing to edit.
        button->setEnabled(context_.host.labelFont(label).has_value());
        connect(button, &QPushButton::clicked, this, [this, label] { FontButtonClick(label); });
    }
    connect(ui->title1, &QLineEdit::textEdited, this, &DisplayPage::title1Change);
    connect(ui->title2, &QLineEdit::textEdited, this, &DisplayPage::title2Change);
    connect(ui->cb_Center_Title1, &QCheckBox::clicked, this, &DisplayPage::cb_Center_Title1Click);
    connect(ui->cb_Center_Title2, &QCheckBox::clicked, this, &DisplayPage::cb_Center_Title2Click);
    connect(ui->TrackBar1, &QSlider::valueChanged, this, &DisplayPage::TrackBar1Change);
    connect(ui->cb_color_style, &QComboBox::activated, this, &DisplayPage::cb_color_styleChange);
    connect(ui->cb_image_style, &QComboBox::activated, this, &DisplayPage::cb_image_styleChange);
}

DisplayPage::~DisplayPage() = default;

void DisplayPage::FontButtonClick(ConfigLabel label) {
    std::optional<LabelFont> initial = context_.host.labelFont(label);
    if (!initial)
        return;
    if (label == ConfigLabel::Note)
        context_.host.setNoteText(QCoreApplication::translate("Tickora", kNoteSample));
    if (label == ConfigLabel::Time)
        initial->font.setFamily(
            keys::ReadOr(context_.settings, keys::At(keys::label::TimeLabel, keys::font::FontName), kTimeFontDefault));
    std::optional<LabelFont> chosen;
    context_.Aside([&] {
        if (context_.hooks.fontEditor)
            chosen = context_.hooks.fontEditor(context_.dialog, *initial);
    });
    if (chosen)
        context_.host.setLabelFont(label, *chosen);
}

void DisplayPage::title1Change() {
    context_.host.previewTitle(1, ui->title1->text());
    if (ui->cb_Center_Title1->isChecked())
        context_.host.centreTitle(1);
}

void DisplayPage::title2Change() {
    context_.host.previewTitle(2, ui->title2->text());
    if (ui->cb_Center_Title2->isChecked())
        context_.host.centreTitle(2);
}

void DisplayPage::cb_Center_Title1Click() {
    if (ui->cb_Center_Title1->isChecked())
        context_.host.centreTitle(1);
}

void DisplayPage::cb_Center_Title2Click() {
    if (ui->cb_Center_Title2->isChecked())
        context_.host.centreTitle(2);
}

void DisplayPage::TrackBar1Change() {
    if (context_.live && !context_.host.fullScreen())
        context_.host.previewOpacity(ui->TrackBar1->value());
}

void DisplayPage::cb_color_styleChange() {
    context_.host.previewColorStyle(ui->cb_color_style->currentIndex());
}

void DisplayPage::cb_image_styleChange() {
    context_.host.previewImageStyle(ui->cb_image_style->currentIndex());
}
