#pragma once
// What the lite settings dialog needs from the lite main window while it is open: the previews it shows at
// once, the labels of its four font buttons and the sound test. Every call happens on the GUI thread; what a
// preview changes is undone by the lite settings load that follows every closing of the dialog.
#include <QString>
#include <optional>

#include "dialog/config_host.h"
#include "settings/color_value.h"
#include "settings/label_font.h"

class LiteConfigHost {
  public:
    virtual ~LiteConfigHost() = default;

    // The main window as the dialog opens.
    virtual bool stayOnTop() const = 0;   // the dialog then stays on top as well
    virtual bool fullScreen() const = 0;  // window mode full screen, as last applied

    // Previews.
    virtual void previewTitle(int title, const QString& text) = 0;  // title 1 or 2: its text
    virtual void centreTitle(int title) = 0;                        // CenterLabel on title 1 or 2
    virtual void previewTimeColour(ColorValue colour) = 0;          // the time label's digits
    virtual void previewBackground(ColorValue colour) = 0;          // one colour, both ends of the gradient
    virtual void previewOpacity(int transparent) = 0;               // 60..255; only called outside full screen

    // The labels of the font buttons: Time, Note, Title1 and Title2.
    virtual std::optional<LabelFont> labelFont(ConfigLabel label) const = 0;
    virtual void setLabelFont(ConfigLabel label, const LabelFont& font) = 0;
    virtual void setNoteText(const QString& text) = 0;

    // The sound test "播放": plays an existing file once; tag 1, 2, 7 or 8. A playback error is the host's to
    // show ("声音播放功能出错！ 但您可以在无声的状态下继续运行本程序！"); the dialog has checked that the file exists.
    virtual void previewSoundFile(int tag, const QString& file) = 0;
};

// What the command "设置" needs besides the dialog's own host calls.
class LiteSettingsCommandHost : public LiteConfigHost {
  public:
    virtual bool customSize() const = 0;     // window mode custom size, as last applied
    virtual void setStayOnTop(bool on) = 0;  // the main window's own stay-on-top state
    virtual void setHotkeysChanged() = 0;    // the next settings load registers the hotkeys again
    virtual void applySettings() = 0;        // the lite settings load, after OK and after Cancel
};
