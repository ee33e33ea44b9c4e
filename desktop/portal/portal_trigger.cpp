#include "desktop/portal/portal_trigger.h"

#include <array>

namespace {

struct KeyName {
    int key;
    const char* name;
};

// Named keys off the keypad, by their xkbcommon key names.
constexpr auto kNamedKeys = std::to_array<KeyName>({
    {Qt::Key_Escape, "Escape"},
    {Qt::Key_Tab, "Tab"},
    {Qt::Key_Backspace, "BackSpace"},
    {Qt::Key_Return, "Return"},
    {Qt::Key_Enter, "KP_Enter"},
    {Qt::Key_Insert, "Insert"},
    {Qt::Key_Delete, "Delete"},
    {Qt::Key_Pause, "Pause"},
    {Qt::Key_Print, "Print"},
    {Qt::Key_SysReq, "Sys_Req"},
    {Qt::Key_Home, "Home"},
    {Qt::Key_End, "End"},
    {Qt::Key_Left, "Left"},
    {Qt::Key_Up, "Up"},
    {Qt::Key_Right, "Right"},
    {Qt::Key_Down, "Down"},
    {Qt::Key_PageUp, "Page_Up"},
    {Qt::Key_PageDown, "Page_Down"},
    {Qt::Key_Menu, "Menu"},
    {Qt::Key_Space, "space"},
    {Qt::Key_Exclam, "exclam"},
    {Qt::Key_QuoteDbl, "quotedbl"},
    {Qt::Key_NumberSign, "numbersign"},
    {Qt::Key_Dollar, "dollar"},
    {Qt::Key_Percent, "percent"},
    {Qt::Key_Ampersand, "ampersand"},
    {Qt::Key_Apostrophe, "apostrophe"},
    {Qt::Key_ParenLeft, "parenleft"},
    {Qt::Key_ParenRight, "parenright"},
    {Qt::Key_Asterisk, "asterisk"},
    {Qt::Key_Plus, "plus"},
    {Qt::Key_Comma, "comma"},
    {Qt::Key_Minus, "minus"},
    {Qt::Key_Period, "period"},
    {Qt::Key_Slash, "slash"},
    {Qt::Key_Colon, "colon"},
    {Qt::Key_Semicolon, "semicolon"},
    {Qt::Key_Less, "less"},
    {Qt::Key_Equal, "equal"},
    {Qt::Key_Greater, "greater"},
    {Qt::Key_Question, "question"},
    {Qt::Key_At, "at"},
    {Qt::Key_BracketLeft, "bracketleft"},
    {Qt::Key_Backslash, "backslash"},
    {Qt::Key_BracketRight, "bracketright"},
    {Qt::Key_AsciiCircum, "asciicircum"},
    {Qt::Key_Underscore, "underscore"},
    {Qt::Key_QuoteLeft, "grave"},
    {Qt::Key_BraceLeft, "braceleft"},
    {Qt::Key_Bar, "bar"},
    {Qt::Key_BraceRight, "braceright"},
    {Qt::Key_AsciiTilde, "asciitilde"},
});

// The keypad's keys other than its digits; with NumLock off its digits arrive as these navigation keys.
constexpr auto kKeypadKeys = std::to_array<KeyName>({
    {Qt::Key_Enter, "KP_Enter"},
    {Qt::Key_Return, "KP_Enter"},
    {Qt::Key_Plus, "KP_Add"},
    {Qt::Key_Minus, "KP_Subtract"},
    {Qt::Key_Asterisk, "KP_Multiply"},
    {Qt::Key_Slash, "KP_Divide"},
    {Qt::Key_Period, "KP_Decimal"},
    {Qt::Key_Comma, "KP_Separator"},
    {Qt::Key_Equal, "KP_Equal"},
    {Qt::Key_Home, "KP_Home"},
    {Qt::Key_End, "KP_End"},
    {Qt::Key_Left, "KP_Left"},
    {Qt::Key_Up, "KP_Up"},
    {Qt::Key_Right, "KP_Right"},
    {Qt::Key_Down, "KP_Down"},
    {Qt::Key_PageUp, "KP_Page_Up"},
    {Qt::Key_PageDown, "KP_Page_Down"},
    {Qt::Key_Insert, "KP_Insert"},
    {Qt::Key_Delete, "KP_Delete"},
});

struct ModifierName {
    Qt::KeyboardModifier modifier;
    const char* name;
};

constexpr auto kModifierNames = std::to_array<ModifierName>({
    {Qt::ControlModifier, "CTRL"},
    {Qt::AltModifier, "ALT"},
    {Qt::ShiftModifier, "SHIFT"},
    {Qt::MetaModifier, "LOGO"},
});

constexpr int kLastFunctionKey = 35;

template <std::size_t N>
QString Lookup(const std::array<KeyName, N>& table, int key) {
    for (const KeyName& k : table) {
        if (k.key == key)
            return QLatin1String(k.name);
    }
    return {};
}

QString NameOf(int key, bool keypad) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? QStringLiteral("KP_") + QChar(key) : QString(QChar(key));
    if (keypad)
        return Lookup(kKeypadKeys, key);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(key).toLower());
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + kLastFunctionKey)
        return QStringLiteral("F") + QString::number(key - Qt::Key_F1 + 1);
    return Lookup(kNamedKeys, key);
}

}  // namespace

std::optional<QString> PortalTrigger(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers.testFlag(Qt::GroupSwitchModifier))
        return std::nullopt;
    const QString name = NameOf(key, modifiers.testFlag(Qt::KeypadModifier));
    if (name.isEmpty())
        return std::nullopt;
    QString trigger;
    for (const ModifierName& m : kModifierNames) {
        if (modifiers.testFlag(m.modifier))
            trigger += QLatin1String(m.name) + u'+';
    }
    return trigger + name;
}
