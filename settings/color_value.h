#pragma once
// Colours as js.ini stores them: a signed 32-bit value, 0x00BBGGRR for an RGB colour, or a system colour
// with the high byte 0xFF and the system colour index in the low bytes (clActiveCaption = -16777214).
#include <QColor>

using ColorValue = int;

inline constexpr ColorValue clActiveCaption = static_cast<ColorValue>(0xFF000002u);
inline constexpr ColorValue clBtnFace = static_cast<ColorValue>(0xFF00000Fu);

// The QColor a stored value stands for; system colours map to this platform's palette.
QColor ColorFromValue(ColorValue value);
// The stored value of an RGB colour (alpha ignored).
ColorValue ValueFromColor(const QColor& color);
