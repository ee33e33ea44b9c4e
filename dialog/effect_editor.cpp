#include "dialog/effect_editor.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialog/colour_panel.h"
#include "display/aa_label.h"
#include "settings/text_helpers.h"

namespace {

// Far beyond any screen; a larger size would only be drawn smaller (the renderer bounds its image).
constexpr int kMaxFontSize = 4000;

using IntSpec = EffectEditor::NumberSpec;
// The text's own effects, then those of the shadow.
constexpr IntSpec kTextInts[] = {
    {"se_alpha", QT_TRANSLATE_NOOP("Tickora", "透明度"), &TextEffect::alpha, 0, 100},
    {"se_blur", QT_TRANSLATE_NOOP("Tickora", "模糊"), &TextEffect::blur, 0, 100},
    {"se_noise", QT_TRANSLATE_NOOP("Tickora", "噪点"), &TextEffect::noise, 0, 255},
    {"se_spray", QT_TRANSLATE_NOOP("Tickora", "喷溅"), &TextEffect::spray, 0, 100},
    {"se_angle", QT_TRANSLATE_NOOP("Tickora", "角度"), &TextEffect::angle, -360, 360},
};
constexpr IntSpec kShadowInts[] = {
    {"se_shadow_alpha", QT_TRANSLATE_NOOP("Tickora", "透明度"), &TextEffect::shadowAlpha, 0, 100},
    {"se_shadow_blur", QT_TRANSLATE_NOOP("Tickora", "模糊"), &TextEffect::shadowBlur, 0, 100},
    {"se_shadow_x", QT_TRANSLATE_NOOP("Tickora", "水平偏移"), &TextEffect::shadowOffsetX, -20, 20},
    {"se_shadow_y", QT_TRANSLATE_NOOP("Tickora", "垂直偏移"), &TextEffect::shadowOffsetY, -20, 20},
};

struct BoolSpec {
    const char* name;
    const char* caption;
    bool TextEffect::*member;
};
constexpr BoolSpec kTextBools[] = {
    {"cb_outline", QT_TRANSLATE_NOOP("Tickora", "仅轮廓"), &TextEffect::outline},
    {"cb_horz_mirror", QT_TRANSLATE_NOOP("Tickora", "左右镜像"), &TextEffect::horzMirror},
    {"cb_vert_mirror", QT_TRANSLATE_NOOP("Tickora", "上下镜像"), &TextEffect::vertMirror},
};

constexpr const char* kStyleCaptions[] = {QT_TRANSLATE_NOOP("Tickora", "粗体"), QT_TRANSLATE_NOOP("Tickora", "斜体"),
                                          QT_TRANSLATE_NOOP("Tickora", "下划线"),
                                          QT_TRANSLATE_NOOP("Tickora", "删除线")};
constexpr const char* kGradualStyles[] = {
    QT_TRANSLATE_NOOP("Tickora", "从左到右"),     QT_TRANSLATE_NOOP("Tickora", "从右到左"),
    QT_TRANSLATE_NOOP("Tickora", "从上到下"),     QT_TRANSLATE_NOOP("Tickora", "从下到上"),
    QT_TRANSLATE_NOOP("Tickora", "从中间到左右"), QT_TRANSLATE_NOOP("Tickora", "从中间到上下")};
constexpr const char* kTextureModes[] = {QT_TRANSLATE_NOOP("Tickora", "平铺"), QT_TRANSLATE_NOOP("Tickora", "拉伸"),
                                         QT_TRANSLATE_NOOP("Tickora", "居中"), QT_TRANSLATE_NOOP("Tickora", "原样")};
const char* const kSample = QT_TRANSLATE_NOOP("Tickora", "Tickora 12:34 标题");

QString DefaultPictureChooser(QWidget* parent) {
    return QFileDialog::getOpenFileName(
        parent, QCoreApplication::translate("Tickora", "纹理图片"), QString(),
        QCoreApplication::translate("Tickora", "图片 (*.jpg *.jpeg *.png *.bmp *.gif *.JPG *.JPEG *.PNG *.BMP *.GIF)"));
}

QGroupBox* CheckableGroup(const char* name, const char* caption, bool on) {
    auto* g = new QGroupBox(QCoreApplication::translate("Tickora", caption));
    g->setObjectName(QString::fromLatin1(name));
    g->setCheckable(true);
    g->setChecked(on);
    return g;
}

}  // namespace

