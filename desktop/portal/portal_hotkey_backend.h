#pragma once
// Global hotkeys through the desktop's GlobalShortcuts portal (Wayland sessions): the desktop, not the
// program, owns the keys. The program names its shortcuts with a description and a preferred key; the user
// confirms or changes the keys in the desktop's own settings, and the desktop says when one is pressed.
//
// How it meets the per-key contract of HotkeyBackend:
//  - registerHotkey only notes the wish and answers true; all wishes made in one pass of the event loop are
//    bound together (the portal binds a session's shortcuts once). A changed set closes the session and opens
//    a new one under the same stable token; an unchanged set leaves the session alone.
//  - A shortcut the portal refuses or drops later (the user declined, an error, the session or the portal
//    went away) is reported through the failed handler and forgotten.
//  - boundTrigger tells the key the desktop bound, in its words, once the portal has listed the shortcuts;
//    the empty text when the shortcut is bound to no key.
//
// D-Bus calls, in order: host Registry.Register(app id) once (newer portals name the program by it; older
// ones refuse it, which changes nothing), Session.Close of the earlier session, CreateSession with
// session_handle_token and the shortcuts also under "shortcuts" (Plasma before 6.1 takes them only from
// there), BindShortcuts with the same list, ListShortcuts. Activated and ShortcutsChanged are followed
// for the session.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>

#include "desktop/hotkey_backend.h"
#include "desktop/portal/portal_dbus.h"

class QDBusServiceWatcher;

class PortalHotkeyBackend final : public QObject, public HotkeyBackend {
    Q_OBJECT
  public:
    // appId: the program's desktop-entry name ("app.tickora.Tickora"); each edition its own, so each keeps
    // its own entry in the desktop's settings.
    PortalHotkeyBackend(const QDBusConnection& bus, const QString& appId, QObject* parent = nullptr);
    ~PortalHotkeyBackend() override;
    PortalHotkeyBackend(const PortalHotkeyBackend&) = delete;
    PortalHotkeyBackend& operator=(const PortalHotkeyBackend&) = delete;

    int addAtom(const QString& name) override;
    void deleteAtom(int id) override;
    void describeHotkey(int id, const QString& name, const QString& description) override;
    bool registerHotkey(int id, int key, Qt::KeyboardModifiers modifiers) override;
    void unregisterHotkey(int id) override;
    std::optional<QString> boundTrigger(int id) const override;

    // The version of the GlobalShortcuts interface the bus's portal offers; 0 when there is none (no portal,
    // a portal without it, no answer within timeoutMs).
    static uint OfferedVersion(const QDBusConnection& bus, int timeoutMs);
    // The session_handle_token of an application id: stable across runs.
    static QString SessionToken(const QString& appId);

    // Whether a bind is under way or due (tests wait for it to settle).
    bool busy() const { return busy_ || flush_.isActive(); }

  private slots:
    void onActivated(const QDBusMessage& message);
    void onShortcutsChanged(const QDBusMessage& message);
    void onSessionClosed(const QDBusMessage& message);

  private:
    struct Wish {
        int key = 0;
        Qt::KeyboardModifiers modifiers;
    };
    struct Hotkey {
        QString atom;  // the name the identifier was given for
        QString name;  // the portal's shortcut id
        QString description;
        std::optional<Wish> wish;  // registered, or waiting to be
        bool bound = false;        // the portal confirmed it
        std::optional<QString> trigger;
    };

    portal::Shortcuts wantedShortcuts() const;
    void schedule();
    void bindNow();
    void createSession(const portal::Shortcuts& shortcuts);
    void bindShortcuts(const portal::Shortcuts& shortcuts);
    void listShortcuts();
    void settle();
    void closeSession();
    void followSession(bool on);
    void takeTriggers(const portal::Shortcuts& shortcuts);
    void fail(const QList<int>& ids);
    void failAll();
    int idOfName(const QString& name) const;
    QDBusMessage portalCall(const char* interface, const char* method) const;

    QDBusConnection bus_;
    QString appId_;
    QTimer flush_;
    QDBusServiceWatcher* watcher_ = nullptr;
    QMap<int, Hotkey> hotkeys_;
    int lastAtom_ = 0;
    bool registryTried_ = false;
    bool busy_ = false;
    bool dirty_ = false;
    QString session_;
    portal::Shortcuts boundList_;  // what the open session was bound with
};
