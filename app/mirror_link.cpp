#include "app/mirror_link.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "display/face/mirror_window.h"
#include "display/layout/window_mode.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"

MirrorLink::MirrorLink(TimerFace& source, const SettingsFile& settings, std::function<void(QPoint)> contextMenu,
                       std::function<void(const QString&)> balloon)
    : source_(source), settings_(settings), contextMenu_(std::move(contextMenu)), balloon_(std::move(balloon)) {
    connect(qApp, &QGuiApplication::screenAdded, this, [this] { Realise(); });
    connect(qApp, &QGuiApplication::screenRemoved, this, [this] { Realise(); });
}

MirrorLink::~MirrorLink() = default;

void MirrorLink::ApplySettingsStep() {
    enabled_ = keys::Read(settings_, keys::mirror::Enabled);
    monitor_ = keys::Clamp(keys::mirror::Monitor.spec, keys::Read(settings_, keys::mirror::Monitor));
    showMode_ =
        keys::Read(settings_, keys::mirror::ShowMode) == layout::kTimeOnly ? layout::kTimeOnly : layout::kFullScreen;
    stageName_ = keys::Read(settings_, keys::sys::Group);
    // Each settings load tells a missing monitor again: the user has just chosen it.
    missingTold_ = false;
    Realise();
    // Fonts and effects may have changed without a new font (the settings load sets them on the timer's face).
    if (window_)
        window_->Refresh();
}

void MirrorLink::Realise() {
    disconnect(screenMoved_);
    if (!enabled_) {
        window_.reset();
        return;
    }
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (monitor_ > screens.size()) {
        window_.reset();
        if (!missingTold_ && balloon_) {
            missingTold_ = true;
            balloon_(QCoreApplication::translate("Tickora", "镜像屏幕 %1 不存在，演讲者镜像未显示").arg(monitor_));
        }
        return;
    }
    // Shown again: a monitor lost later is told again.
    missingTold_ = false;
    QScreen* screen = screens.at(monitor_ - 1);
    if (!window_ || window_->showMode() != showMode_)
        window_ = std::make_unique<MirrorWindow>(source_, showMode_, contextMenu_);
    window_->setSteadyTime(steady_);
    window_->setStageNameShown(stageName_);
    window_->Place(screen->geometry());
    if (!window_->isVisible())
        window_->show();
    screenMoved_ = connect(screen, &QScreen::geometryChanged, this, [this] { Realise(); });
}
