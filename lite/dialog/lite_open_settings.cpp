#include "lite/dialog/lite_open_settings.h"

#include "lite/dialog/lite_config.h"

int LiteAction_setExecute(SettingsFile& settings, LiteSettingsCommandHost& host, QWidget* parent, DialogHooks hooks,
                          const std::function<int(TfrmConfig&)>& run) {
    const bool onTop = host.stayOnTop();
    const bool dropOnTop = onTop && host.customSize();
    if (dropOnTop)
        host.setStayOnTop(false);

    int result = 0;
    bool hotkeysChanged = false;
    {
        TfrmConfig dialog(settings, host, parent, std::move(hooks));
        dialog.setStaysOnTop(onTop);
        result = run ? run(dialog) : dialog.exec();
        hotkeysChanged = dialog.HotkeysChanged();
    }
    if (hotkeysChanged)
        host.setHotkeysChanged();
    host.applySettings();
    return result;
}
