#pragma once
// The timer face: everything a timer window shows, as one widget that fills its window. It owns the labels (the
// two titles, the note, the stage name, the digits), the background, the six command buttons and the balloon,
// takes an edition's decorations (the GIF, the marquee) as further elements, lays them all out per window mode
// and runs layout adjustment. It also shapes the window it fills: size and place, stacking, opacity, the
// click-through mask of time only, and moving it with the mouse.
//
// It is fed what to show (a FaceView, or one part at a time) and knows nothing of engines, sounds, hotkeys,
// settings files or editions: its owner reads the settings (the window mode's values, the fonts) and hands
// them over, stores what the face reports through FaceStore, and decides what a double click or a button does.
//
// Contract:
//  - The elements are children of the face under the object names of the form ("BG", "title1", "Title2",
//    "lblnote", "lblGroup", "lbl", "cmdstart" ...). element(tag) and label(tag) find them by layout tag
//    (display/layout/layout_keys.h); nullptr for one this face does not have.
//  - The face covers its window from (0, 0) and follows the window's size at once, shown or hidden.
//  - Every place the face gives its window is the window's own (setGeometry, move, resize of the window).
//  - Adjust mode: a click selects an element (the window: a click on the background), a drag moves it, Ctrl
//    with the arrow keys and F11/F12 move it or change its size (see display/layout/adjust_mode.h); the
//    selected label or marquee is marked. Keys pressed on any element are seen first by the key handler.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "display/face/face_cover.h"
#include "display/face/face_view.h"
#include "display/face/window_mover.h"
#include "display/layout/adjust_mode.h"
#include "display/layout/layout_keys.h"
#include "display/layout/save_layout.h"
#include "display/layout/window_mode.h"
#include "display/looks/background_style.h"

class AALabel;
class BalloonHint;
class FaceElement;
class GradientBackground;
class QKeyEvent;
class QPushButton;

// What the face reads and stores through its owner.
struct FaceStore {
    // The labels held centred, read whenever one is dragged or sized (a hand edit counts at once).
    std::function<layout::CentreSwitches()> centre;
    // Settings to store: the window's place after the user moved it, the layout when adjusting ends.
    std::function<void(const std::vector<layout::SettingWrite>&)> write;
};

// The command buttons from left to right ("cmdstart" ... "cmdquit").
enum class FaceButton { Start, Stop, Pause, Settings, About, Quit };

class TimerFace : public QWidget {
    Q_OBJECT
  public:
    // What a face has beyond the titles, the note and the digits.
    struct Parts {
        bool stageLabel = true;     // lblGroup
        bool buttons = true;        // the command buttons
        bool clickThrough = true;   // time only may key out everything but the digits
        bool scheduleLabel = true;  // lblSchedule: ahead of or behind the schedule
    };
    // The face of `window`, as its child.
    TimerFace(QWidget& window, Parts parts, FaceStore store);
    ~TimerFace() override;

    // ---- elements
    AALabel* label(int tag) const;
    FaceElement* element(int tag) const;
    // A decoration made by the edition as a child of the face, tagged kGif or kMarquee: laid out, dragged,
    // marked and saved as the labels are. It stays hidden until its owner shows it.
    void addDecoration(FaceElement* element);
    GradientBackground* background() const { return BG; }
    BalloonHint* balloon() const { return balloon_; }
    QPushButton* button(FaceButton which) const;
    QPushButton* button(const QString& name) const;

    // ---- what it shows
    FaceView view() const;
    // Shows everything `view` holds at once (the time text as ShowTimeText does).
    void setView(const FaceView& view);
    // The digits; the time-only window keeps the digits' size.
    void ShowTimeText(const QString& text);
    void ShowNote(const QString& text);
    // The stage's name on the stage label; the digits get their full size back where it fits.
    void ShowStageName(const QString& name);
    void setDigitColour(ColorValue colour);
    // The schedule line in `colour`; an empty text, or time only, hides it.
    void ShowSchedule(const QString& text, ColorValue colour);
    // An attention flash's inverted half, and a blackout (which wins while both are on).
    void setInverted(bool on);
    void setBlackout(bool on);
    bool inverted() const { return inverted_; }
    bool blackout() const { return blackout_; }
    // Width of the digits showing `text`, measured unmarked; the digits are as before afterwards.
    int timeTextWidth(const QString& text);
    // A balloon at the digits for `timeoutMs`. Carriage returns of texts made for Windows are dropped.
    void showBalloon(const QString& header, const QString& text, int timeoutMs);
    // The buttons pick up a new background.
    void repaintButtons();
    // Keyboard focus to the stop (or start) button when it is visible and enabled.
    void FocusCommand(bool stop);