EffectEditor::EffectEditor(const LabelFont& initial, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      font_(initial),
      choosePicture_(DefaultPictureChooser) {
    setObjectName(QStringLiteral("EffectEditor"));
    setWindowTitle(QCoreApplication::translate("Tickora", "字体与效果"));
    const TextEffect& e = initial.effect;

    // Font.
    auto* fontBox = new QGroupBox(QCoreApplication::translate("Tickora", "字体"));
    auto* fontGrid = new QGridLayout(fontBox);
    family_ = new QFontComboBox;
    family_->setObjectName(QStringLiteral("cbb_family"));
    family_->setEditable(true);
    family_->setCurrentFont(initial.font);
    family_->setEditText(initial.font.family());
    fontGrid->addWidget(new QLabel(QCoreApplication::translate("Tickora", "字体")), 0, 0);
    fontGrid->addWidget(family_, 0, 1, 1, 4);
    const int size = initial.font.pointSize() > 0 ? initial.font.pointSize() : 12;
    size_ = AddNumber(fontGrid, 1, IntSpec{"se_size", QT_TRANSLATE_NOOP("Tickora", "字号"), nullptr, 1, kMaxFontSize},
                      size);
    colour_ = AddColour(fontGrid, 1, 3, QT_TRANSLATE_NOOP("Tickora", "颜色"), initial.color);
    colour_->setObjectName(QStringLiteral("cp_font"));
    const FontStyle style = FontStyleOf(initial.font);
    const bool on[] = {style.bold, style.italic, style.underline, style.strikeOut};
    auto* styleRow = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* c = new QCheckBox(QCoreApplication::translate("Tickora", kStyleCaptions[i]));
        c->setChecked(on[i]);
        styles_.push_back(c);
        styleRow->addWidget(c);
    }
    fontGrid->addLayout(styleRow, 2, 0, 1, 5);

    // The text's effects.
    auto* textBox = new QGroupBox(QCoreApplication::translate("Tickora", "效果"));
    auto* textGrid = new QGridLayout(textBox);
    int row = 0;
    for (const IntSpec& s : kTextInts)
        ints_.push_back({s.member, AddNumber(textGrid, row++, s, e.*s.member)});
    auto* flags = new QHBoxLayout;
    for (const BoolSpec& s : kTextBools) {
        auto* c = new QCheckBox(QCoreApplication::translate("Tickora", s.caption));
        c->setObjectName(QString::fromLatin1(s.name));
        c->setChecked(e.*s.member);
        bools_.push_back({s.member, c});
        flags->addWidget(c);
    }
    textGrid->addLayout(flags, row, 0, 1, 3);

    shadow_ = CheckableGroup("grp_shadow", QT_TRANSLATE_NOOP("Tickora", "阴影"), e.shadow);
    auto* shadowGrid = new QGridLayout(shadow_);
    row = 0;
    for (const IntSpec& s : kShadowInts)
        ints_.push_back({s.member, AddNumber(shadowGrid, row++, s, e.*s.member)});
    colours_.push_back(
        {&TextEffect::shadowColor, AddColour(shadowGrid, row, 0, QT_TRANSLATE_NOOP("Tickora", "颜色"), e.shadowColor)});
    colours_.back().panel->setObjectName(QStringLiteral("cp_shadow"));

    gradual_ = CheckableGroup("grp_gradual", QT_TRANSLATE_NOOP("Tickora", "渐变"), e.gradual);
    auto* gradualGrid = new QGridLayout(gradual_);
    colours_.push_back({&TextEffect::gradualStartColor,
                        AddColour(gradualGrid, 0, 0, QT_TRANSLATE_NOOP("Tickora", "起始"), e.gradualStartColor)});
    colours_.push_back({&TextEffect::gradualEndColor,
                        AddColour(gradualGrid, 0, 2, QT_TRANSLATE_NOOP("Tickora", "结束"), e.gradualEndColor)});
    gradualStyle_ = new QComboBox;
    gradualStyle_->setObjectName(QStringLiteral("cbb_gradual_style"));
    for (const char* s : kGradualStyles)
        gradualStyle_->addItem(QCoreApplication::translate("Tickora", s));
    gradualStyle_->setCurrentIndex(qBound(0, e.gradualStyle, gradualStyle_->count() - 1));
    gradualGrid->addWidget(new QLabel(QCoreApplication::translate("Tickora", "方向")), 1, 0);
    gradualGrid->addWidget(gradualStyle_, 1, 1, 1, 3);

    texture_ = CheckableGroup("grp_texture", QT_TRANSLATE_NOOP("Tickora", "纹理"), e.texture);
    auto* textureGrid = new QGridLayout(texture_);
    textureMode_ = new QComboBox;
    textureMode_->setObjectName(QStringLiteral("cbb_texture_mode"));
    for (const char* s : kTextureModes)
        textureMode_->addItem(QCoreApplication::translate("Tickora", s));
    textureMode_->setCurrentIndex(qBound(0, e.textureMode, textureMode_->count() - 1));
    pictureInfo_ = new QLabel;
    auto* choose = new QPushButton(QCoreApplication::translate("Tickora", "图片…"));
    auto* clear = new QPushButton(QCoreApplication::translate("Tickora", "清除"));
    textureGrid->addWidget(new QLabel(QCoreApplication::translate("Tickora", "方式")), 0, 0);
    textureGrid->addWidget(textureMode_, 0, 1, 1, 2);
    textureGrid->addWidget(choose, 1, 0);
    textureGrid->addWidget(clear, 1, 1);
    textureGrid->addWidget(pictureInfo_, 1, 2);

    // Preview on a neutral ground, so light and dark texts both read.
    auto* ground = new QWidget;
    ground->setObjectName(QStringLiteral("preview_ground"));
    ground->setAutoFillBackground(true);
    QPalette pal = ground->palette();
    pal.setColor(QPalette::Window, QColor(0xB0, 0xC4, 0xDE));
    ground->setPalette(pal);
    auto* groundLayout = new QVBoxLayout(ground);
    preview_ = new AALabel;
    preview_->setObjectName(QStringLiteral("preview"));
    groundLayout->addWidget(preview_, 0, Qt::AlignCenter);
    auto* scroll = new QScrollArea;
    scroll->setWidget(ground);
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(120);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QCoreApplication::translate("Tickora", "确 定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QCoreApplication::translate("Tickora", "取 消"));

    auto* left = new QVBoxLayout;
    left->addWidget(fontBox);
    left->addWidget(textBox);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(shadow_);
    right->addWidget(gradual_);
    right->addWidget(texture_);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* main = new QVBoxLayout(this);
    main->addLayout(columns);
    main->addWidget(scroll, 1);
    main->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(choose, &QPushButton::clicked, this, &EffectEditor::choosePicture);
    connect(clear, &QPushButton::clicked, this, [this] {
        font_.effect.texturePicture = QImage();
        UpdatePreview();
    });
    auto refresh = [this] { UpdatePreview(); };
    connect(family_, &QComboBox::currentTextChanged, this, refresh);
    connect(size_, &QSpinBox::valueChanged, this, refresh);
    for (QCheckBox* c : styles_)
        connect(c, &QCheckBox::toggled, this, refresh);
    for (const IntField& f : ints_)
        connect(f.box, &QSpinBox::valueChanged, this, refresh);
    for (const BoolField& f : bools_)
        connect(f.box, &QCheckBox::toggled, this, refresh);
    for (QGroupBox* g : {shadow_, gradual_, texture_})
        connect(g, &QGroupBox::toggled, this, refresh);
    for (QComboBox* c : {gradualStyle_, textureMode_})
        connect(c, &QComboBox::currentIndexChanged, this, refresh);
    for (ColourPanel* p : findChildren<ColourPanel*>()) {
        connect(p, &ColourPanel::doubleClicked, this, [this, p] {
            const QColor chosen = QColorDialog::getColor(ColorFromValue(p->value()), this);
            if (chosen.isValid()) {
                p->setValue(ValueFromColor(chosen));
                UpdatePreview();
            }
        });
    }
    UpdatePreview();
}

QSpinBox* EffectEditor::AddNumber(QGridLayout* grid, int row, const NumberSpec& spec, int value) {
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(spec.name));
    box->setRange(spec.min, spec.max);
    box->setValue(value);
    grid->addWidget(new QLabel(QCoreApplication::translate("Tickora", spec.caption)), row, 0);
    if (spec.max - spec.min <= 720) {
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setRange(spec.min, spec.max);
        slider->setValue(box->value());
        connect(slider, &QSlider::valueChanged, box, &QSpinBox::setValue);
        connect(box, &QSpinBox::valueChanged, slider, &QSlider::setValue);
        grid->addWidget(slider, row, 1);
    }
    grid->addWidget(box, row, 2);
    return box;
}

