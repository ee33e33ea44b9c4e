// Window modes, the button bar, hints, dragging and layout adjustment of the main window.
#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "app/main.h"
#include "app/marquee_control.h"
#include "display/aa_label.h"
#include "display/gif_view.h"
#include "display/gradient_background.h"
#include "display/hints.h"
#include "display/marquee_text.h"
#include "settings/settings_file.h"
#include "settings/text_helpers.h"

namespace {

constexpr int kSystemMoveGraceMs = 5000;

QRect PrimaryScreen() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1920, 1080);
}

QList<QRect> ScreenRects() {
    QList<QRect> rects;
    if (QScreen* p = QGuiApplication::primaryScreen())
        rects << p->geometry();
    for (QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen())
            rects << s->geometry();
    return rects;
}

}  // namespace

void Tfrmmain::ApplyWindowMode() {
    const layout::WindowModeSettings s = layout::ReadWindowModeSettings(*settings_);
    layout::WindowModeInput in;
    in.screen = PrimaryScreen();
    in.screens = ScreenRects();
    // Full screen and custom size show the GIF: it is loaded before its size is measured.
    if (s.showMode != layout::kTimeOnly)
        LoadGifDecoration();
    const auto measure = [&] {
        for (int tag = 1; tag < layout::kTagCount; ++tag)
            if (QWidget* e = element(tag))
                in.sizes[tag] = e->size();
    };
    measure();
    in.timeFontColour = ColorFromValue(lbl->fontColor());
    // The labels' room comes with the mode's geometry: they are fitted first and measured again for placing.
    FitLabels(layout::ApplyWindowMode(s, in).fits);
    measure();
    const layout::WindowModeResult r = layout::ApplyWindowMode(s, in);

    showMode_ = r.showMode;
    colourKey_ = r.colourKey;
    const bool wasVisible = isVisible();
    const Qt::WindowFlags oldFlags = windowFlags();
    Qt::WindowFlags flags = oldFlags;
    flags.setFlag(Qt::WindowStaysOnTopHint, r.stayOnTop);
    // Once the taskbar button is gone it comes back only at the next start.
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
        QWidget* e = element(tag);
        if (r.positions[tag])
            e->move(*r.positions[tag]);
        if (r.visible[tag])
            e->setVisible(*r.visible[tag]);
        SetMarked(tag, false);
    }
    centredWidth_ = lbl->width();
    if (r.buttons)
        ApplyButtonBar(*r.buttons);
    if (r.buttonsVisible)
        SetButtonsVisible(*r.buttonsVisible);

    QAction* buttonItem = action(layout::MenuId::N_button);
    QAction* adjustItem = action(layout::MenuId::N_adjust);
    action(layout::MenuId::N_smart)->setVisible(r.smartItemVisible);
    buttonItem->setVisible(r.buttonItemVisible);
    if (r.buttonItemTicked)
        buttonItem->setChecked(*r.buttonItemTicked);
    adjustItem->setVisible(r.adjustItemVisible);
    if (r.adjustItemTicked)
        adjustItem->setChecked(*r.adjustItemTicked);
    action(layout::MenuId::N_mini)->setVisible(r.miniItemVisible);
    adjust_.ResetByLoad(showMode_);
    SetHint(lbl, r.timeLabelHint);

    if (colourKey_) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, r.windowColour);
        setPalette(pal);
        UpdateTimeOnlyMask();
    } else {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::black);
        setPalette(pal);
        clearMask();
    }
    RunGuarded([this] { looks_->CheckColonWidth(); });
    setWindowOpacity(r.alphaBlend ? r.alpha / 255.0 : 1.0);
    looks_->ApplyBackgroundStyle();
    update();
}

void Tfrmmain::LoadGifDecoration() {
    const QString balloon = ::LoadGifDecoration(*GIFAnimator, *settings_, ProgramDir());
    if (!balloon.isEmpty())
        showBalloon(layout::text::Shown(layout::text::kMessageCaption), balloon, 5000);
}

void Tfrmmain::FitLabels(const std::array<layout::FitLimit, layout::kTagCount>& fits) {
    for (int tag = 1; tag < layout::kTagCount; ++tag)
        if (AALabel* l = label(tag))
            l->setFit(fits[tag].box, fits[tag].maxPointSize);
}

void Tfrmmain::ApplyButtonBar(const layout::ButtonBar& bar) {
    QFont caption = QApplication::font();
    caption.setPointSizeF(caption.pointSizeF() * bar.scale / 100);
    for (int i = 0; i < layout::kButtonCount; ++i) {
        buttons_[i]->resize(bar.width, bar.height);
        buttons_[i]->move(bar.topLeft[i]);
        buttons_[i]->setFont(caption);
    }
    if (!bar.fits) {
        MessageBox(QMessageBox::NoIcon, layout::text::Shown(layout::text::kMessageCaption),
                   layout::text::Shown(layout::text::kButtonsTooSmall));
        action(layout::MenuId::N_button)->setChecked(true);
        N_buttonClick();
    }
}

