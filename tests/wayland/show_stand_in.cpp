// A native Wayland window that holds the keyboard focus the way a full-screen slide show does while the
// timer runs behind it. It says on stdout when it becomes or stops being the active window and which keys
// reach it, so a test knows where the focus is and where its key presses went.
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <cstdio>

namespace {

class StandIn : public QWidget {
  public:
    StandIn() {
        setWindowTitle(QStringLiteral("show stand-in"));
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
    window.show();
    return QApplication::exec();
}