ColourPanel* EffectEditor::AddColour(QGridLayout* grid, int row, int column, const char* caption, ColorValue value) {
    auto* panel = new ColourPanel;
    panel->setValue(value);
    grid->addWidget(new QLabel(QCoreApplication::translate("Tickora", caption)), row, column);
    grid->addWidget(panel, row, column + 1);
    return panel;
}

LabelFont EffectEditor::labelFont() const {
    LabelFont out = font_;
    const QString family = family_->currentText().trimmed();
    if (!family.isEmpty())
        out.font.setFamily(family);
    out.font.setPointSize(size_->value());
    ApplyFontStyle(out.font, FontStyle{styles_[0]->isChecked(), styles_[1]->isChecked(), styles_[2]->isChecked(),
                                       styles_[3]->isChecked()});
    out.color = colour_->value();
    for (const IntField& f : ints_)
        out.effect.*f.member = f.box->value();
    for (const BoolField& f : bools_)
        out.effect.*f.member = f.box->isChecked();
    for (const ColourField& f : colours_)
        out.effect.*f.member = f.panel->value();
    out.effect.shadow = shadow_->isChecked();
    out.effect.gradual = gradual_->isChecked();
    out.effect.texture = texture_->isChecked();
    out.effect.gradualStyle = gradualStyle_->currentIndex();
    out.effect.textureMode = textureMode_->currentIndex();
    return out;
}

