#pragma once
// Page "系统": timer mode, hotkeys, switches, window mode, overtime action, announcement mode and the
// slide-show settings. The binder moves its values; this class holds what the page does besides.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "desktop/hotkey_host.h"
#include "dialog/page_context.h"

namespace Ui {
class SystemPage;
}

class SystemPage : public QWidget {
    Q_OBJECT
  public:
    SystemPage(const PageContext& context, QWidget* parent = nullptr);
    ~SystemPage() override;

    // Set when a hotkey edit or the box "启用热键" was changed by the user.
    bool HotkeysChanged() const { return hotkeysChanged_; }
    int timerMode() const;          // RadioGroup_mode: 0 count up, 1 count down, 2 system time
    bool announcesElapsed() const;  // RG_BSmode on "已用时间"

    // The slide-show preset of btn_ppt: time-only mode, stay on top, click-through, follow slide shows.
    void btn_pptClick();
    void lbl_resetClick();
    void lbl_NextGroupClick();
    void cbb_datetimeformatExit();
    // OK's check: a planned start is empty or a time of day (told, with the field focused, when not).
    bool PrepareSave();

    // Where the desktop binds the hotkeys (the portal), the key it has bound for an action, in its words; the
    // empty text for none, nothing where the program grabs the js.ini key itself.
    using DesktopTrigger = std::function<std::optional<QString>(HotkeyAction)>;
    // Shows that key read-only beside each hotkey field ("桌面设定：Ctrl+F9"): the js.ini key is only what the
    // program asks for there. Fields whose action gives nothing stay as they are.
    void ShowDesktopTriggers(const DesktopTrigger& triggerOf);

  signals:
    // RadioGroup_modeExit: the timeline takes its direction from the mode.
    void timerModeChanged();

  private:
    void HotKey_startChange() { hotkeysChanged_ = true; }

    const PageContext& context_;
    std::unique_ptr<Ui::SystemPage> ui;
    bool hotkeysChanged_ = false;
};
