#include "display/face/window_mover.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int kSettleMs = 400;
constexpr int kSystemMoveGraceMs = 5000;

QRect PrimaryScreen() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1920, 1080);
}

}  // namespace

WindowMover::WindowMover(QWidget& window, std::function<void(QPoint)> ended)
    : window_(window), ended_(std::move(ended)) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    QObject::connect(&settle_, &QTimer::timeout, [this] {
        Finish();
        // The manager holds the pointer while it moves the window, and some move it only when the button is
        // let go: the drag is over once the button is seen released. Later moves are not the user's drag.
        if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
            systemMoving_ = false;
    });
}

void WindowMover::Drag(QPoint globalPos) {
    QWindow* w = window_.windowHandle();
    if (w && w->startSystemMove()) {
        systemMoving_ = true;
        systemMoveEnds_.setRemainingTime(kSystemMoveGraceMs);
        settle_.start();
        return;
    }
    manualDrag_ = true;
    manualDragOffset_ = globalPos - window_.pos();
}

bool WindowMover::Follow(QPoint globalPos, Qt::MouseButtons buttons) {
    if (const auto from = pending_.Moved(globalPos, buttons, QApplication::startDragDistance())) {
        // Moved by the program, not handed to the window manager: the manager would start from where the
        // pointer is now and lose the way travelled since the press.
        manualDrag_ = true;
        manualDragOffset_ = *from - window_.pos();
    }
    if (!manualDrag_)
        return false;
    window_.move(globalPos - manualDragOffset_);
    return true;
}

bool WindowMover::Release() {
    pending_.Release();
    if (!manualDrag_)
        return false;
    manualDrag_ = false;
    Finish();
    return true;
}

void WindowMover::WindowMoved() {
    if (!systemMoving_)
        return;
    // Where the release is never seen, a drag that went quiet is over all the same.
    if (systemMoveEnds_.hasExpired()) {
        systemMoving_ = false;
        return;
    }
    systemMoveEnds_.setRemainingTime(kSystemMoveGraceMs);
    settle_.start();
}

void WindowMover::Finish() {
    const QPoint p =
        layout::ClampMovedWindow(window_.frameGeometry(), PrimaryScreen(), QGuiApplication::screens().size());
    if (p != window_.pos())
        window_.move(p);
    ended_(p);
}
