#pragma once
// A key combination in the form the desktop's shortcut settings take it (freedesktop.org's shortcut
// notation): modifier names CTRL, ALT, SHIFT and LOGO, then one xkbcommon key name, joined by '+',
// e.g. "CTRL+SHIFT+F9", "LOGO+a", "ALT+KP_5".
//
// Contract:
//  - Letters are written as their lower-case key names; a key reached through the keypad (Qt::KeypadModifier)
//    gets its KP_ name.
//  - Nothing for a combination the form cannot express: no key, a modifier key alone, a key without a name
//    here, or a modifier the form has no word for (the group switch).
#include <QString>
#include <Qt>
#include <optional>

std::optional<QString> PortalTrigger(int key, Qt::KeyboardModifiers modifiers);
