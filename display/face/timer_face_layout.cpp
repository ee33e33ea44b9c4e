// The face per window mode: fitting and placing the elements, the button bar, hints, the window's shape and
// place, and the layout as stored.
#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "display/aa_label.h"
#include "display/face/timer_face.h"
#include "display/gradient_background.h"
#include "display/hints.h"
#include "display/layout/layout_texts.h"
#include "display/layout/save_layout.h"
#include "display/layout/smart_adjust.h"

namespace {

QRect PrimaryScreen() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1920, 1080);
}

// Every monitor, the primary first.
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

layout::WindowModeResult TimerFace::ApplyWindowMode(layout::WindowModeSettings s) {
    s.group = s.group && lblGroup;
    s.transparentWhenOnlyTime = s.transparentWhenOnlyTime && parts_.clickThrough;
    layout::WindowModeInput in;
    in.screen = PrimaryScreen();
    in.screens = ScreenRects();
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
    ShapeWindow(r);
    BG->setVisible(r.backgroundVisible);
    for (int tag = 1; tag < layout::kTagCount; ++tag) {
        QWidget* e = element(tag);
        if (!e)
            continue;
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
    adjust_.ResetByLoad(showMode_);
    SetHint(lbl, r.timeLabelHint);

    QPalette pal = window_.palette();
    pal.setColor(QPalette::Window, colourKey_ ? r.windowColour : QColor(Qt::black));
    window_.setPalette(pal);
    if (colourKey_)
        UpdateTimeOnlyMask();
    else
        window_.clearMask();
    window_.setWindowOpacity(r.alphaBlend ? r.alpha / 255.0 : 1.0);
    window_.update();
    return r;
}

void TimerFace::ShapeWindow(const layout::WindowModeResult& r) {
    const bool wasVisible = window_.isVisible();
    const Qt::WindowFlags oldFlags = window_.windowFlags();
    Qt::WindowFlags flags = oldFlags;
    flags.setFlag(Qt::WindowStaysOnTopHint, r.stayOnTop);
    // Once the taskbar button is gone it comes back only at the next start.
    if (r.hideTaskbarButton)
        flags |= Qt::Tool;
    if (flags != oldFlags) {
        window_.setWindowFlags(flags);
        // Qt drops quit-on-close for a tool window; closing the timer must still end the program.
        window_.setAttribute(Qt::WA_QuitOnClose, true);
        if (wasVisible)
            window_.show();
    }
    mover_.Stop();
    SetWindowGeometry(r.geometry);
}

void TimerFace::FitLabels(const std::array<layout::FitLimit, layout::kTagCount>& fits) {
    for (int tag = 1; tag < layout::kTagCount; ++tag)
        if (AALabel* l = label(tag))
            l->setFit(fits[tag].box, fits[tag].maxPointSize);
}

void TimerFace::ApplyButtonBar(const layout::ButtonBar& bar) {
    QFont caption = QApplication::font();
    caption.setPointSizeF(caption.pointSizeF() * bar.scale / 100);
    for (int i = 0; i < layout::kButtonCount; ++i) {
        if (!buttons_[i])
            continue;
        buttons_[i]->resize(bar.width, bar.height);
        buttons_[i]->move(bar.topLeft[i]);
        buttons_[i]->setFont(caption);
    }
}

void TimerFace::SetButtonsVisible(bool visible) {
    for (QPushButton* b : buttons_) {
        if (!b)
            continue;
        b->setVisible(visible);
        b->raise();
    }
}

void TimerFace::ApplyHints(bool on) {
    for (QWidget* e : elements_)
        if (e)
            SetShowHint(e, on);
    if (windowHint_.isEmpty() && !windowHintCleared_)
        windowHint_ = layout::text::Shown(layout::text::kWindowHint);
    BG->setProperty("hintText", windowHint_);
    SetShowHint(BG, on);
}

void TimerFace::clearWindowHint() {
    windowHintCleared_ = true;
    windowHint_.clear();
    SetHint(BG, QString());
}

void TimerFace::PlaceOnSecondMonitor() {
    if (auto g = layout::PlaceOnSecondMonitor(secondMonitor_, ScreenRects()))
        SetWindowGeometry(*g);
}

void TimerFace::BringOntoScreens() {
    mover_.Stop();
    SetWindowGeometry(layout::BringOntoScreens(window_.geometry(), ScreenRects(), showMode_ == layout::kFullScreen));
}

void TimerFace::FitWindowToDigits() {
    if (!timeOnly())
        return;
    window_.resize(lbl->size());
    FitToWindow();
    UpdateTimeOnlyMask();
}

void TimerFace::setColourKey(ColorValue windowColour) {
    QPalette pal = window_.palette();
    pal.setColor(QPalette::Window, ColorFromValue(windowColour));
    window_.setPalette(pal);
    UpdateTimeOnlyMask();
}

void TimerFace::UpdateTimeOnlyMask() {
    if (!colourKey_)
        return;
    // Only the digits belong to the window: clicks beside them reach the window below.
    const QImage& img = lbl->renderedImage();
    if (img.isNull())
        return;
    const QImage alpha = img.convertToFormat(QImage::Format_ARGB32).createAlphaMask();
    QRegion region(QBitmap::fromImage(alpha));
    region.translate(lbl->pos());
    window_.setMask(region.isEmpty() ? QRegion(lbl->geometry()) : region);
}

// ---- the layout as stored

layout::LayoutSnapshot TimerFace::Snapshot() const {
    layout::LayoutSnapshot s;
    s.showMode = showMode_;
    for (int tag = 1; tag < layout::kTagCount; ++tag) {
        QWidget* e = element(tag);
        // The GIF, the marquee and the schedule line keep their stored places while they are not on the face (no picture, no
        // messages): a js.ini shared with another installation keeps what it holds.
        const bool decoration = tag == layout::kGif || tag == layout::kMarquee || tag == layout::kSchedule;
        if (e && !(decoration && e->isHidden())) {
            s.present[tag] = true;
            s.positions[tag] = e->pos();
            s.fontSizes[tag] = tag == layout::kGif ? 0 : e->font().pointSize();
        }
    }
    s.windowPos = window_.pos();
    return s;
}

void TimerFace::SaveLayout() {
    store_.write(layout::SaveLayout(Snapshot()));
}

void TimerFace::N_smartClick() {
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
        if (!e)
            continue;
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
