// The baseline of the memory bench: a bare Qt widgets program showing one full-screen label whose text
// changes every second, as a timer's face at its simplest.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QScreen>
#include <QTime>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel face;
    face.setAlignment(Qt::AlignCenter);
    QFont font = face.font();
    font.setPointSize(300);
    face.setFont(font);
    int seconds = 0;
    const auto show = [&] { face.setText(QTime(0, 0).addSecs(seconds++).toString(QStringLiteral("mm:ss"))); };
    show();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, show);
    tick.start(1000);
    // Full screen also without a window manager, as the timer's face is.
    face.setGeometry(QGuiApplication::primaryScreen()->geometry());
    face.showFullScreen();
    return QApplication::exec();
}
