// The remote view's figures, on loopback only:
//  1. latency from a face change (Changed) to a WebSocket viewer holding the new text: median and p99;
//     then to the frame of a real headless Chromium showing the view page that draws the new digits (the
//     page's requestAnimationFrame after the text changed, on the same wall clock);
//  2. 200 viewers connected from a separate process while the tick runs at 500 ms for 20 s: how late the
//     ticks come and how much of a core this process uses;
//  3. the server's memory over 10,000 changes with a viewer that stopped reading, against the same changes
//     with a viewer that reads (the baseline, in the same run): what a stuck phone costs.
// Usage: bench_remote [--seconds N]   (the viewer process is this program with --viewers N --port P)
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <chrono>

#include "engine/clock.h"
#include "remote/http_probe.h"
#include "remote/remote_host.h"
#include "remote/remote_server.h"
#include "support/devtools_driver.h"

namespace {

class BenchHost final : public RemoteHost {
  public:
    RemoteSnapshot state;
    RemoteSnapshot Snapshot() const override { return state; }
    RemoteOutcome Check(const RemoteAction&) const override { return {}; }
    RemoteOutcome Perform(const RemoteAction&) override { return {}; }
    void Log(const QString&) override {}
};

// Runs the event loop idle (as the program's does) until done() or the time is up; done() is looked at every
// millisecond and after every event.
template <class Done>
bool Pump(Done done, int ms) {
    QDeadlineTimer deadline(ms);
    QEventLoop loop;
    QTimer check;
    check.setInterval(1);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    check.start();
    if (!done())
        loop.exec();
    return done();
}

// The event loop alone, for the measured span: no polling of our own.
void Idle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long RssKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// RSS growth (kB) over `changes` state changes of ~1.2 kB each, with one viewer that reads or does not.
long GrowthOverChanges(remote::RemoteServer& server, BenchHost& host, bool reads, int changes) {
    http_probe::RawClient viewer(server.port());
    viewer.Send(http_probe::WebSocketRequest(server.port()));
    viewer.ReceiveStatus(2000);
    Pump([&] { return server.viewerCount() >= 1; }, 2000);
    host.state.marquee = QString(1000, u'm');
    const long before = RssKb();
    for (int i = 0; i < changes; ++i) {
        host.state.note = QString::number(i);
        server.Publish();
        if (reads && i % 50 == 0) {
            Idle(1);
            viewer.Receive(1);
        }
    }
    Idle(200);
    if (reads)
        viewer.Receive(200);
    server.viewerCount();  // the server has taken every change by now
    return RssKb() - before;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// The viewer side: n WebSockets that count what they get until stdin closes or the time is up.
int RunViewers(int n, int port, int seconds) {
    std::vector<std::unique_ptr<QWebSocket>> sockets;
    long messages = 0;
    int open = 0;
    for (int i = 0; i < n; ++i) {
        auto ws = std::make_unique<QWebSocket>();
        QObject::connect(ws.get(), &QWebSocket::textMessageReceived, [&] { ++messages; });
        QObject::connect(ws.get(), &QWebSocket::connected, [&] { ++open; });
        ws->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
        sockets.push_back(std::move(ws));
    }
    Pump([&] { return open == n; }, 20000);
    std::printf("open %d\n", open);
    std::fflush(stdout);
    Idle(seconds * 1000);
    std::printf("messages %ld\n", messages);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto arg = [&](const char* name, int def) {
        const qsizetype i = args.indexOf(QString::fromLatin1(name));
        return i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() : def;
    };
    if (args.contains(QStringLiteral("--viewers")))
        return RunViewers(arg("--viewers", 200), arg("--port", 0), arg("--seconds", 25));
    const int seconds = arg("--seconds", 20);
    const int viewers = 200;

    SystemClock clock;
    BenchHost host;
    remote::RemoteServer server(host, clock);
    remote::RemoteConfig config;
    config.port = 0;
    config.tokenHash = QString(64, u'0');
    // The crowd below comes from one process on one address; a real room has one address per phone.
    config.perAddress = viewers + 8;
    if (!server.Start(config)) {
        std::fprintf(stderr, "server did not start\n");
        return 1;
    }

    // 1. Latency.
    QWebSocket probe;
    QString last;
    QElapsedTimer since;
    std::vector<double> latencies;
    QEventLoop* waiting = nullptr;
    QString needle;
    QObject::connect(&probe, &QWebSocket::textMessageReceived, [&](const QString& m) {
        last = m;
        if (waiting && !needle.isEmpty() && m.contains(needle))
            waiting->quit();
    });
    probe.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(server.port())));
    Pump([&] { return !last.isEmpty(); }, 5000);
    for (int i = 0; i < 300; ++i) {
        const QString text =
            QStringLiteral("%1:%2").arg(i / 60, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
        host.state.timeText = text;
        since.start();
        server.Changed();
        needle = QStringLiteral("\"time\":\"%1\"").arg(text);
        QEventLoop loop;
        waiting = &loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
        waiting = nullptr;
        if (last.contains(needle))
            latencies.push_back(double(since.nsecsElapsed()) / 1e6);
        Idle(5);
    }
    std::printf("tick->viewer latency over %zu changes: median %.2f ms, p99 %.2f ms, max %.2f ms\n", latencies.size(),
                Percentile(latencies, 0.5), Percentile(latencies, 0.99), Percentile(latencies, 1.0));
    probe.close();

    // 1b. To the browser's frame.
    {
        DevToolsDriver browser;
        const QUrl view(QStringLiteral("http://127.0.0.1:%1/").arg(server.port()));
        if (!browser.ok() || !browser.Open(view) ||
            !browser.WaitFor(QStringLiteral("document.getElementById('time')"))) {
            std::printf("tick->browser frame: no browser (%s)\n", qPrintable(browser.error()));
        } else {
            browser.Eval(QStringLiteral(
                "window.__frames = [];"
                "new MutationObserver(() => { const t = document.getElementById('time').textContent;"
                "  requestAnimationFrame(() => window.__frames.push([t, performance.timeOrigin + performance.now()]));"
                "}).observe(document.getElementById('time'), {childList: true, characterData: true, subtree: true});"
                "true"));
            auto wallMs = [] {
                using namespace std::chrono;
                return double(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()) / 1000.0;
            };
            QHash<QString, double> sent;
            for (int i = 0; i < 200; ++i) {
                const QString text = QStringLiteral("B%1").arg(i);
                host.state.timeText = text;
                sent.insert(text, wallMs());
                server.Changed();
                Idle(50);
            }
            Idle(500);
            const QByteArray json = browser.Eval(QStringLiteral("JSON.stringify(window.__frames)")).toString().toUtf8();
            const QJsonArray frames = QJsonDocument::fromJson(json).array();
            std::vector<double> painted;
            for (const QJsonValue& f : frames) {
                const QJsonArray pair = f.toArray();
                const auto it = sent.constFind(pair.at(0).toString());
                if (it != sent.constEnd())
                    painted.push_back(pair.at(1).toDouble() - *it);
            }
            std::printf("tick->browser frame over %zu of %lld changes: median %.2f ms, p99 %.2f ms, max %.2f ms\n",
                        painted.size(), static_cast<long long>(sent.size()), Percentile(painted, 0.5),
                        Percentile(painted, 0.99), Percentile(painted, 1.0));
        }
    }

    // 2. 200 viewers from another process while the tick runs.
    QProcess crowd;
    crowd.setProgram(QCoreApplication::applicationFilePath());
    crowd.setArguments({QStringLiteral("--viewers"), QString::number(viewers), QStringLiteral("--port"),
                        QString::number(server.port()), QStringLiteral("--seconds"), QString::number(seconds + 5)});
    crowd.start();
    Pump([&] { return server.viewerCount() >= viewers; }, 20000);
    std::printf("viewers connected: %d\n", server.viewerCount());
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(500);
    std::vector<double> lateness;
    QElapsedTimer wall;
    int ticks = 0;
    qint64 expected = 500;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        lateness.push_back(double(wall.elapsed() - expected));
        expected += 500;
        ++ticks;
        // What the face does every tick: a new text, sometimes a colour.
        host.state.timeText = QStringLiteral("%1").arg(ticks);
        host.state.digitColour = ticks % 20 < 10 ? QStringLiteral("#ffffff") : QStringLiteral("#ff0000");
        server.Changed();
    });
    const double cpu0 = CpuSeconds();
    wall.start();
    tick.start();
    Idle(seconds * 1000);
    tick.stop();
    const double cpu = CpuSeconds() - cpu0;
    const double elapsed = double(wall.elapsed()) / 1000.0;
    std::printf("with %d viewers for %.1f s: %d ticks, lateness median %.2f ms, p99 %.2f ms, max %.2f ms\n",
                server.viewerCount(), elapsed, ticks, Percentile(lateness, 0.5), Percentile(lateness, 0.99),
                Percentile(lateness, 1.0));
    std::printf("this process (server and tick): %.2f %% of one core\n", 100.0 * cpu / elapsed);
    crowd.waitForFinished(30000);
    std::printf("viewer process: %s", crowd.readAllStandardOutput().replace('\n', ' ').constData());
    std::printf("\n");

    // 3. A viewer that stopped reading, against one that reads.
    const long baseline = GrowthOverChanges(server, host, true, 10'000);
    const long stuck = GrowthOverChanges(server, host, false, 10'000);
    std::printf(
        "RSS growth over 10000 changes of ~1.2 kB: reading viewer %ld kB, stuck viewer %ld kB "
        "(a backlog would be ~12000 kB)\n",
        baseline, stuck);
    return 0;
}
