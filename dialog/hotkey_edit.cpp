#include "dialog/hotkey_edit.h"

#include <QLineEdit>
#include <QScopedValueRollback>

namespace {

bool Nameable(const Shortcut& s) {
    return s.isEmpty() || !ShortcutToText(s).isEmpty();
}

}  // namespace

HotkeyEdit::HotkeyEdit(QWidget* parent) : QKeySequenceEdit(parent) {
    setClearButtonEnabled(true);
    // Qt's own English prompt does not fit the field and reads oddly in a Chinese dialog: an empty
    // field means no hotkey.
    if (auto* line = findChild<QLineEdit*>())
        line->setPlaceholderText(QString());
    connect(this, &QKeySequenceEdit::keySequenceChanged, this, [this] {
        if (!setting_)
            emit shortcutEdited();
    });
    // The edit records up to four combinations until the user pauses; then one is kept.
    connect(this, &QKeySequenceEdit::editingFinished, this, &HotkeyEdit::Normalise);
}

Shortcut HotkeyEdit::shortcut() const {
    const Shortcut s = ShortcutOf(keySequence());
    return Nameable(s) ? s : accepted_;
}

void HotkeyEdit::setShortcut(const Shortcut& shortcut) {
    QScopedValueRollback guard(setting_, true);
    accepted_ = Nameable(shortcut) ? shortcut : Shortcut{};
    setKeySequence(accepted_.toKeySequence());
}

void HotkeyEdit::Normalise() {
    accepted_ = shortcut();
    const QKeySequence shown = accepted_.toKeySequence();
    if (keySequence() != shown) {
        QScopedValueRollback guard(setting_, true);
        setKeySequence(shown);
    }
}

Shortcut ShortcutOf(const QKeySequence& sequence) {
    if (sequence.isEmpty())
        return {};
    const QKeyCombination combination = sequence[sequence.count() - 1];
    const Qt::KeyboardModifiers mods =
        combination.keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return {int(combination.key()), mods};
}
