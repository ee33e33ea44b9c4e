#include "settings/color_value.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace {

// The system colour indices of the stored values, mapped to the palette entry that plays the same part
// here, with a classic colour for when no GUI application (and so no palette) exists.
struct SystemColour {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    QRgb fallback;
};
constexpr std::array<SystemColour, 31> kSystemColours{{
    {QPalette::Active, QPalette::Button, 0xC8C8C8},           // 0 scroll bar
    {QPalette::Active, QPalette::Dark, 0x000000},             // 1 desktop
    {QPalette::Active, QPalette::Highlight, 0x0054E3},        // 2 active caption
    {QPalette::Inactive, QPalette::Mid, 0x7A96DF},            // 3 inactive caption
    {QPalette::Active, QPalette::Window, 0xF0F0F0},           // 4 menu
    {QPalette::Active, QPalette::Base, 0xFFFFFF},             // 5 window
    {QPalette::Active, QPalette::Shadow, 0x646464},           // 6 window frame
    {QPalette::Active, QPalette::WindowText, 0x000000},       // 7 menu text
    {QPalette::Active, QPalette::Text, 0x000000},             // 8 window text
    {QPalette::Active, QPalette::HighlightedText, 0xFFFFFF},  // 9 caption text
    {QPalette::Active, QPalette::Button, 0xB4B4B4},           // 10 active border
    {QPalette::Inactive, QPalette::Button, 0xF4F7FC},         // 11 inactive border
    {QPalette::Active, QPalette::Mid, 0xABABAB},              // 12 application workspace
    {QPalette::Active, QPalette::Highlight, 0x3399FF},        // 13 highlight
    {QPalette::Active, QPalette::HighlightedText, 0xFFFFFF},  // 14 highlight text
    {QPalette::Active, QPalette::Button, 0xF0F0F0},           // 15 button face
    {QPalette::Active, QPalette::Dark, 0xA0A0A0},             // 16 button shadow
    {QPalette::Disabled, QPalette::Text, 0x6D6D6D},           // 17 grey text
    {QPalette::Active, QPalette::ButtonText, 0x000000},       // 18 button text
    {QPalette::Inactive, QPalette::WindowText, 0x000000},     // 19 inactive caption text
    {QPalette::Active, QPalette::Light, 0xFFFFFF},            // 20 button highlight
    {QPalette::Active, QPalette::Shadow, 0x696969},           // 21 3D dark shadow
    {QPalette::Active, QPalette::Midlight, 0xE3E3E3},         // 22 3D light
    {QPalette::Active, QPalette::ToolTipText, 0x000000},      // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase, 0xFFFFE1},      // 24 tooltip background
    {QPalette::Active, QPalette::Window, 0xF0F0F0},           // 25 (unused index)
    {QPalette::Active, QPalette::Link, 0x0066CC},             // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight, 0xB9D1EA},        // 27 active caption gradient
    {QPalette::Inactive, QPalette::Mid, 0xD7E4F2},            // 28 inactive caption gradient
    {QPalette::Active, QPalette::Highlight, 0x3399FF},        // 29 menu highlight
    {QPalette::Active, QPalette::Window, 0xF0F0F0},           // 30 menu bar
}};

}  // namespace

QColor ColorFromValue(ColorValue value) {
    const auto bits = static_cast<quint32>(value);
    if ((bits & 0xFF000000u) == 0xFF000000u) {
        const quint32 index = bits & 0x00FFFFFFu;
        const SystemColour& sys = kSystemColours[index < kSystemColours.size() ? index : 15];
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            return QGuiApplication::palette().color(sys.group, sys.role);
        }
        return QColor::fromRgb(sys.fallback);
    }
    // Other high bytes (palette-relative colours of the original platform) keep their RGB part.
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

ColorValue ValueFromColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return static_cast<ColorValue>(quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16));
}
