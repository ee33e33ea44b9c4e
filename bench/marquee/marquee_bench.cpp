// The marquee and the GIF decoration on a 1920 x 1080 face, measured as whole-process CPU time side by
// side with the same face standing idle, and the marquee's steps as the interval between its repaints.
//   bench_marquee [seconds per run = 20]      (run it on an X server: bench/marquee/run.sh starts Xvfb)
// Targets: marquee at Delay 5, Step 1 <= 10 % of one core, every step on its 5 ms slot; a 20-frame GIF
// <= 2 % of one core.
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFontDatabase>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "display/gif_view.h"
#include "display/gradient_background.h"
#include "display/marquee_text.h"
#include "marquee/gif_bytes.h"

namespace {

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs events for a while (quitting the application would close its windows).
void RunFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs events for `seconds` and returns the process's CPU use in % of one core.
double CpuWhile(int seconds) {
    QElapsedTimer wall;
    const double cpu0 = ProcessCpuSeconds();
    wall.start();
    RunFor(seconds * 1000);
    return 100.0 * (ProcessCpuSeconds() - cpu0) / (static_cast<double>(wall.nsecsElapsed()) / 1e9);
}

// Records when a widget is painted.
class PaintClock : public QObject {
  public:
    explicit PaintClock(QWidget* watched) {
        watched->installEventFilter(this);
        clock_.start();
    }
    std::vector<double> intervalsMs() const {
        std::vector<double> out;
        for (size_t i = 1; i < times_.size(); ++i)
            out.push_back(static_cast<double>(times_[i] - times_[i - 1]) / 1e6);
        return out;
    }
    void reset() { times_.clear(); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            times_.push_back(clock_.nsecsElapsed());
        return false;
    }

  private:
    QElapsedTimer clock_;
    std::vector<qint64> times_;
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
    QTextStream out(stdout);

    GradientBackground face;
    face.setWindowFlag(Qt::FramelessWindowHint);
    face.setGeometry(0, 0, 1920, 1080);
    face.setGradientColorStart(QColor(0xA6, 0xCA, 0xF0));
    face.setGradientColorStop(QColor(0x10, 0x30, 0x70));
    face.setColorStyle(9);

    MarqueeText marquee(&face);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPointSize(48);
    marquee.setFont(font);
    marquee.setFontColor(0xFFFFFF);
    TextEffect shadow;
    shadow.shadow = true;
    marquee.setEffect(shadow);
    marquee.setGeometry(10, 800, 1900, 120);
    marquee.setScrollMode(marquee::ScrollMode::RightToLeft);
    marquee.setStep(1);
    marquee.setDelay(5);
    marquee.setText(QStringLiteral("下一位发言人：第二组 张三 —— Next speaker: group 2"));
    marquee.hide();

    GifView gif(&face);
    std::vector<QColor> frames;
    for (int i = 0; i < 20; ++i)
        frames.push_back(QColor::fromHsv(i * 18, 200, 230));
    const QString gifPath =
        QDir::temp().filePath(QStringLiteral("tickora-bench-%1.gif").arg(QCoreApplication::applicationPid()));
    {
        QFile file(gifPath);
        if (file.open(QIODevice::WriteOnly))
            file.write(gif_bytes::Make(QSize(250, 60), frames, 5));
    }
    gif.load(gifPath);
    gif.move(0, 1080 - gif.height());
    gif.hide();

    face.show();
    RunFor(1000);  // settle: the first paints and the font cache

    const double idle = CpuWhile(seconds);

    PaintClock steps(&marquee);
    marquee.show();
    RunFor(500);
    steps.reset();
    const int rendersBefore = marquee.renderCount();
    const double scrolling = CpuWhile(seconds);
    const std::vector<double> intervals = steps.intervalsMs();
    const int rendersDuring = marquee.renderCount() - rendersBefore;
    marquee.hide();

    gif.show();
    const double animating = CpuWhile(seconds);
    gif.hide();
    QFile::remove(gifPath);

    out << "platform " << QGuiApplication::platformName() << ", " << seconds << " s per run\n";
    out << "idle face:                      " << idle << " % of one core\n";
    out << "marquee Delay 5 Step 1, 1900 px: " << scrolling << " % (target <= 10), " << rendersDuring
        << " renders while scrolling\n";
    out << "  repaints " << intervals.size() + 1 << " (slots " << seconds * 200 << "), interval median "
        << Percentile(intervals, 0.5) << " ms, p99 " << Percentile(intervals, 0.99) << " ms, max "
        << Percentile(intervals, 1.0) << " ms\n";
    out << "GIF 20 frames 250x60 at 50 ms:  " << animating << " % (target <= 2)\n";
    return 0;
}
