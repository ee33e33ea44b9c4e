// Window modes, the button bar, hints, dragging and layout adjustment of the lite window, over the same
// layout library as the full edition, for its four labels and without smart adjust.
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "display/aa_label.h"
#include "display/gradient_background.h"
#include "display/hints.h"
#include "display/looks/look_keys.h"
#include "lite/lite_window.h"
#include "settings/settings_file.h"

using layout::MenuId;

namespace {

QRect PrimaryScreen() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1920, 1080);
}

}  // namespace

void LiteMainWindow::ApplyWindowMode() {
    layout::WindowModeSettings s = layout::ReadWindowModeSettings(*settings_);
    // Neither a stage label nor click-through exists in the lite edition.
    s.group = false;
    s.transparentWhenOnlyTime = false;
    layout::WindowModeInput in;
    in.screen = PrimaryScreen();
    const auto measure = [&] {
        for (int tag = 1; tag < layout::kTagCount; ++tag)
            if (AALabel* l = label(tag))
                in.sizes[tag] = l->size();
    };
    measure();
    in.timeFontColour = ColorFromValue(lbl->fontColor());
    // The labels' room comes with the mode's geometry: they are fitted first and measured again for placing.
    const std::array<layout::FitLimit, layout::kTagCount> fits = layout::ApplyWindowMode(s, in).fits;
    for (int tag = 1; tag < layout::kTagCount; ++tag)
        if (AALabel* l = label(tag))
            l->setFit(fits[tag].box, fits[tag].maxPointSize);
    measure();
    const layout::WindowModeResult r = layout::ApplyWindowMode(s, in);

    showMode_ = r.showMode;
    const bool wasVisible = isVisible();
    const Qt::WindowFlags oldFlags = windowFlags();
    Qt::WindowFlags flags = oldFlags;
    flags.setFlag(Qt::WindowStaysOnTopHint, r.stayOnTop);
    if (r.hideTaskbarButton)
        flags |= Qt::Tool;
    if (flags != oldFlags) {
        setWindowFlags(flags);
        // Qt drops quit-on-close for a tool window; closing the timer must still end the program.
        setAttribute(Qt::WA_QuitOnClose, true);
        if (wasVisible)
            show();
    }
    systemMoving_ = false;
    setGeometry(r.geometry);
    BG->setGeometry(rect());
    BG->setVisible(r.backgroundVisible);
    for (int tag = 1; tag < layout::kTagCount; ++tag) {
        AALabel* l = label(tag);
        if (!l)
            continue;
        if (r.positions[tag])
            l->move(*r.positions[tag]);
        if (r.visible[tag])
            l->setVisible(*r.visible[tag]);
        l->setEffectTransparent(true);
    }
    if (r.buttons)
        ApplyButtonBar(*r.buttons);
    if (r.buttonsVisible)
        SetButtonsVisible(*r.buttonsVisible);

    QAction* buttonItem = action(MenuId::N_button);
    QAction* adjustItem = action(MenuId::N_adjust);
    buttonItem->setVisible(r.buttonItemVisible);
    if (r.buttonItemTicked)
        buttonItem->setChecked(*r.buttonItemTicked);
    adjustItem->setVisible(r.adjustItemVisible);
    if (r.adjustItemTicked)
        adjustItem->setChecked(*r.adjustItemTicked);
    action(MenuId::N_mini)->setVisible(r.miniItemVisible);
    adjust_.ResetByLoad(showMode_);
    SetHint(lbl, r.timeLabelHint);

    RunGuarded([this] { looks_->CheckColonWidth(); });
    setWindowOpacity(r.alphaBlend ? r.alpha / 255.0 : 1.0);
    // Direction and picture style are fixed in the lite edition.
    BG->setColorStyle(looks::ColorStyleDefault());
    BG->setImageStyle(looks::ImageStyleDefault());
    update();
}

void LiteMainWindow::ApplyButtonBar(const layout::ButtonBar& bar) {
    QFont caption = QApplication::font();
    caption.setPointSizeF(caption.pointSizeF() * bar.scale / 100);
    for (int i = 0; i < layout::kButtonCount; ++i) {
        buttons_[i]->resize(bar.width, bar.height);
        buttons_[i]->move(bar.topLeft[i]);
        buttons_[i]->setFont(caption);
    }
    if (!bar.fits) {
        MessageBox(QMessageBox::NoIcon, layout::text::Shown(layout::text::kButtonsTooSmall));
        action(MenuId::N_button)->setChecked(true);
        N_buttonClick();
    }
}

