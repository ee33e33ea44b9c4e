#include "desktop/global_hotkeys.h"

#include <QStringList>
#include <algorithm>

#include "desktop/shortcut_text.h"
#include "engine/command_texts.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"
#include "settings/text_helpers.h"

namespace {

struct HotkeySpec {
    HotkeyAction action;
    const keys::Key<keys::Text, keys::Shape::Single>* key;  // in [Hotkey], with its default
    const char* atomName;
    const char* name;         // the action's name for the desktop's list and for `--action`
    const char* description;  // UTF-8, translated for the desktop's list
    const char* failure;      // UTF-8, translated when shown
    bool clearsMenuShortcut;  // an empty value clears the menu item's shortcut; such a key also works in
                              // the window while it is not held system-wide
};

// In registration order.
const std::array<HotkeySpec, GlobalHotkeys::kMaxHotkeys> kHotkeys{{
    {HotkeyAction::Start, &keys::hotkey::start, "Tickora_start", "start", QT_TRANSLATE_NOOP("Tickora", "开始计时"),
     QT_TRANSLATE_NOOP("Tickora", "注册热键〖开始〗失败！"), true},
    {HotkeyAction::Pause, &keys::hotkey::pause, "tickora_pause", "pause", QT_TRANSLATE_NOOP("Tickora", "暂停/继续计时"),
     QT_TRANSLATE_NOOP("Tickora", "注册热键〖暂停〗失败！"), true},
    {HotkeyAction::Stop, &keys::hotkey::stop, "tickora_stop", "stop", QT_TRANSLATE_NOOP("Tickora", "停止计时"),
     QT_TRANSLATE_NOOP("Tickora", "注册热键〖停止〗失败！"), true},
    {HotkeyAction::Focus, &keys::hotkey::focus, "tickora_focus", "focus",
     QT_TRANSLATE_NOOP("Tickora", "让计时窗口获得焦点"), QT_TRANSLATE_NOOP("Tickora", "注册热键〖获取焦点〗失败！"),
     false},
    {HotkeyAction::Hide, &keys::hotkey::hide, "tickora_hide", "hide", QT_TRANSLATE_NOOP("Tickora", "隐藏/显示计时窗口"),
     QT_TRANSLATE_NOOP("Tickora", "注册热键〖隐藏/显示〗失败！"), false},
    {HotkeyAction::Flash, &keys::hotkey::flash, "tickora_flash", "flash", QT_TRANSLATE_NOOP("Tickora", "闪烁提醒"),
     QT_TRANSLATE_NOOP("Tickora", "注册热键〖闪烁提醒〗失败！"), true},
    {HotkeyAction::Blackout, &keys::hotkey::blackout, "tickora_blackout", "blackout",
     QT_TRANSLATE_NOOP("Tickora", "黑屏/恢复"), QT_TRANSLATE_NOOP("Tickora", "注册热键〖黑屏〗失败！"), true},
}};

// Line feed before carriage return, as the texts have always been joined.
const QString kBreak = QStringLiteral("\n\r");

const char* const kNotByHotkey = QT_TRANSLATE_NOOP("Tickora", "相应的操作将不能通过热键进行。");
const char* const kSetAgain = QT_TRANSLATE_NOOP("Tickora", "如果您要使用热键，请重新设置！(设置->系统->热键)");
const char* const kX11FocusOnly = QT_TRANSLATE_NOOP("Tickora", "在这个桌面上，热键只在某个 X11 窗口有焦点时才起作用。");
const char* const kNoGlobalKeys = QT_TRANSLATE_NOOP("Tickora", "这个桌面不向程序提供全局热键。");
const char* const kActionRemedy = QT_TRANSLATE_NOOP(
    "Tickora", "要让热键随时起作用，请在桌面的键盘设置中添加自定义快捷键，运行命令 %1 --action 操作名（操作名：%2）。");

// What the keys' reach calls for being said, in the interface language or as the source text.
const char* ReachText(HotkeyReach reach) {
    switch (reach) {
        case HotkeyReach::Desktop:
            return nullptr;
        case HotkeyReach::X11WindowsOnly:
            return kX11FocusOnly;
        case HotkeyReach::Nowhere:
            return kNoGlobalKeys;
    }
    return nullptr;
}

QString Text(const char* text, bool shown) {
    return shown ? command_text::Shown(text) : QString::fromUtf8(text);
}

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
    backend_->setFailedHandler([this](const QList<int>& ids) { OnHotkeysFailed(ids); });
}

GlobalHotkeys::~GlobalHotkeys() {
    timer_.stop();
    backend_->setPressedHandler({});
    backend_->setFailedHandler({});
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
    for (std::size_t i = 0; i < count_; ++i) {
        const HotkeySpec& spec = kHotkeys[i];
        atoms_[i] = backend_->addAtom(QLatin1String(spec.atomName));
        backend_->describeHotkey(atoms_[i], QLatin1String(spec.name), command_text::Shown(spec.description));
    }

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
    const char* reach = ReachText(backend_->reach());
    const bool tellReach = reach && !reachTold_;
    if (!failures.isEmpty() || tellReach)
        host_.showBalloon(command_text::Shown(command_text::kMessageCaption), BalloonText(failures), kBalloonTimeoutMs);
    if (tellReach) {
        reachTold_ = true;
        if (log_)
            log_(QString::fromUtf8(reach) + ActionRemedy(false));
    }
}

void GlobalHotkeys::OnHotkeysFailed(const QList<int>& ids) {
    QString failures;
    for (std::size_t i = 0; i < count_; ++i) {
        if (!registered_[i] || !ids.contains(atoms_[i]))
            continue;
        registered_[i] = false;
        if (!failures.isEmpty())
            failures += kBreak;
        failures += command_text::Shown(kHotkeys[i].failure);
    }
    if (failures.isEmpty())
        return;
    OfferWindowKeys();
    host_.showBalloon(command_text::Shown(command_text::kMessageCaption), BalloonText(failures), kBalloonTimeoutMs);
}

std::optional<QString> GlobalHotkeys::BoundTrigger(HotkeyAction action) const {
    for (std::size_t i = 0; i < count_; ++i) {
        if (kHotkeys[i].action == action && registered_[i])
            return backend_->boundTrigger(atoms_[i]);
    }
    return std::nullopt;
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
            case HotkeyAction::Pause:
            case HotkeyAction::Stop:
            case HotkeyAction::Flash:
            case HotkeyAction::Blackout:
                host_.clickItem(kHotkeys[i].action);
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

QString GlobalHotkeys::BalloonText(const QString& failures) const {
    QString text;
    if (!failures.isEmpty())
        text = failures + kBreak + command_text::Shown(kNotByHotkey) + kBreak;
    // Setting the keys again does not help where the desktop does not hand them over.
    if (const char* reach = ReachText(backend_->reach()))
        return text + command_text::Shown(reach) + kBreak + ActionRemedy(true);
    return text + command_text::Shown(kSetAgain);
}

QString GlobalHotkeys::ActionRemedy(bool shown) const {
    QStringList names;
    for (std::size_t i = 0; i < count_; ++i)
        names << QLatin1String(kHotkeys[i].name);
    const QString program =
        CurrentEdition() == Edition::Lite ? QStringLiteral("tickora-lite") : QStringLiteral("tickora");
    return Text(kActionRemedy, shown).arg(program, names.join(QStringLiteral(", ")));
}
