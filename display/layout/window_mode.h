#pragma once
// The window-mode step of the settings load as a computation: what the window must look like for
// full screen (0), time only (1) and custom size (2). The window measures its labels, calls
// ApplyWindowMode and applies the result (see layout.h).
#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <optional>

#include "display/layout/layout_keys.h"

class SettingsFile;

namespace layout {

inline constexpr int kFullScreen = 0;
inline constexpr int kTimeOnly = 1;
inline constexpr int kCustomSize = 2;

// The [SYSTEM]/[BK]/centre keys the step reads. Absent keys stay empty where the default is computed.
struct WindowModeSettings {
    int showMode = kFullScreen;            // anything but 1 and 2 counts as full screen
    std::optional<int> width, height;      // Width, Height
    std::optional<int> leftUser, topUser;  // Left_user, Top_user
    std::optional<int> left, top;          // Left, Top (time only)
    bool transparentWhenOnlyTime = false;
    int transparent = 255;
    bool canotBemini = false;
    bool group = false;
    CentreSwitches centre;
    int colorStyle = 5;
    int imageStyle = 3;
    int buttonScale = 100;     // ButtonScale, percent
    int timeOnlyFontSize = 0;  // [TimeLabel] TimeOnlySize; 0: none
    // Positions of the current mode ("Title1Top" m, ...), by tag; empty for time only.
    std::array<std::optional<int>, kTagCount> storedTop, storedLeft;
};
WindowModeSettings ReadWindowModeSettings(const SettingsFile& settings);

// [SYSTEM] Hint, default false: hover hints of the labels and the window.
bool HintsEnabled(const SettingsFile& settings);

// What the window measures before the step runs: the primary monitor and its elements' current sizes
// (labels with their loaded fonts and texts, the GIF after it was loaded).
struct WindowModeInput {
    QRect screen;                        // the primary monitor; its origin is the "0" of every bound
    QList<QRect> screens;                // every monitor, the primary first; empty: only `screen`
    std::array<QSize, kTagCount> sizes;  // by tag; [0] unused
    QColor timeFontColour = Qt::black;   // for the keyed background of the time-only window
};

// The six buttons from left to right: cmdstart, cmdstop, cmdpause, cmdset, cmdabout, cmdquit.
inline constexpr int kButtonCount = 6;
struct ButtonBar {
    std::array<QPoint, kButtonCount> topLeft;
    int width = 0;
    int height = 25;
    int scale = 100;   // percent of the standard button, for the caption's size
    bool fits = true;  // false: show kButtonsTooSmall, tick the "按钮" item and run its click
};
// Places the bar in a client area of this size, its buttons `scale` percent of the standard 70 x 25 and
// smaller where the client is too narrow for that.
ButtonBar LayoutButtons(QSize client, int scale = 100);

// How large a label may be drawn: its text shrinks until it fits `box` (empty: no limit), and is never drawn
// above `maxPointSize` (0: no cap). See AALabel::setFit.
struct FitLimit {
    QSize box;
    int maxPointSize = 0;
    bool operator==(const FitLimit&) const = default;
};

// The "按钮" item clicked: nothing in time-only mode; otherwise the new tick (buttons visible exactly then)
// and the ShowButtons write.
struct ButtonToggle {
    bool ticked;
    SettingWrite write;
};
std::optional<ButtonToggle> N_buttonClick(int showMode, bool ticked);

// The custom-size window always ends reachable: a stored width or height that is not positive takes the
// default (half the monitor), any other is held between kMinCustomSize and the primary monitor's size; a
// window whose centre then lies on no monitor is brought onto one (see BringOntoScreens).
inline constexpr QSize kMinCustomSize(160, 90);

struct WindowModeResult {
    int showMode = kFullScreen;
    QRect geometry;  // frame = client area: the window has no border

    // Per tag: where to put it (empty: leave it), whether to show it (empty: leave it to its owner).
    std::array<std::optional<QPoint>, kTagCount> positions;
    std::array<std::optional<bool>, kTagCount> visible;
    bool backgroundVisible = true;
    bool loadGif = false;  // modes 0 and 2 load the GIF decoration before the step measures it

    // Per label tag: the room its text has, so that the digits, clock, titles and note stay inside the window
    // and the digits above the button bar.
    std::array<FitLimit, kTagCount> fits;

    std::optional<ButtonBar> buttons;    // modes 0 and 2
    std::optional<bool> buttonsVisible;  // time only hides them

    // Menu items; an empty tick means leave it as it is.
    bool smartItemVisible = true;
    bool buttonItemVisible = true;
    std::optional<bool> buttonItemTicked;
    bool adjustItemVisible = true;
    std::optional<bool> adjustItemTicked;
    bool miniItemVisible = true;

    QString timeLabelHint;

    // Time only with TransparentWhenOnlyTime: only the digits belong to the window; the window colour
    // (the digits' colour inverted) is what is keyed out.
    bool colourKey = false;
    QColor windowColour = Qt::black;

    int alpha = 255;
    bool alphaBlend = false;  // modes 1 and 2
    bool stayOnTop = false;
    bool hideTaskbarButton = false;

    int colorStyle = 5;
    int imageStyle = 3;
};
WindowModeResult ApplyWindowMode(const WindowModeSettings& settings, const WindowModeInput& input);

// Whether the second-monitor option is in force, decided at the settings load.
bool SecondMonitorSwitch(bool twoDesktop, int showMode, int monitorCount);
// The geometry to take: the second monitor of the list; empty when the option is off or that monitor
// has gone since the load.
std::optional<QRect> PlaceOnSecondMonitor(bool switchOn, const QList<QRect>& screens);

// A window whose monitor went away comes back: the geometry it should take given the monitors now present
// (first = primary). A window whose centre lies on a monitor keeps its place. Otherwise it goes to the
// monitor it overlaps most, else the primary; a full-screen window takes that monitor's whole geometry,
// any other keeps its size and is moved inside (its top-left never off the monitor).
QRect BringOntoScreens(const QRect& window, const QList<QRect>& screens, bool fillsScreen);

// Time only and kept on top: the window floats over a slide show, raising itself when one begins.
bool FloatsAboveShows(int showMode, bool stayOnTop);

}  // namespace layout