void Tfrmmain::SetButtonsVisible(bool visible) {
    for (QPushButton* b : buttons_) {
        b->setVisible(visible);
        b->raise();
    }
}

void Tfrmmain::N_buttonClick() {
    QAction* item = action(layout::MenuId::N_button);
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

void Tfrmmain::ApplyHints() {
    const bool on = layout::HintsEnabled(*settings_);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lbl, lblnote, title1, Title2, lblGroup, GIFAnimator, marquee_->widget()})
        SetShowHint(w, on);
    if (windowHint_.isEmpty() && !windowHintCleared_)
        windowHint_ = layout::text::Shown(layout::text::kWindowHint);
    BG->setProperty("hintText", windowHint_);
    SetShowHint(BG, on);
}

void Tfrmmain::PlaceOnSecondMonitor() {
    if (auto g = layout::PlaceOnSecondMonitor(secondMonitor_, ScreenRects()))
        setGeometry(*g);
}

void Tfrmmain::OnScreensChanged() {
    systemMoving_ = false;
    setGeometry(layout::BringOntoScreens(geometry(), ScreenRects(), showMode_ == layout::kFullScreen));
}

void Tfrmmain::UpdateTimeOnlyMask() {
    if (!colourKey_)
        return;
    // Only the digits belong to the window: clicks beside them reach the window below.
    const QImage& img = lbl->renderedImage();
    if (img.isNull())
        return;
    const QImage alpha = img.convertToFormat(QImage::Format_ARGB32).createAlphaMask();
    QRegion region(QBitmap::fromImage(alpha));
    region.translate(lbl->pos());
    setMask(region.isEmpty() ? QRegion(lbl->geometry()) : region);
}

void Tfrmmain::ApplyMarks() {
    const auto marked = adjust_.MarkedTag();
    for (int tag = 1; tag < layout::kTagCount; ++tag)
        SetMarked(tag, marked == tag);
}

void Tfrmmain::SetMarked(int tag, bool marked) {
    // A marked element is drawn on the button face; the GIF never is.
    if (AALabel* l = label(tag))
        l->setEffectTransparent(!marked);
    else if (tag == layout::kMarquee)
        marquee_->widget()->setEffectTransparent(!marked);
}