    // ---- background
    // The picture over the gradient; false, changing nothing, when it cannot be decoded. A picture already
    // shown (same path, size and time) is not decoded again.
    bool showPicture(const QString& path);
    void showGradient(ColorValue start, ColorValue stop);
    // Only the gradient's colours: whether picture or gradient shows stays as it is.
    void setGradientColours(ColorValue start, ColorValue stop);
    ColorValue gradientStart() const;
    void setGradientDirection(looks::GradientDirection direction);
    void setImageStyle(looks::ImageStyle style);

    // ---- window mode
    // The layout step of a settings load: fits and places every element for `settings`' mode, shows or hides
    // them, lays out the buttons and shapes the window. Decorations are measured as they stand (a GIF is
    // loaded before). Returns the step's answer for the owner: the menu items and whether the buttons fit.
    layout::WindowModeResult ApplyWindowMode(layout::WindowModeSettings settings);
    int showMode() const { return showMode_; }
    bool timeOnly() const { return showMode_ == layout::kTimeOnly; }
    // Time only with the background keyed out: `windowColour` is what is keyed out, the digits stay.
    bool usesColourKey() const { return colourKey_; }
    void setColourKey(ColorValue windowColour);
    // The time-only window takes the digits' size again (the digits changed font).
    void FitWindowToDigits();
    void SetButtonsVisible(bool visible);
    // Hover hints of the elements and the window.
    void ApplyHints(bool on);
    // A double click on the background drops the window's hint for the rest of the run.
    void clearWindowHint();
    // Full screen on the second monitor, as the settings load decided; a press on the background re-places it.
    void setSecondMonitor(bool on) { secondMonitor_ = on; }
    void PlaceOnSecondMonitor();
    // Monitors came or went: a window left on none comes back.
    void BringOntoScreens();
    // `label` centred horizontally; the digits centred again when their width changed (or always).
    void CenterLabel(AALabel* label);
    void CentreTimeLabel(bool onlyIfWidthChanged);

    // ---- layout adjustment
    const layout::AdjustState& adjustState() const { return adjust_; }
    // "允许调整" clicked; returns whether adjusting is on now. Leaving it stores the layout.
    bool N_adjustClick(bool buttonItemTicked);
    // Places and sizes every element for the window's size and stores the layout.
    void N_smartClick();
    void SaveLayout();
    layout::LayoutSnapshot Snapshot() const;
    void title1DblClick(AALabel* title);
    // The adjust keys; false when the key is not one of them (or adjusting is off).
    bool AdjustKeyDown(const QKeyEvent* event);
    // Keys pressed on the face's elements go here first (default: AdjustKeyDown); true takes the key.
    void setKeyHandler(std::function<bool(const QKeyEvent*)> handler) { keyHandler_ = std::move(handler); }

  signals:
    // What view() gives changed: the digits, note, stage name, schedule line, colours or cover.
    void viewChanged();
    void timeDoubleClicked();
    void titleDoubleClicked(AALabel* title);
    void backgroundDoubleClicked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void CreateLabels();
    void CreateButtons();
    void ConnectAdjustable(FaceElement* element);
    void ElementPressed(FaceElement* element, QPoint globalPos, Qt::MouseButton button);
    void ElementMoved(FaceElement* element, QPoint globalPos, Qt::MouseButtons buttons);
    bool BackgroundEvent(QEvent* event);
    void SetWindowGeometry(const QRect& geometry);
    void FitToWindow();
    void ShapeWindow(const layout::WindowModeResult& r);
    void FitLabels(const std::array<layout::FitLimit, layout::kTagCount>& fits);
    void ApplyButtonBar(const layout::ButtonBar& bar);
    void UpdateTimeOnlyMask();
    void ApplyMarks();
    void SetMarked(int tag, bool marked);
    void ApplyCover();

    QWidget& window_;
    Parts parts_;
    FaceStore store_;
    WindowMover mover_;
    layout::AdjustState adjust_;
    std::function<bool(const QKeyEvent*)> keyHandler_;

    GradientBackground* BG = nullptr;
    AALabel* lbl = nullptr;
    AALabel* title1 = nullptr;
    AALabel* Title2 = nullptr;
    AALabel* lblnote = nullptr;
    AALabel* lblGroup = nullptr;
    AALabel* lblSchedule = nullptr;
    FaceCover* cover_ = nullptr;
    bool inverted_ = false;
    bool blackout_ = false;
    std::array<FaceElement*, layout::kTagCount> elements_{};  // by tag; [0] is the window
    std::array<QPushButton*, layout::kButtonCount> buttons_{};
    BalloonHint* balloon_ = nullptr;

    int showMode_ = layout::kFullScreen;
    bool colourKey_ = false;
    bool secondMonitor_ = false;
    int centredWidth_ = -1;
    QString windowHint_;
    bool windowHintCleared_ = false;
    QString pictureStamp_;      // path, size and time of the picture the background holds
    QString noteBeforeAdjust_;  // the note the face showed when adjust mode began
};
