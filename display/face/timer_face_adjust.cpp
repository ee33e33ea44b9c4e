// The face under the mouse and the keys: layout adjustment, dragging elements and the window, resizing it.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "display/aa_label.h"
#include "display/face/timer_face.h"
#include "display/gradient_background.h"
#include "display/hints.h"

namespace {

QRect PrimaryScreen() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1920, 1080);
}

}  // namespace

void TimerFace::ConnectAdjustable(FaceElement* e) {
    elements_[e->tag()] = e;
    e->installEventFilter(this);  // key preview
    connect(e, &FaceElement::clicked, this, [this, e] {
        if (adjust_.Select(e->tag()))
            ApplyMarks();
    });
    connect(e, &FaceElement::mousePressed, this,
            [this, e](QPoint global, Qt::MouseButton button) { ElementPressed(e, global, button); });
    connect(e, &FaceElement::mouseMoved, this,
            [this, e](QPoint global, Qt::MouseButtons buttons) { ElementMoved(e, global, buttons); });
    connect(e, &FaceElement::mouseReleased, this, [this](QPoint, Qt::MouseButton) { mover_.Release(); });
}

void TimerFace::ElementPressed(FaceElement* e, QPoint global, Qt::MouseButton button) {
    mover_.Stop();  // a new press: any earlier drag is over
    if (button != Qt::LeftButton)
        return;
    if (e == lbl && layout::PolicyForPress(layout::PressTarget::TimeDigits, showMode_, adjust_.on()).moveWindow) {
        mover_.PressPending(global);
        return;
    }
    adjust_.Press(e->tag(), global, e->pos());
}

void TimerFace::ElementMoved(FaceElement* e, QPoint global, Qt::MouseButtons buttons) {
    if (mover_.Follow(global, buttons))
        return;
    if (!(buttons & Qt::LeftButton) || adjust_.dragTag() != e->tag())
        return;
    if (auto p = adjust_.DragTo(global, e->size(), size(), store_.centre()))
        e->move(*p);
}

bool TimerFace::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        if (event->type() == QEvent::Resize)
            FitToWindow();
        else if (event->type() == QEvent::Move)
            mover_.WindowMoved();
        return false;
    }
    // Key preview: the window's keys come first, also those meant for a focused button (which would take the
    // arrow keys for focus moves).
    if (event->type() == QEvent::KeyPress && keyHandler_ && keyHandler_(static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == BG && BackgroundEvent(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool TimerFace::BackgroundEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                emit backgroundDoubleClicked();
            return true;
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            mover_.Stop();  // a new press: any earlier drag is over
            if (me->button() != Qt::LeftButton)
                return false;
            if (adjust_.Select(layout::kWindow))
                ApplyMarks();
            const layout::ResizeZone zone =
                layout::HitResizeZone(me->position().toPoint(), size(), showMode_, adjust_.on());
            if (zone != layout::ResizeZone::None && window_.windowHandle()) {
                window_.windowHandle()->startSystemResize(layout::EdgesOf(zone));
                return true;
            }
            const layout::PressPolicy p =
                layout::PolicyForPress(layout::PressTarget::Background, showMode_, adjust_.on());
            if (p.moveWindow)
                mover_.Drag(me->globalPosition().toPoint());
            if (p.placeOnSecondMonitor)
                PlaceOnSecondMonitor();
            return true;
        }
        case QEvent::MouseMove:
            return mover_.Follow(static_cast<QMouseEvent*>(event)->globalPosition().toPoint(),
                                 static_cast<QMouseEvent*>(event)->buttons());
        case QEvent::MouseButtonRelease:
            return mover_.Release();
        default:
            return false;
    }
}

// ---- layout adjustment

bool TimerFace::N_adjustClick(bool buttonItemTicked) {
    const auto toggle = adjust_.N_adjustClick(showMode_, buttonItemTicked);
    if (!toggle)
        return adjust_.on();
    for (QWidget* w : {title1, Title2, lblGroup, lblnote})
        if (w)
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
    return toggle->on;
}

void TimerFace::ApplyMarks() {
    const auto marked = adjust_.MarkedTag();
    for (int tag = 1; tag < layout::kTagCount; ++tag)
        SetMarked(tag, marked == tag);
}

void TimerFace::SetMarked(int tag, bool marked) {
    // A marked element is drawn on the button face; the GIF never is.
    if (FaceElement* e = element(tag); e && tag != layout::kGif)
        e->setEffectTransparent(!marked);
}

void TimerFace::title1DblClick(AALabel* title) {
    if (layout::title1DblClick(adjust_.on()) == layout::DoubleClickAction::Centre)
        CenterLabel(title);
}

bool TimerFace::AdjustKeyDown(const QKeyEvent* event) {
    const int tag = adjust_.selected();
    QWidget* l = tag == layout::kWindow ? nullptr : element(tag);
    layout::KeyTarget target;
    if (tag == layout::kWindow) {
        target.rect = window_.geometry();
    } else if (l) {
        target.rect = l->geometry();
        target.fontSize = l->font().pointSize();
    } else {
        return false;
    }
    const layout::CentreSwitches centre = store_.centre();
    const auto r = layout::FormKeyDown(adjust_, event->key(), event->modifiers() & Qt::ControlModifier, showMode_,
                                       PrimaryScreen(), centre, target);
    if (!r)
        return false;
    if (r->topLeft) {
        if (tag == layout::kWindow) {
            mover_.Stop();
            window_.move(*r->topLeft);
        } else {
            l->move(*r->topLeft);
        }
    }
    if (r->fontSize && l && tag != layout::kGif) {
        QFont f = l->font();
        f.setPointSize(*r->fontSize);
        l->setFont(f);
        // A label held centred stays centred at its new size.
        if (auto* centred = qobject_cast<AALabel*>(l); centred && centre.of(tag))
            CenterLabel(centred);
    }
    return true;
}
