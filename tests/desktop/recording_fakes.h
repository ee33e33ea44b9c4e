#pragma once
// Recording stand-ins for the hotkey backend and the main window.
#include <QKeySequence>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <ostream>

#include "desktop/hotkey_backend.h"
#include "desktop/hotkey_host.h"

class RecordingHotkeyBackend final : public HotkeyBackend {
  public:
    // Keys (Qt key codes) that another program holds.
    QSet<int> heldKeys;
    QStringList calls;
    QMap<int, int> registered;  // id -> key

    int addAtom(const QString& name) override {
        calls << QStringLiteral("addAtom ") + name;
        if (!atoms_.contains(name))
            atoms_.insert(name, 100 + static_cast<int>(atoms_.size()));
        return atoms_.value(name);
    }
    void deleteAtom(int id) override { calls << QStringLiteral("deleteAtom %1").arg(id); }
    bool registerHotkey(int id, int key, Qt::KeyboardModifiers modifiers) override {
        calls << QStringLiteral("register %1 %2")
                     .arg(id)
                     .arg(QKeySequence(QKeyCombination(modifiers, Qt::Key(key))).toString());
        if (heldKeys.contains(key))
            return false;
        registered.insert(id, key);
        return true;
    }
    void unregisterHotkey(int id) override {
        calls << QStringLiteral("unregister %1").arg(id);
        registered.remove(id);
    }
    int atomOf(const QString& name) const { return atoms_.value(name); }
    void press(int id) const { notifyPressed(id); }
    void refuseLater(const QList<int>& ids) const { notifyFailed(ids); }

  private:
    QMap<QString, int> atoms_;
};

class RecordingHotkeyHost final : public HotkeyHost {
  public:
    QStringList actions;
    QMap<HotkeyAction, QKeySequence> shortcuts;  // last shortcut given per action
    QMap<HotkeyAction, HotkeyScope> scopes;      // and its scope
    QList<HotkeyAction> shortcutCalls;
    struct Balloon {
        QString header;
        QString text;
        int timeoutMs;
    };
    QList<Balloon> balloons;

    void clickItem(HotkeyAction which) override {
        static const char* const kNames[] = {"start", "pause", "stop", "focus", "hide", "flash", "blackout"};
        actions << QString::fromLatin1(kNames[static_cast<int>(which)]);
    }
    void Action_focusExecute() override { actions << QStringLiteral("focus"); }
    void Action_hideExecute() override { actions << QStringLiteral("hide"); }
    void setHotkeyShortcut(HotkeyAction action, const QKeySequence& shortcut, HotkeyScope scope) override {
        shortcuts.insert(action, shortcut);
        scopes.insert(action, scope);
        shortcutCalls << action;
    }
    void showBalloon(const QString& header, const QString& text, int timeoutMs) override {
        balloons.append({header, text, timeoutMs});
    }
};

// Readable failure output for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