void Tfrmmain::N_adjustClick() {
    QAction* item = action(layout::MenuId::N_adjust);
    const auto toggle = adjust_.N_adjustClick(showMode_, action(layout::MenuId::N_button)->isChecked());
    if (!toggle) {
        item->setChecked(adjust_.on());
        return;
    }
    item->setChecked(toggle->on);
    for (QWidget* w : std::initializer_list<QWidget*>{title1, Title2, lblGroup, lblnote})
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

void Tfrmmain::N_smartClick() {
    const layout::MeasureAt measure = [this](int tag, int fontSize) {
        QWidget* e = element(tag);
        if (!e || tag == layout::kGif)
            return e ? e->size() : QSize();
        QFont f = e->font();
        f.setPointSize(fontSize);
        e->setFont(f);
        return e->size();
    };
    const layout::SmartAdjustResult r = layout::N_smartClick(size(), measure);
    for (int tag = 1; tag < layout::kTagCount; ++tag) {
        QWidget* e = element(tag);
        if (r.fontSizes[tag] && tag != layout::kGif) {
            QFont f = e->font();
            f.setPointSize(*r.fontSizes[tag]);
            e->setFont(f);
        }
        if (r.positions[tag])
            e->move(*r.positions[tag]);
    }
    // Measured with the placeholder; outside adjust mode the face shows its own note again.
    const QString note = lblnote->text();
    lblnote->setText(r.noteText);
    SaveLayout();
    if (!adjust_.on())
        lblnote->setText(note);
}

void Tfrmmain::BGDblClick() {
    windowHintCleared_ = true;
    windowHint_.clear();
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

void Tfrmmain::lblDblClick() {
    switch (layout::lblDblClick(adjust_.on(), showMode_, engine_->TickEnabled(), cmdpause->isEnabled())) {
        case layout::DoubleClickAction::Centre:
            CentreTimeLabel(false);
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

void Tfrmmain::title1DblClick(AALabel* title) {
    if (layout::title1DblClick(adjust_.on()) == layout::DoubleClickAction::Centre)
        CenterLabel(title);
}

void Tfrmmain::keyPressEvent(QKeyEvent* event) {
    if (!FormKeyDown(event))
        QWidget::keyPressEvent(event);
}

bool Tfrmmain::TimeAdjustKeyDown(const QKeyEvent* event) {
    const Qt::KeyboardModifiers m = event->modifiers();
    const layout::TimeAdjustItem* t =
        layout::TimeAdjustForKey(event->key(), m & Qt::ControlModifier, m & Qt::ShiftModifier);
    if (!t)
        return false;
    // Through the menu item: a state that disables it refuses the key too.
    adjustTimeActions_[static_cast<std::size_t>(t - layout::TimeAdjustItems().data())]->trigger();
    return true;
}

bool Tfrmmain::FormKeyDown(const QKeyEvent* event) {
    if (TimeAdjustKeyDown(event))
        return true;
    const int tag = adjust_.selected();
    QWidget* l = tag == layout::kWindow ? nullptr : element(tag);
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
        if (tag == layout::kWindow) {
            systemMoving_ = false;
            move(*r->topLeft);
        } else {
            l->move(*r->topLeft);
        }
    }
    if (r->fontSize && l && tag != layout::kGif) {
        QFont f = l->font();
        f.setPointSize(*r->fontSize);
        l->setFont(f);
        // A label held centred stays centred at its new size.
        if (auto* centred = qobject_cast<AALabel*>(l); centred && layout::ReadCentreSwitches(*settings_).of(tag))
            CenterLabel(centred);
    }
    return true;
}

bool Tfrmmain::eventFilter(QObject* watched, QEvent* event) {
    // Key preview: the window sees the keys first, also those meant for a focused button (which would
    // take the arrow keys for focus moves).
    if (event->type() == QEvent::KeyPress && watched != this && FormKeyDown(static_cast<QKeyEvent*>(event)))
        return true;
    // While the marquee is shown the second title shares its menu.
    if (watched == Title2 && event->type() == QEvent::ContextMenu && marquee_->shown()) {
        marquee_->menu()->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if (watched == BG) {
        switch (event->type()) {
            case QEvent::MouseButtonDblClick:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                    BGDblClick();
                return true;
            case QEvent::MouseButtonPress: {
                auto* me = static_cast<QMouseEvent*>(event);
                systemMoving_ = false;  // a new press: any earlier drag is over
                if (me->button() != Qt::LeftButton)
                    break;
                if (adjust_.Select(layout::kWindow))
                    ApplyMarks();
                const QPoint local = me->position().toPoint();
                const layout::ResizeZone zone = layout::HitResizeZone(local, size(), showMode_, adjust_.on());
                if (zone != layout::ResizeZone::None && windowHandle()) {
                    windowHandle()->startSystemResize(layout::EdgesOf(zone));
                    return true;
                }
                const layout::PressPolicy p =
                    layout::PolicyForPress(layout::PressTarget::Background, showMode_, adjust_.on());
                if (p.moveWindow)
                    DragWindow(me->globalPosition().toPoint());
                if (p.placeOnSecondMonitor)
                    PlaceOnSecondMonitor();
                return true;
            }
            case QEvent::MouseMove:
                if (manualDrag_) {
                    move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - manualDragOffset_);
                    return true;
                }
                break;
            case QEvent::MouseButtonRelease:
                if (manualDrag_) {
                    manualDrag_ = false;
                    FinishWindowMove();
                    return true;
                }
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tfrmmain::DragWindow(const QPoint& globalPos) {
    QWindow* w = windowHandle();
    if (w && w->startSystemMove()) {
        // The window manager runs the move and tells us nothing when it ends: each time the window has
        // stood still for a moment its place is clamped and stored (see SystemMoveSettled).
        systemMoving_ = true;
        systemMoveEnds_.setRemainingTime(kSystemMoveGraceMs);
        moveSettle_.start();
        return;
    }
    manualDrag_ = true;
    manualDragOffset_ = globalPos - pos();
}

void Tfrmmain::SystemMoveSettled() {
    FinishWindowMove();
    // The manager holds the pointer while it moves the window, and some move it only when the button is
    // let go: the drag is over once the button is seen released. Later moves are not the user's drag.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        systemMoving_ = false;
}

void Tfrmmain::FinishWindowMove() {
    const QPoint p = layout::ClampMovedWindow(frameGeometry(), PrimaryScreen(), QGuiApplication::screens().size());
    if (p != pos())
        move(p);
    ApplyWrites(layout::WritesAfterMove(showMode_, p));
}

void Tfrmmain::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!systemMoving_)
        return;
    // Where the release is never seen, a drag that went quiet is over all the same.
    if (systemMoveEnds_.hasExpired()) {
        systemMoving_ = false;
        return;
    }
    systemMoveEnds_.setRemainingTime(kSystemMoveGraceMs);
    moveSettle_.start();
}

void Tfrmmain::FloatAboveShow() {
    if (!layout::FloatsAboveShows(showMode_, windowFlags().testFlag(Qt::WindowStaysOnTopHint)))
        return;
    // The show's window maps a moment after the show begins and lands on top: raise again once it has.
    for (const int ms : {300, 1000, 2500})
        QTimer::singleShot(ms, this, [this] {
            if (isVisible())
                raise();
        });
}
