#pragma once
// A key-combination edit for one global hotkey: it keeps a single combination, the one pressed last, and only
// one that js.ini can name (a key the shortcut text has no name for is refused; the previous one stays).
#include <QKeySequenceEdit>

#include "desktop/shortcut_text.h"

class HotkeyEdit : public QKeySequenceEdit {
    Q_OBJECT
  public:
    explicit HotkeyEdit(QWidget* parent = nullptr);

    // The combination as it stands, also while the user is still typing it.
    Shortcut shortcut() const;
    void setShortcut(const Shortcut& shortcut);

  signals:
    // The user changed the combination (not setShortcut).
    void shortcutEdited();

  private:
    void Normalise();

    Shortcut accepted_;
    bool setting_ = false;
};

// The last combination of a sequence, limited to Shift, Ctrl and Alt.
Shortcut ShortcutOf(const QKeySequence& sequence);
