#pragma once
// What the settings dialog needs from the main window while it is open: the previews it shows at once, the
// labels whose fonts the font buttons edit, and the sound test. The main window implements it; the dialog
// knows nothing else of it. Every call happens on the GUI thread. Whatever a preview changes is undone by
// the settings load that follows every closing of the dialog.
#include <QString>
#include <optional>

#include "settings/color_value.h"
#include "settings/label_font.h"

// The main window's labels with a font button.
enum class ConfigLabel { Title1, Title2, Time, Note, Group, Marquee, Schedule };

class ConfigHost {
  public:
    virtual ~ConfigHost() = default;

    // The main window as the dialog opens.
    virtual bool stayOnTop() const = 0;    // the dialog then stays on top as well
    virtual bool fullScreen() const = 0;   // window mode full screen, as last applied
    virtual int currentStage() const = 0;  // CurrentStage, 1..9

    // Previews.
    virtual void previewTitle(int title, const QString& text) = 0;        // title 1 or 2: its text
    virtual void centreTitle(int title) = 0;                              // CenterLabel on title 1 or 2
    virtual void previewTimeColour(ColorValue colour) = 0;                // the time label's digits
    virtual void previewGradient(ColorValue start, ColorValue stop) = 0;  // the background's two colours
    virtual void previewColorStyle(int colorStyle) = 0;        // [BK] ColorStyle index: the gradient direction
    virtual void previewImageStyle(int imageStyle) = 0;        // [BK] ImageStyle index: the picture placement
    virtual void previewOpacity(int transparent) = 0;          // 60..255; only called outside full screen
    virtual void stopTick() = 0;                               // the main window's Timer1
    virtual void previewDateTime(const QString& pattern) = 0;  // the time label shows now in this pattern

    // Labels of the font buttons. A label the window does not have gives nothing (and is not saved).
    virtual std::optional<LabelFont> labelFont(ConfigLabel label) const = 0;
    virtual void setLabelFont(ConfigLabel label, const LabelFont& font) = 0;
    virtual void setNoteText(const QString& text) = 0;
    // The message count after the list was saved.
    virtual void setMarqueeCount(int count) = 0;

    // The marquee's live previews. mode: [Marquee] Mode (0 left to right, 1 right to left, 2 none).
    virtual void previewMarqueeVisible(bool visible) = 0;
    virtual void previewMarqueeMode(int mode) = 0;
    virtual void previewMarqueeSize(int width, int height) = 0;
    virtual void previewMarqueeDelay(int ms) = 0;
    virtual void previewMarqueeStep(int pixels) = 0;

    // The sound test menu "播放". tag: the menu item's tag (1..10); fieldText: that event's file field as
    // typed. sample: the spoken sample number; elapsed: announce the elapsed rather than the remaining time.
    virtual void previewSoundFile(int tag, const QString& fieldText) = 0;
    virtual void speakSample(int sample, bool elapsed) = 0;
};
