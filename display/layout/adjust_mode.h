#pragma once
// Layout adjustment on the main window: the adjust switch, selection by tag, mouse drags, the Ctrl+key
// table and the double clicks. Plain state and answers; the window applies them to its widgets.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <span>

#include "display/layout/layout_keys.h"

namespace layout {

// What switching adjust mode does to the window.
struct AdjustToggle {
    bool on = false;               // the new tick of "允许调整"
    bool labelHintsShown = false;  // ShowHint of title1, Title2, lblGroup, lblnote
    QString noteText;              // on: lblnote shows this placeholder (off: the window's own note returns)
    QString timeLabelHint;         // on: the adjust instructions; off: the pause hint
    bool buttonsVisible = false;   // on: hidden; off: exactly when "按钮" is ticked
    bool clearMarks = false;       // off: every label and the marquee transparent again
    bool saveLayout = false;       // off: run SaveLayout
};

class AdjustState {
  public:
    bool on() const { return on_; }
    int selected() const { return selected_; }

    // The settings load shows "允许调整" without tick in full screen and custom size.
    void ResetByLoad(int showMode);
    // The item clicked (also the start command while adjust mode is on). Nothing in time only.
    std::optional<AdjustToggle> N_adjustClick(int showMode, bool buttonItemTicked);
    // The start command ends adjust mode (through N_adjustClick) when it is on.
    bool EndsOnStart() const { return on_; }

    // A click on an element; false (nothing selected) outside adjust mode.
    bool Select(int tag);
    // The element drawn on the button-face backdrop: the selected label or marquee; none for the window
    // and the GIF, and none outside adjust mode.
    std::optional<int> MarkedTag() const;

    // A left-button press on an adjustable element (tags 1 to 7): remembers where the drag starts.
    // Returns false (nothing recorded) outside adjust mode or for another tag.
    bool Press(int tag, QPoint pointerOnScreen, QPoint elementTopLeft);
    // The element's new top-left for a pointer position while the left button is held. Titles held
    // centred move only vertically and unclamped; everything else stays inside the client area.
    std::optional<QPoint> DragTo(QPoint pointerOnScreen, QSize elementSize, QSize client,
                                 const CentreSwitches& centre) const;
    int dragTag() const { return dragTag_; }

  private:
    bool on_ = false;
    int selected_ = kWindow;
    int dragTag_ = -1;
    QPoint dragPointer_;
    QPoint dragElement_;
};

// The Ctrl+key table of adjust mode.
enum class KeyAxis { X, Y, FontSize };
enum class KeyBound {
    AtLeast,         // value := max(value + delta, limit)
    ScreenLessSize,  // value := min(value + delta, screen extent - element extent)
    None,            // value := value + delta
};
struct KeyRule {
    int key;  // Qt::Key
    KeyAxis axis;
    int delta;
    KeyBound bound;
    int limit;
};
std::span<const KeyRule> AdjustKeyTable();

struct KeyTarget {
    QRect rect;        // the element in client coordinates; for the window (tag 0) its screen geometry
    int fontSize = 0;  // labels and marquee
};
struct KeyResult {
    std::optional<QPoint> topLeft;
    std::optional<int> fontSize;
};
// The key handler: nothing unless adjust mode is on and Ctrl is held, and for the window only in custom
// size. The bounds use the screen (the primary monitor), not the client area.
std::optional<KeyResult> FormKeyDown(const AdjustState& state, int key, bool ctrlHeld, int showMode,
                                     const QRect& screen, const CentreSwitches& centre, const KeyTarget& target);

// Double clicks.
enum class DoubleClickAction { None, Centre, Start, Stop, Pause };
// On the time digits.
DoubleClickAction lblDblClick(bool adjustOn, int showMode, bool running, bool pauseEnabled);
// On the background; the window also clears its own hint for the rest of the run.
DoubleClickAction BGDblClick(bool running);
// On a title.
DoubleClickAction title1DblClick(bool adjustOn);
// The left of an element centred in the client area.
int CentredLeft(int clientWidth, int elementWidth);

}  // namespace layout
