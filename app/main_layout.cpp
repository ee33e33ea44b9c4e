// The window-mode step, the keys and the decorations' menu of the main window; the face lays itself out.
#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/main.h"
#include "app/marquee_control.h"
#include "app/stage_menus.h"
#include "display/aa_label.h"
#include "display/face/timer_face.h"
#include "display/gif_view.h"
#include "display/layout/layout.h"
#include "display/looks/phase_looks.h"
#include "settings/settings_file.h"
#include "settings/text_helpers.h"

void Tfrmmain::ApplyWindowMode() {
    const layout::WindowModeSettings s = layout::ReadWindowModeSettings(*settings_);
    // Full screen and custom size show the GIF: it is loaded before its size is measured.
    if (s.showMode != layout::kTimeOnly)
        LoadGifDecoration();
    TimerWindow::ApplyWindowMode(s);
    RunGuarded([this] { looks_->CheckColonWidth(); });
    looks_->ApplyBackgroundStyle();
}

void Tfrmmain::LoadGifDecoration() {
    const QString balloon = ::LoadGifDecoration(*GIFAnimator, *settings_, ProgramDir());
    if (!balloon.isEmpty())
        showBalloon(layout::text::Shown(layout::text::kMessageCaption), balloon, 5000);
}

bool Tfrmmain::FormKeyDown(const QKeyEvent* event) {
    return stageMenus_->TimeAdjustKeyDown(event) || face_->AdjustKeyDown(event);
}

bool Tfrmmain::eventFilter(QObject* watched, QEvent* event) {
    // While the marquee is shown the second title shares its menu.
    if (watched == label(layout::kTitle2) && event->type() == QEvent::ContextMenu && marquee_->shown()) {
        marquee_->menu()->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Tfrmmain::FloatAboveShow() {
    if (!layout::FloatsAboveShows(face_->showMode(), windowFlags().testFlag(Qt::WindowStaysOnTopHint)))
        return;
    // The show's window maps a moment after the show begins and lands on top: raise again once it has.
    for (const int ms : {300, 1000, 2500})
        QTimer::singleShot(ms, this, [this] {
            if (isVisible())
                raise();
        });
}
