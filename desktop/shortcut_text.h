#pragma once
// Shortcut texts as js.ini stores them: modifier words followed by one key name, e.g. "F5", "Ctrl+Alt+S".
//
// Contract:
//  - Written as the Windows edition writes them: "Shift+", then "Ctrl+", then "Alt+", then the key name.
//  - Read with the modifier words in any order and any letter case ("^" also stands for Ctrl), the key name
//    matched without regard to case; blanks around the whole text are ignored.
//  - A text that names no key (empty, only modifiers, an unknown name, anything after the key) gives the
//    empty shortcut, which is written as "".
//  - Key names: A-Z, 0-9, F1-F24, BkSp, Tab, Esc, Enter, Space, PgUp, PgDn, End, Home, Left, Up, Right, Down,
//    Ins, Del, Pause and the punctuation keys ; = , - . / ` [ \ ] '.
#include <QKeySequence>
#include <QString>
#include <QStringView>

struct Shortcut {
    int key = 0;                      // a Qt::Key; 0 for none
    Qt::KeyboardModifiers modifiers;  // only Shift, Control and Alt

    bool isEmpty() const { return key == 0; }
    QKeySequence toKeySequence() const;
    bool operator==(const Shortcut& other) const { return key == other.key && modifiers == other.modifiers; }
};

Shortcut TextToShortcut(QStringView text);
QString ShortcutToText(const Shortcut& shortcut);