void LiteMainWindow::SetButtonsVisible(bool visible) {
    for (QPushButton* b : buttons_) {
        b->setVisible(visible);
        b->raise();
    }
}

void LiteMainWindow::N_buttonClick() {
    QAction* item = action(MenuId::N_button);
    // A checkable action has already flipped its tick when triggered from the menu.
    const bool tickedBefore = sender() == item ? !item->isChecked() : item->isChecked();
    const auto toggle = layout::N_buttonClick(showMode_, tickedBefore);
    if (!toggle) {
        item->setChecked(tickedBefore);
        return;
    }
    item->setChecked(toggle->ticked);
    ApplyWrites({toggle->write});
    SetButtonsVisible(toggle->ticked);
}

void LiteMainWindow::ApplyHints() {
    const bool on = layout::HintsEnabled(*settings_);
    for (QWidget* w : std::initializer_list<QWidget*>{lbl, lblnote, title1, Title2})
        SetShowHint(w, on);
    BG->setProperty("hintText", layout::text::Shown(layout::text::kWindowHint));
    SetShowHint(BG, on);
}

void LiteMainWindow::ApplyMarks() {
    const auto marked = adjust_.MarkedTag();
    for (int tag = 1; tag < layout::kTagCount; ++tag)
        if (AALabel* l = label(tag))
            l->setEffectTransparent(marked != tag);
}

void LiteMainWindow::N_adjustClick() {
    QAction* item = action(MenuId::N_adjust);
    const auto toggle = adjust_.N_adjustClick(showMode_, action(MenuId::N_button)->isChecked());
    if (!toggle) {
        item->setChecked(adjust_.on());
        return;
    }
    item->setChecked(toggle->on);
    for (QWidget* w : std::initializer_list<QWidget*>{title1, Title2, lblnote})
        SetShowHint(w, toggle->labelHintsShown);
    lblnote->show();
    // The placeholder marks the note's place while adjusting; leaving gives back the note the face had.
    if (toggle->on)
        noteBeforeAdjust_ = lblnote->text();
    lblnote->setText(toggle->on ? toggle->noteText : noteBeforeAdjust_);
    SetHint(lbl, toggle->timeLabelHint);
    if (toggle->clearMarks)
        ApplyMarks();
    if (toggle->saveLayout)
        SaveLayout();
    SetButtonsVisible(toggle->buttonsVisible);
}

// ---- mouse and keys

void LiteMainWindow::ConnectAdjustable(AALabel* l) {
    l->installEventFilter(this);
    connect(l, &AALabel::clicked, this, [this, l] {
        if (adjust_.Select(l->tag()))
            ApplyMarks();
    });
    connect(l, &AALabel::mousePressed, this,
            [this, l](QPoint global, Qt::MouseButton button) { ElementPressed(l, global, button); });
    connect(l, &AALabel::mouseMoved, this,
            [this, l](QPoint global, Qt::MouseButtons buttons) { ElementMoved(l, global, buttons); });
    connect(l, &AALabel::mouseReleased, this, [this](QPoint, Qt::MouseButton) { ElementReleased(); });
}

void LiteMainWindow::ElementPressed(AALabel* l, QPoint global, Qt::MouseButton button) {
    systemMoving_ = false;
    if (button != Qt::LeftButton)
        return;
    if (l == lbl && layout::PolicyForPress(layout::PressTarget::TimeDigits, showMode_, adjust_.on()).moveWindow) {
        pendingDrag_.Press(global);
        return;
    }
    adjust_.Press(l->tag(), global, l->pos());
}

void LiteMainWindow::ElementMoved(AALabel* l, QPoint global, Qt::MouseButtons buttons) {
    if (const auto from = pendingDrag_.Moved(global, buttons, QApplication::startDragDistance())) {
        // Moved by the program, not handed to the window manager: the manager would start from where the
        // pointer is now and lose the way travelled since the press.
        manualDrag_ = true;
        manualDragOffset_ = *from - pos();
    }
    if (manualDrag_) {
        move(global - manualDragOffset_);
        return;
    }
    if (!(buttons & Qt::LeftButton) || adjust_.dragTag() != l->tag())
        return;
    if (auto p = adjust_.DragTo(global, l->size(), size(), layout::ReadCentreSwitches(*settings_)))
        l->move(*p);
}

void LiteMainWindow::ElementReleased() {
    pendingDrag_.Release();
    if (manualDrag_) {
        manualDrag_ = false;
        FinishWindowMove();
    }
}