void EffectEditor::choosePicture() {
    const QString name = choosePicture_ ? choosePicture_(this) : QString();
    if (name.isEmpty())
        return;
    QImageReader reader(name);
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        pictureInfo_->setText(QCoreApplication::translate("Tickora", "无法读取图片"));
        return;
    }
    font_.effect.texturePicture = picture;
    texture_->setChecked(true);
    UpdatePreview();
}

void EffectEditor::UpdatePreview() {
    LabelFont shown = labelFont();
    // Large time fonts are previewed at a size that fits the window.
    if (shown.font.pointSize() > kPreviewMaxPoints)
        shown.font.setPointSize(kPreviewMaxPoints);
    preview_->setLabelFont(shown);
    preview_->setText(QCoreApplication::translate("Tickora", kSample));
    const QImage& picture = font_.effect.texturePicture;
    pictureInfo_->setText(picture.isNull() ? QCoreApplication::translate("Tickora", "无图片")
                                           : QStringLiteral("%1×%2").arg(picture.width()).arg(picture.height()));
}

std::optional<LabelFont> EffectEditor::Edit(QWidget* parent, const LabelFont& initial) {
    EffectEditor editor(initial, parent);
    if (editor.exec() != QDialog::Accepted)
        return std::nullopt;
    return editor.labelFont();
}
