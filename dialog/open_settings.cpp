#include "dialog/open_settings.h"

#include "dialog/unt_Config.h"

int Action_setExecute(SettingsFile& settings, SettingsCommandHost& host, QWidget* parent, DialogHooks hooks,
                      const std::function<int(Tfrm_Config&)>& run) {
    const bool onTop = host.stayOnTop();
    if (onTop)
        host.setStayOnTop(false);
    const bool lcdWasOn = host.lcdOn();
    if (lcdWasOn)
        host.clickLcd();
    host.stopTick();

    int result = 0;
    bool hotkeysChanged = false;
    {
        Tfrm_Config dialog(settings, host, parent, std::move(hooks));
        dialog.setStaysOnTop(onTop);
        result = run ? run(dialog) : dialog.exec();
        hotkeysChanged = dialog.HotkeysChanged();
    }
    if (hotkeysChanged)
        host.setHotkeysChanged();
    host.applySettings();
    if (lcdWasOn)
        host.clickLcd();
    return result;
}
