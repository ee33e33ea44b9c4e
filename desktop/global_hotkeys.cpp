#include "desktop/global_hotkeys.h"

#include <algorithm>

#include "desktop/shortcut_text.h"
#include "engine/command_texts.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"

namespace {

struct HotkeySpec {
    HotkeyAction action;
    const keys::Key<keys::Text, keys::Shape::Single>* key;  // in [Hotkey], with its default
    const char* atomName;
    const char* failure;      // UTF-8, translated when shown
    bool clearsMenuShortcut;  // an empty value clears the menu item's shortcut; such a key also works in
                              // the window while it is not held system-wide
};

// In registration order.
const std::array<HotkeySpec, GlobalHotkeys::kMaxHotkeys> kHotkeys{{
    {HotkeyAction::Start, &keys::hotkey::start, "Tickora_start", QT_TRANSLATE_NOOP("Tickora", "注册热键〖开始〗失败！"),
     true},
    {HotkeyAction::Pause, &keys::hotkey::pause, "tickora_pause", QT_TRANSLATE_NOOP("Tickora", "注册热键〖暂停〗失败！"),
     true},
    {HotkeyAction::Stop, &keys::hotkey::stop, "tickora_stop", QT_TRANSLATE_NOOP("Tickora", "注册热键〖停止〗失败！"),
     true},
    {HotkeyAction::Focus, &keys::hotkey::focus, "tickora_focus",
     QT_TRANSLATE_NOOP("Tickora", "注册热键〖获取焦点〗失败！"), false},
    {HotkeyAction::Hide, &keys::hotkey::hide, "tickora_hide",
     QT_TRANSLATE_NOOP("Tickora", "注册热键〖隐藏/显示〗失败！"), false},
}};

// Line feed before carriage return, as the texts have always been joined.
const QString kBreak = QStringLiteral("\n\r");

bool HotkeysOn(const SettingsFile& settings) {
    return keys::Read(settings, keys::sys::Hotkey);
}

}  // namespace

GlobalHotkeys::GlobalHotkeys(const SettingsFile& settings, std::unique_ptr<HotkeyBackend> backend, HotkeyHost& host,
                             int count)
    : settings_(settings),
      backend_(std::move(backend)),
      host_(host),
      count_(static_cast<std::size_t>(std::clamp(count, 0, kMaxHotkeys))) {
    timer_.setSingleShot(true);
    timer_.setInterval(kStartupDelayMs);
    timer_.callOnTimeout([this] { Timer_hotkeyTimer(); });
    backend_->setPressedHandler([this](int id) { OnHotkey(id); });
}

GlobalHotkeys::~GlobalHotkeys() {
    timer_.stop();
    backend_->setPressedHandler({});
    ReleaseAll();
}

void GlobalHotkeys::ArmStartupTimer() {
    if (HotkeysOn(settings_))
        timer_.start();
}

void GlobalHotkeys::Timer_hotkeyTimer() {
    timer_.stop();
    RegisterAll();
}

void GlobalHotkeys::RegisterAll() {
    ReleaseAll();
    std::array<Shortcut, kMaxHotkeys> shortcuts;
    for (std::size_t i = 0; i < count_; ++i) {
        const QString text = keys::Read(settings_, *kHotkeys[i].key);
        shortcuts[i] = TextToShortcut(text);
    }
    for (std::size_t i = 0; i < count_; ++i)
        atoms_[i] = backend_->addAtom(QLatin1String(kHotkeys[i].atomName));

    QString failures;
    for (std::size_t i = 0; i < count_; ++i) {
        const HotkeySpec& spec = kHotkeys[i];
        const Shortcut& shortcut = shortcuts[i];
        if (shortcut.isEmpty()) {
            if (spec.clearsMenuShortcut)
                host_.setHotkeyShortcut(spec.action, {}, HotkeyScope::Global);
            continue;
        }
        if (backend_->registerHotkey(atoms_[i], shortcut.key, shortcut.modifiers)) {
            registered_[i] = true;
            host_.setHotkeyShortcut(spec.action, shortcut.toKeySequence(), HotkeyScope::Global);
        } else if (i == 0) {
            failures = command_text::Shown(spec.failure);
        } else {
            failures += kBreak + command_text::Shown(spec.failure);
        }
    }
    if (!failures.isEmpty())
        host_.showBalloon(command_text::Shown(command_text::kMessageCaption), BalloonText(failures), kBalloonTimeoutMs);
}

void GlobalHotkeys::ReleaseAll() {
    for (std::size_t i = 0; i < count_; ++i) {
        if (registered_[i])
            backend_->unregisterHotkey(atoms_[i]);
        if (atoms_[i] != 0)
            backend_->deleteAtom(atoms_[i]);
        registered_[i] = false;
        atoms_[i] = 0;
    }
}

void GlobalHotkeys::ApplySettingsStep() {
    if (hotkeysChanged_) {
        ReleaseAll();
        if (HotkeysOn(settings_))
            RegisterAll();
    }
    OfferWindowKeys();
}

void GlobalHotkeys::OfferWindowKeys() {
    for (std::size_t i = 0; i < count_; ++i) {
        const HotkeySpec& spec = kHotkeys[i];
        if (!spec.clearsMenuShortcut || registered_[i])
            continue;
        const QString text = keys::Read(settings_, *spec.key);
        host_.setHotkeyShortcut(spec.action, TextToShortcut(text).toKeySequence(), HotkeyScope::Window);
    }
}

void GlobalHotkeys::CloseStep() {
    timer_.stop();
    ReleaseAll();
}

void GlobalHotkeys::OnHotkey(int id) {
    if (id == 0)
        return;
    for (std::size_t i = 0; i < count_; ++i) {
        if (atoms_[i] != id)
            continue;
        switch (kHotkeys[i].action) {
            case HotkeyAction::Start:
                host_.clickStart();
                break;
            case HotkeyAction::Pause:
                host_.clickPause();
                break;
            case HotkeyAction::Stop:
                host_.clickStop();
                break;
            case HotkeyAction::Focus:
                host_.Action_focusExecute();
                break;
            case HotkeyAction::Hide:
                host_.Action_hideExecute();
                break;
        }
        return;
    }
}

QString GlobalHotkeys::BalloonText(const QString& failures) {
    return failures + kBreak + QCoreApplication::translate("Tickora", "相应的操作将不能通过热键进行。") + kBreak +
           QCoreApplication::translate("Tickora", "如果您要使用热键，请重新设置！(设置->系统->热键)");
}