void LiteMainWindow::BGDblClick() {
    SetHint(BG, QString());
    switch (layout::BGDblClick(engine_->TickEnabled())) {
        case layout::DoubleClickAction::Stop:
            Action_stopExecute();
            break;
        case layout::DoubleClickAction::Start:
            Action_startExecute();
            break;
        default:
            break;
    }
}

void LiteMainWindow::lblDblClick() {
    switch (layout::lblDblClick(adjust_.on(), showMode_, engine_->TickEnabled(), cmdpause->isEnabled())) {
        case layout::DoubleClickAction::Centre:
            CenterLabel(lbl);
            break;
        case layout::DoubleClickAction::Start:
            Action_startExecute();
            break;
        case layout::DoubleClickAction::Stop:
            Action_stopExecute();
            break;
        case layout::DoubleClickAction::Pause:
            Action_pauseExecute();
            break;
        case layout::DoubleClickAction::None:
            break;
    }
}

void LiteMainWindow::title1DblClick(AALabel* title) {
    if (layout::title1DblClick(adjust_.on()) == layout::DoubleClickAction::Centre)
        CenterLabel(title);
}

void LiteMainWindow::keyPressEvent(QKeyEvent* event) {
    if (!FormKeyDown(event))
        QWidget::keyPressEvent(event);
}

bool LiteMainWindow::FormKeyDown(const QKeyEvent* event) {
    const int tag = adjust_.selected();
    AALabel* l = label(tag);
    layout::KeyTarget target;
    if (tag == layout::kWindow) {
        target.rect = geometry();
    } else if (l) {
        target.rect = l->geometry();
        target.fontSize = l->font().pointSize();
    } else {
        return false;
    }
    const auto r = layout::FormKeyDown(adjust_, event->key(), event->modifiers() & Qt::ControlModifier, showMode_,
                                       PrimaryScreen(), layout::ReadCentreSwitches(*settings_), target);
    if (!r)
        return false;
    if (r->topLeft) {
        if (l) {
            l->move(*r->topLeft);
        } else {
            systemMoving_ = false;
            move(*r->topLeft);
        }
    }
    if (r->fontSize && l) {
        QFont f = l->font();
        f.setPointSize(*r->fontSize);
        l->setFont(f);
        // A label held centred stays centred at its new size.
        if (layout::ReadCentreSwitches(*settings_).of(l->tag()))
            CenterLabel(l);
    }
    return true;
}

bool LiteMainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Key preview: the window sees the keys first, also those meant for a focused button.
    if (event->type() == QEvent::KeyPress && watched != this && FormKeyDown(static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == BG && BackgroundEvent(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool LiteMainWindow::BackgroundEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                BGDblClick();
            return true;
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            systemMoving_ = false;
            if (me->button() != Qt::LeftButton)
                return false;
            if (adjust_.Select(layout::kWindow))
                ApplyMarks();
            const layout::ResizeZone zone =
                layout::HitResizeZone(me->position().toPoint(), size(), showMode_, adjust_.on());
            if (zone != layout::ResizeZone::None && windowHandle()) {
                windowHandle()->startSystemResize(layout::EdgesOf(zone));
                return true;
            }
            if (layout::PolicyForPress(layout::PressTarget::Background, showMode_, adjust_.on()).moveWindow)
                DragWindow(me->globalPosition().toPoint());
            return true;
        }
        case QEvent::MouseMove:
            if (!manualDrag_)
                return false;
            move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - manualDragOffset_);
            return true;
        case QEvent::MouseButtonRelease:
            if (!manualDrag_)
                return false;
            manualDrag_ = false;
            FinishWindowMove();
            return true;
        default:
            return false;
    }
}

void LiteMainWindow::DragWindow(const QPoint& globalPos) {
    QWindow* w = windowHandle();
    if (w && w->startSystemMove()) {
        systemMoving_ = true;
        moveSettle_.start();
        return;
    }
    // Without a window manager the window follows the pointer itself.
    manualDrag_ = true;
    manualDragOffset_ = globalPos - pos();
}

void LiteMainWindow::FinishWindowMove() {
    const QPoint p = layout::ClampMovedWindow(frameGeometry(), PrimaryScreen(), QGuiApplication::screens().size());
    if (p != pos())
        move(p);
    ApplyWrites(layout::WritesAfterMove(showMode_, p));
}

void LiteMainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (systemMoving_)
        moveSettle_.start();
}
