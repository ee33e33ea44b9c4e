#pragma once
// Font and text effect of one display label, and their persistence in a js.ini section
// (the texture picture lives beside js.ini as <section>.jpg).
#include <QFont>
#include <QImage>
#include <QString>

#include "settings/color_value.h"

class SettingsFile;

// The effect set of an anti-aliased label, with the initial values of a label never loaded.
struct TextEffect {
    int alpha = 100;  // 0..100 text opacity
    int blur = 0;     // 0..100
    int noise = 0;    // 0..255
    int spray = 0;    // 0..100
    int angle = 0;    // -360..360 degrees
    bool outline = false;
    bool horzMirror = false;
    bool vertMirror = false;
    bool shadow = false;
    int shadowAlpha = 70;
    int shadowBlur = 80;
    ColorValue shadowColor = 4473924;  // dark grey
    int shadowOffsetX = 2;
    int shadowOffsetY = 2;
    bool gradual = false;
    ColorValue gradualStartColor = 0xFFFFFF;
    ColorValue gradualEndColor = 0;
    int gradualStyle = 0;  // 0 L->R, 1 R->L, 2 T->B, 3 B->T, 4 centre->L/R, 5 centre->T/B
    bool texture = false;
    int textureMode = 0;  // 0 tiled, 1 stretched, 2 centred, 3 normal
    QImage texturePicture;
    bool operator==(const TextEffect&) const = default;
};

// What SaveLabelFont/LoadLabelFont keep of a label.
struct LabelFont {
    QFont font;  // family, point size, bold/italic/underline/strike-out
    ColorValue color = 0;
    TextEffect effect;
};

// Writes FontSize, FontName, FontColor, FontStyle, the texture picture file (when the effect holds a
// picture) and the effect keys in their fixed order. May throw SettingsWriteError.
void SaveLabelFont(SettingsFile& settings, const LabelFont& label, const QString& section);
// Reads them back; an absent effect key leaves that property as it is in `label`. The font keeps the
// stored name and size as they are (the renderer limits what it draws); names of the Windows edition's
// fonts resolve to installed fonts of their kind (InstallFontSubstitutes).
// Returns false when the texture picture exists but cannot be decoded (the old picture is kept).
bool LoadLabelFont(const SettingsFile& settings, LabelFont& label, const QString& section);
// The colour stored for the label: the time label shows the phase's digit colour instead, so the settings
// dialog saves this one unless the user chose another.
ColorValue StoredFontColor(const SettingsFile& settings, const QString& section);
// Makes the font names that files of the Windows edition hold ("宋体", "Arial", the common misspelling
// "Arail", ...) resolve to installed fonts of the same kind: serif or sans CJK, sans, serif, monospaced.
// The name itself is kept, so it is saved back unchanged. Process-wide, idempotent; LoadLabelFont calls it.
void InstallFontSubstitutes();
// <ProgramDir><section>.jpg
QString TexturePath(const QString& section);
