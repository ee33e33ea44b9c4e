// The font and effect editor: what it is given comes back unchanged, an edit shows in the preview at once.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QSpinBox>

#include "dialog/effect_editor.h"
#include "display/aa_label.h"

namespace {

// Sets every font and effect field away from its default, including a family the system lacks and
// a point size of 300, so a round trip that dropped or reset any one field would show up as a
// difference.
LabelFont Unusual() {
    LabelFont f;
    f.font.setFamily(QStringLiteral("NoSuchFontAnywhere"));
    f.font.setPointSize(300);
    f.font.setBold(true);
    f.font.setStrikeOut(true);
    f.color = 0x123456;
    TextEffect& e = f.effect;
    e.alpha = 80;
    e.blur = 3;
    e.noise = 200;
    e.spray = 5;
    e.angle = -45;
    e.outline = true;
    e.vertMirror = true;
    e.shadow = true;
    e.shadowAlpha = 40;
    e.shadowBlur = 10;
    e.shadowColor = 0x0000FF;
    e.shadowOffsetX = -7;
    e.shadowOffsetY = 9;
    e.gradual = true;
    e.gradualStartColor = 0x00FF00;
    e.gradualEndColor = 0xFF0000;
    e.gradualStyle = 5;
    e.texture = true;
    e.textureMode = 2;
    // The 3x3 size is the one AnUnreadablePictureKeepsTheTexture expects to find after a failed
    // picture load.
    e.texturePicture = QImage(3, 3, QImage::Format_RGB32);
    e.texturePicture.fill(Qt::green);
    return f;
}

// Italic is never set in Unusual, so it must stay false, and the effect is compared whole through
// its operator== rather than field by field.
TEST(EffectEditorTest, GivesBackWhatItWasGivenWhenNothingIsEdited) {
    const LabelFont initial = Unusual();
    EffectEditor editor(initial);
    const LabelFont out = editor.labelFont();
    EXPECT_EQ(out.font.family(), initial.font.family());  // a font the system lacks keeps its name
    EXPECT_EQ(out.font.pointSize(), 300);
    EXPECT_TRUE(out.font.bold());
    EXPECT_TRUE(out.font.strikeOut());
    EXPECT_FALSE(out.font.italic());
    EXPECT_EQ(out.color, initial.color);
    EXPECT_TRUE(out.effect == initial.effect);
}

// Each edit goes through a named child control, as a user's would, with no apply step before
// labelFont() is read.
TEST(EffectEditorTest, EditsReachTheResultAndThePreviewAtOnce) {
    EffectEditor editor(Unusual());
    editor.findChild<QSpinBox*>(QStringLiteral("se_shadow_x"))->setValue(12);
    editor.findChild<QCheckBox*>(QStringLiteral("cb_outline"))->setChecked(false);
    editor.findChild<QGroupBox*>(QStringLiteral("grp_gradual"))->setChecked(false);
    editor.findChild<QComboBox*>(QStringLiteral("cbb_texture_mode"))->setCurrentIndex(1);
    const LabelFont out = editor.labelFont();
    EXPECT_EQ(out.effect.shadowOffsetX, 12);
    EXPECT_FALSE(out.effect.outline);
    EXPECT_FALSE(out.effect.gradual);
    EXPECT_EQ(out.effect.textureMode, 1);
    // The preview draws the same effect, at a size that fits.
    EXPECT_EQ(editor.preview()->effect().shadowOffsetX, 12);
    EXPECT_FALSE(editor.preview()->effect().gradual);
    // The 300 points asked for are capped at kPreviewMaxPoints in the preview only, while the
    // first test shows labelFont() keeping 300.
    EXPECT_EQ(editor.preview()->font().pointSize(), EffectEditor::kPreviewMaxPoints);
}

TEST(EffectEditorTest, AnUnreadablePictureKeepsTheTexture) {
    EffectEditor editor(Unusual());
    // The chooser returns a path that cannot be read, so choosePicture runs without a file dialog
    // and the 3x3 texture from Unusual must survive it.
    editor.setPictureChooser([](QWidget*) { return QStringLiteral("/nonexistent/picture.jpg"); });
    editor.choosePicture();
    EXPECT_EQ(editor.labelFont().effect.texturePicture.size(), QSize(3, 3));
}

}  // namespace
