#include "desktop/shortcut_text.h"

#include <array>

namespace {

struct KeyName {
    const char* name;
    int key;
};

// Names that are not a single letter, digit or F-number.
constexpr std::array<KeyName, 27> kNamedKeys{{
    {"BkSp", Qt::Key_Backspace}, {"Tab", Qt::Key_Tab},        {"Esc", Qt::Key_Escape},    {"Enter", Qt::Key_Return},
    {"Space", Qt::Key_Space},    {"PgUp", Qt::Key_PageUp},    {"PgDn", Qt::Key_PageDown}, {"End", Qt::Key_End},
    {"Home", Qt::Key_Home},      {"Left", Qt::Key_Left},      {"Up", Qt::Key_Up},         {"Right", Qt::Key_Right},
    {"Down", Qt::Key_Down},      {"Ins", Qt::Key_Insert},     {"Del", Qt::Key_Delete},    {"Pause", Qt::Key_Pause},
    {";", Qt::Key_Semicolon},    {"=", Qt::Key_Equal},        {",", Qt::Key_Comma},       {"-", Qt::Key_Minus},
    {".", Qt::Key_Period},       {"/", Qt::Key_Slash},        {"`", Qt::Key_QuoteLeft},   {"[", Qt::Key_BracketLeft},
    {"\\", Qt::Key_Backslash},   {"]", Qt::Key_BracketRight}, {"'", Qt::Key_Apostrophe},
}};

struct ModifierWord {
    const char* word;
    Qt::KeyboardModifier modifier;
};

// The writing order of the Windows edition.
constexpr std::array<ModifierWord, 3> kModifierWords{{
    {"Shift+", Qt::ShiftModifier},
    {"Ctrl+", Qt::ControlModifier},
    {"Alt+", Qt::AltModifier},
}};

constexpr int kLastFunctionKey = 24;

int KeyFromName(QStringView name) {
    if (name.size() == 1) {
        const QChar c = name.front().toUpper();
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            return c.unicode();
    }
    if (name.size() >= 2 && name.size() <= 3 && name.front().toUpper() == u'F') {
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        // "F05" is not a key name.
        if (ok && n >= 1 && n <= kLastFunctionKey && name[1] != u'0' && name[1].isDigit()) {
            return Qt::Key_F1 + n - 1;
        }
    }
    for (const KeyName& k : kNamedKeys) {
        if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0)
            return k.key;
    }
    return 0;
}

QString NameOfKey(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return QString(QChar(key));
    }
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + kLastFunctionKey) {
        return QStringLiteral("F") + QString::number(key - Qt::Key_F1 + 1);
    }
    for (const KeyName& k : kNamedKeys) {
        if (k.key == key)
            return QLatin1String(k.name);
    }
    return {};
}

}  // namespace

QKeySequence Shortcut::toKeySequence() const {
    if (isEmpty())
        return {};
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

Shortcut TextToShortcut(QStringView text) {
    QStringView rest = text.trimmed();
    Qt::KeyboardModifiers modifiers;
    for (;;) {
        bool matched = false;
        for (const ModifierWord& m : kModifierWords) {
            const QLatin1String word(m.word);
            if (rest.startsWith(word, Qt::CaseInsensitive)) {
                modifiers |= m.modifier;
                rest = rest.mid(word.size());
                matched = true;
                break;
            }
        }
        if (!matched && rest.startsWith(u'^')) {
            modifiers |= Qt::ControlModifier;
            rest = rest.mid(1);
            matched = true;
        }
        if (!matched)
            break;
    }
    const int key = KeyFromName(rest);
    if (key == 0)
        return {};
    return {key, modifiers};
}

QString ShortcutToText(const Shortcut& shortcut) {
    const QString name = NameOfKey(shortcut.key);
    if (name.isEmpty())
        return {};
    QString text;
    for (const ModifierWord& m : kModifierWords) {
        if (shortcut.modifiers.testFlag(m.modifier))
            text += QLatin1String(m.word);
    }
    return text + name;
}
