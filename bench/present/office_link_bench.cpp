// The slide-show link with a real LibreOffice Impress, measured as a whole process:
//  - latency from the office's show start (end) to the timer's start (stop), median and maximum over N shows;
//    target <= 250 ms. Measured from the moment the office returned from starting (ending) the show, on the
//    system's monotonic clock, which the office's helper process and this process share;
//  - CPU of this process while connected to an office with a presentation open and no show running, over
//    the same process idle before connecting; target <= 0.5 % of one core.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/clock.h"
#include "linked_host.h"
#include "office_process.h"
#include "settings/settings_file.h"
#include "support/temp_home.h"

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Share of one core this process uses while the event loop runs for the given time.
double CpuPercent(int seconds) {
    const double cpu0 = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    // A plain event loop: QTest::qWait wakes every few milliseconds by itself.
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    return 100.0 * (CpuSeconds() - cpu0) / (static_cast<double>(wall.elapsed()) / 1000.0);
}

void Report(const char* what, std::vector<double> ms) {
    if (ms.empty()) {
        std::printf("%s: no measurement\n", what);
        return;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%s over %zu shows: median %.0f ms, max %.0f ms (target <= 250 ms)\n", what, ms.size(),
                ms[ms.size() / 2], ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int shows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int idleSeconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
    if (const QString missing = OfficeProcess::Missing(); !missing.isEmpty()) {
        std::printf("%s\n", qPrintable(missing));
        return 0;
    }
    OfficeProcess office;
    QString error;
    if (!office.Start(&error)) {
        std::printf("the office did not start: %s\n", qPrintable(error));
        return 1;
    }
    qputenv("TICKORA_OFFICE_PIPE", office.pipeName().toLatin1());
    qputenv("TICKORA_OFFICE_PROGRAM", "/bin/true");
    const OfficeDriver::Document talk = office.driver().Load(office.MakePresentation(QStringLiteral("Bench.odp")));

    TempHome home;
    home.write(QStringLiteral("js.ini"), "[SYSTEM]\nShowMode=1\njsMode=1\n");
    SettingsFile settings(home.file(QStringLiteral("js.ini")));
    SystemClock clock;
    LinkedHost host;
    TimerEngine engine(settings, host, clock);
    std::unique_ptr<PresentationClient> created = CreatePresentationClient();
    PresentationClient* client = created.get();
    auto link = std::make_unique<PresentationLink>(settings, host, std::move(created));
    host.engine = &engine;
    host.link = link.get();
    engine.LoadProgramme();

    const double baseline = CpuPercent(idleSeconds);
    link->ApplySettingsStep();
    if (!QTest::qWaitFor([&] { return link->Dead() || client->ActivePresentation().has_value(); }, 60000) ||
        link->Dead()) {
        std::printf("the link did not connect\n");
        return 1;
    }
    const double connected = CpuPercent(idleSeconds);
    std::printf(
        "cpu idle %d s: %.3f %% of one core before connecting, %.3f %% connected with a presentation open: "
        "%+.3f %% (target <= 0.5 %%)\n",
        idleSeconds, baseline, connected, connected - baseline);

    std::vector<double> begin;
    std::vector<double> end;
    for (int i = 0; i < shows; ++i) {
        const qint64 started = office.driver().StartShow(talk);
        if (!QTest::qWaitFor([&] { return engine.state() == TimerEngine::State::Running; }, 10000) || !started)
            break;
        begin.push_back(static_cast<double>(std::max<qint64>(0, host.actionTimes.last() - started)) / 1e6);
        QTest::qWait(300);
        const qint64 ended = office.driver().EndShow(talk);
        if (!QTest::qWaitFor([&] { return engine.state() == TimerEngine::State::Stopped; }, 10000) || !ended)
            break;
        end.push_back(static_cast<double>(std::max<qint64>(0, host.actionTimes.last() - ended)) / 1e6);
        QTest::qWait(300);
    }
    Report("show start -> timer start", begin);
    Report("show end -> timer stop", end);
    engine.tick().stop();
    link.reset();
    return 0;
}
