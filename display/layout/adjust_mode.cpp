/*
 * Answers for layout adjust mode as plain values that the window applies to its widgets.
 * AdjustState holds the switch, the selected tag and the anchor of a drag. A drag must start with
 * Press; DragTo then measures the pointer's travel from that anchor. FormKeyDown reads the switch
 * and selection from the state and looks the key up in kKeys. The double-click functions and
 * CentredLeft keep no state.
 */
#include "display/layout/adjust_mode.h"

#include <QtCore/qnamespace.h>
#include <algorithm>
#include <array>

#include "display/layout/layout_texts.h"
#include "display/layout/window_mode.h"

namespace layout {

namespace {

// Tags kTitle1 through kSchedule (1 to 8) can be dragged or moved by keys; the window (0) cannot.
bool Adjustable(int tag) {
    return tag >= kTitle1 && tag <= kSchedule;
}
// Every adjustable element except the GIF has a font size that F11/F12 can change.
bool HasFont(int tag) {
    return Adjustable(tag) && tag != kGif;
}
bool Markable(int tag) {
    return HasFont(tag);
}

constexpr std::array<KeyRule, 6> kKeys{{
    {Qt::Key_Left, KeyAxis::X, -2, KeyBound::AtLeast, 10},
    {Qt::Key_Right, KeyAxis::X, +2, KeyBound::ScreenLessSize, 0},
    {Qt::Key_Up, KeyAxis::Y, -2, KeyBound::AtLeast, 10},
    {Qt::Key_Down, KeyAxis::Y, +2, KeyBound::ScreenLessSize, 0},
    {Qt::Key_F11, KeyAxis::FontSize, -4, KeyBound::AtLeast, 16},
    {Qt::Key_F12, KeyAxis::FontSize, +4, KeyBound::None, 0},
}};

// Examples with Left: x 12 gives max(10, 10) = 10, and x 11 gives 10 rather than 9. With Right on
// a 1920-wide screen and a 300-wide element: x 1619 gives min(1621, 1620) = 1620.
int Step(int value, const KeyRule& rule, int screenExtent, int elementExtent) {
    switch (rule.bound) {
        case KeyBound::AtLeast:
            return std::max(value + rule.delta, rule.limit);
        case KeyBound::ScreenLessSize:
            return std::min(value + rule.delta, screenExtent - elementExtent);
        case KeyBound::None:
            break;
    }
    return value + rule.delta;
}

}  // namespace

// Time-only mode keeps its current adjust switch; every other mode comes back from a load with
// adjust off.
void AdjustState::ResetByLoad(int showMode) {
    if (showMode != kTimeOnly)
        on_ = false;
}

// The selection returns to the window and any drag anchor is dropped before the switch flips, so a
// press from the previous session is never resumed.
std::optional<AdjustToggle> AdjustState::N_adjustClick(int showMode, bool buttonItemTicked) {
    if (showMode == kTimeOnly)
        return std::nullopt;
    selected_ = kWindow;
    dragTag_ = -1;
    on_ = !on_;
    AdjustToggle t;
    t.on = on_;
    t.labelHintsShown = on_;
    t.noteText = text::Shown(text::kNotePlaceholder);
    if (on_) {
        t.timeLabelHint = text::Shown(text::kTitleAdjustHint);
        t.buttonsVisible = false;
    } else {
        t.timeLabelHint = text::Shown(text::kTimeHintPause);
        t.clearMarks = true;
        t.saveLayout = true;
        t.buttonsVisible = buttonItemTicked;
    }
    return t;
}

// Selection is recorded only while adjust mode is on and for a tag in 0..8.
bool AdjustState::Select(int tag) {
    if (!on_ || tag < kWindow || tag >= kTagCount)
        return false;
    selected_ = tag;
    return true;
}

std::optional<int> AdjustState::MarkedTag() const {
    if (on_ && Markable(selected_))
        return selected_;
    return std::nullopt;
}

// The pointer and element positions recorded here are the anchor for every later DragTo until the
// next press.
bool AdjustState::Press(int tag, QPoint pointerOnScreen, QPoint elementTopLeft) {
    if (!on_ || !Adjustable(tag))
        return false;
    dragTag_ = tag;
    dragPointer_ = pointerOnScreen;
    dragElement_ = elementTopLeft;
    return true;
}

std::optional<QPoint> AdjustState::DragTo(QPoint pointer, QSize elementSize, QSize client,
                                          const CentreSwitches& centre) const {
    if (!on_ || !Adjustable(dragTag_))
        return std::nullopt;
    // A centred title keeps its x and takes an unclamped top. The bottom bound comes after the
    // zero floor, so it wins when the element is taller than the client area.
    int top = dragElement_.y() + (pointer.y() - dragPointer_.y());
    if ((dragTag_ == kTitle1 || dragTag_ == kTitle2) && centre.of(dragTag_))
        return QPoint(dragElement_.x(), top);
    int left = dragElement_.x() + (pointer.x() - dragPointer_.x());
    if (top < 0)
        top = 0;
    if (top > client.height() - elementSize.height())
        top = client.height() - elementSize.height();
    if (left < 0)
        left = 0;
    if (left > client.width() - elementSize.width())
        left = client.width() - elementSize.width();
    return QPoint(left, top);
}

std::span<const KeyRule> AdjustKeyTable() {
    return kKeys;
}

std::optional<KeyResult> FormKeyDown(const AdjustState& state, int key, bool ctrlHeld, int showMode,
                                     const QRect& screen, const CentreSwitches& centre, const KeyTarget& target) {
    if (!state.on() || !ctrlHeld)
        return std::nullopt;
    const int tag = state.selected();
    // The window itself moves by keys only in custom size.
    if (tag == kWindow && showMode != kCustomSize)
        return std::nullopt;
    const auto rule = std::find_if(kKeys.begin(), kKeys.end(), [key](const KeyRule& r) { return r.key == key; });
    if (rule == kKeys.end())
        return std::nullopt;

    KeyResult result;
    if (rule->axis == KeyAxis::FontSize) {
        if (!HasFont(tag))
            return std::nullopt;
        result.fontSize = Step(target.fontSize, *rule, 0, 0);
        return result;
    }
    // Horizontal keys do nothing on a centred title, since its left is fixed by centring.
    if (rule->axis == KeyAxis::X && (tag == kTitle1 || tag == kTitle2) && centre.of(tag))
        return std::nullopt;
    // The window moves on the desktop, whose bounds start at the monitor's origin; labels move in the client.
    const QPoint origin = tag == kWindow ? screen.topLeft() : QPoint(0, 0);
    // Example: a monitor at (1920,0) and the window at (2000,100) give pos (80,100). Left gives x
    // = max(78, 10) = 78, and the result is (1998,100).
    QPoint pos = target.rect.topLeft() - origin;
    if (rule->axis == KeyAxis::X) {
        pos.setX(Step(pos.x(), *rule, screen.width(), target.rect.width()));
    } else {
        pos.setY(Step(pos.y(), *rule, screen.height(), target.rect.height()));
    }
    result.topLeft = pos + origin;
    return result;
}

// Adjust mode takes precedence, so a double click only centres while adjusting.
DoubleClickAction lblDblClick(bool adjustOn, int showMode, bool running, bool pauseEnabled) {
    if (adjustOn)
        return DoubleClickAction::Centre;
    if (showMode == kTimeOnly)
        return running ? DoubleClickAction::Stop : DoubleClickAction::Start;
    return pauseEnabled ? DoubleClickAction::Pause : DoubleClickAction::None;
}

DoubleClickAction BGDblClick(bool running) {
    return running ? DoubleClickAction::Stop : DoubleClickAction::Start;
}

DoubleClickAction title1DblClick(bool adjustOn) {
    return adjustOn ? DoubleClickAction::Centre : DoubleClickAction::None;
}

// Integer division truncates: a width of 1000 with an element of 301 gives 349. A wider element
// gives a negative left.
int CentredLeft(int clientWidth, int elementWidth) {
    return (clientWidth - elementWidth) / 2;
}

}  // namespace layout
