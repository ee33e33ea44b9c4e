#pragma once
// The LCD face: the seven-segment font "LiquidCrystal" the program carries, and the menu item "LCD(电子钟)"
// that puts it on the time label.
//
// Contract of MakeLcdFontAvailable:
//  - Nothing is done when the family is already known (installed on the system, or registered earlier in
//    this run).
//  - Otherwise <programDir>liquidcr.ttf is written from the embedded copy when no file of that name exists (an
//    existing one is never rewritten) and registered with the application's font database. When the file
//    cannot be written, or what lies there is no font of that family, the embedded copy is registered from
//    memory: the face works either way, and `writeError` says what the caller should show.
#include <QByteArray>
#include <QFont>
#include <QString>
#include <optional>

#include "settings/text_helpers.h"

class SettingsFile;

namespace lcd {

inline constexpr const char* kFamily = "LiquidCrystal";
inline constexpr const char* kFileName = "liquidcr.ttf";

// The font file carried inside the program (empty only in a build without it).
QByteArray EmbeddedFont();

struct Availability {
    bool available = false;  // the family can be drawn now
    bool written = false;    // liquidcr.ttf was written this time
    QString path;            // where the file is looked for
    QString writeError;      // set when it could not be written: the text of the balloon
};
Availability MakeLcdFontAvailable(const QString& programDir);

// What the time label's font becomes.
struct TimeFontChange {
    QString family;
    bool plainStyle = false;         // no bold, italic, underline or strike-out
    std::optional<FontStyle> style;  // the stored style comes back with the stored family
    bool operator==(const TimeFontChange&) const = default;
};
void ApplyTimeFont(QFont& font, const TimeFontChange& change);

// The tick of "LCD(电子钟)" and what it does to the time label.
class LcdFace {
  public:
    bool ticked() const { return ticked_; }
    // At window creation, before the first settings load: [SYSTEM] LCD.
    void LoadTick(const SettingsFile& settings);

    struct Click {
        bool ticked = false;
        TimeFontChange font;
        QString balloon;  // header "提示"; empty when there is nothing to say
    };
    // The item clicked: toggles the tick. On: the font is made available and the label takes it, plain. Off:
    // the label takes [TimeLabel] FontName (default "Arail") and FontStyle back; size and colour stay. The window then
    // runs CheckColonWidth, centres the time label when [TIMELABEL] Center, repaints it and, in time-only
    // mode, takes the label's size as its client size.
    Click N_LCDClick(const SettingsFile& settings, const QString& programDir);
    // The settings load, right after the time label's font was loaded: the change when ticked.
    std::optional<Click> AtSettingsLoad(const QString& programDir) const;

    // The settings command switches the face off around the dialog: true means "click the item now".
    bool BeforeDialog();
    bool AfterDialog() const { return wasOnBeforeDialog_; }

  private:
    Click TurnOn(const QString& programDir) const;

    bool ticked_ = false;
    bool wasOnBeforeDialog_ = false;
};

}  // namespace lcd
