// A window that holds the keyboard focus the way a slide show does while the timer runs: native Wayland, or
// X11 through XWayland when run with QT_QPA_PLATFORM=xcb. It says on stdout when it becomes or stops being
// the active window and which keys reach it, so a test knows where the focus is and where its key presses
// went. With --full-screen it covers the screen as a running show does, in one colour a screenshot tells apart
// from the timer.
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <cstdio>

#include "show_stand_in.h"

namespace {

class StandIn : public QWidget {
  public:
    StandIn() {
        setWindowTitle(QStringLiteral("show stand-in"));
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor::fromRgb(wayland::kStandInColour));
        setPalette(p);
        setAutoFillBackground(true);
        resize(640, 360);
    }

  protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::WindowActivate)
            Say("active");
        else if (e->type() == QEvent::WindowDeactivate)
            Say("inactive");
        return QWidget::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override { Say("key " + QKeySequence(e->keyCombination()).toString().toUtf8()); }

  private:
    static void Say(const QByteArray& line) {
        std::fputs(line.constData(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    StandIn window;
    if (QApplication::arguments().contains(QStringLiteral("--full-screen")))
        window.showFullScreen();
    else
        window.show();
    return QApplication::exec();
}
