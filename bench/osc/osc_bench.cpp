// The OSC listener's figures, on loopback only:
//  1. latency from a desk's datagram leaving the sender to the named action running on the GUI thread
//     (the state change applied): median and p99, target <= 5 ms;
//  2. the round trip from the datagram to the subscriber hearing the new state.
// The whole program's CPU with 32 subscribers is cpu_osc_subscribers.sh beside this file, which runs this
// program as the subscribers: bench_osc --subscribers N --port P --seconds S.
#include <lo/lo.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/clock.h"
#include "osc/osc_server.h"
#include "remote/remote_host.h"

namespace {

class BenchHost final : public RemoteHost {
  public:
    RemoteSnapshot state;
    std::function<void()> performed;
    RemoteSnapshot Snapshot() const override { return state; }
    RemoteOutcome Check(const RemoteAction&) const override { return {}; }
    RemoteOutcome Perform(const RemoteAction&) override {
        state.state = state.state == u"running" ? QStringLiteral("paused") : QStringLiteral("running");
        if (performed)
            performed();
        return {};
    }
    void Log(const QString&) override {}
};

QByteArray Datagram(const char* path, std::optional<int> arg = std::nullopt) {
    lo_message m = lo_message_new();
    if (arg)
        lo_message_add_int32(m, *arg);
    QByteArray out(qsizetype(lo_message_length(m, path)), Qt::Uninitialized);
    lo_message_serialise(m, path, out.data(), nullptr);
    lo_message_free(m);
    return out;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void Idle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The subscriber side: n sockets that subscribe (and renew every 20 s) and count what they hear.
int RunSubscribers(int n, quint16 port, int seconds) {
    std::vector<std::unique_ptr<QUdpSocket>> sockets;
    std::vector<long> heard(size_t(n), 0);
    const QByteArray subscribe = Datagram("/tickora/subscribe");
    for (int i = 0; i < n; ++i) {
        auto s = std::make_unique<QUdpSocket>();
        s->bind(QHostAddress::LocalHost, 0);
        QUdpSocket* raw = s.get();
        QObject::connect(raw, &QUdpSocket::readyRead, [raw, &heard, i] {
            while (raw->hasPendingDatagrams()) {
                const QByteArray d = raw->receiveDatagram().data();
                if (d.startsWith("/tickora/time"))
                    ++heard[size_t(i)];
            }
        });
        sockets.push_back(std::move(s));
    }
    auto renew = [&] {
        for (auto& s : sockets)
            s->writeDatagram(subscribe, QHostAddress::LocalHost, port);
    };
    renew();
    QTimer renewal;
    QObject::connect(&renewal, &QTimer::timeout, renew);
    renewal.start(20'000);
    Idle(2000);  // every subscriber's first answer in
    std::vector<long> before = heard;
    Idle(seconds * 1000);
    long least = -1, most = 0, total = 0;
    for (int i = 0; i < n; ++i) {
        const long got = heard[size_t(i)] - before[size_t(i)];
        least = least < 0 ? got : std::min(least, got);
        most = std::max(most, got);
        total += got;
    }
    std::printf("%d subscribers over %d s heard /tickora/time %.2f times a second each (least %ld, most %ld)\n", n,
                seconds, double(total) / n / seconds, least, most);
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
    if (args.contains(QStringLiteral("--subscribers")))
        return RunSubscribers(arg("--subscribers", 32), quint16(arg("--port", 8422)), arg("--seconds", 60));
    const int samples = arg("--samples", 1000);

    SystemClock clock;
    BenchHost host;
    host.state.timeText = QStringLiteral("05:00");
    host.state.remaining = 300;
    osc::OscServer server(host, clock);
    osc::OscConfig config;
    config.enabled = true;
    config.port = 0;
    if (!server.Start(config)) {
        std::fprintf(stderr, "listener did not start\n");
        return 1;
    }
    QUdpSocket desk;
    desk.bind(QHostAddress::LocalHost, 0);
    const QByteArray pause = Datagram("/tickora/pause");

    // 1. Datagram sent -> action applied on the GUI thread.
    std::vector<double> applied;
    QElapsedTimer since;
    for (int i = 0; i < samples; ++i) {
        QEventLoop loop;
        host.performed = [&] {
            applied.push_back(double(since.nsecsElapsed()) / 1e6);
            loop.quit();
        };
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        since.start();
        desk.writeDatagram(pause, QHostAddress::LocalHost, server.port());
        loop.exec();
        host.performed = nullptr;
        Idle(2);
    }
    std::printf(
        "OSC command -> state change applied over %zu of %d commands: median %.3f ms, p99 %.3f ms, max %.3f ms "
        "(target <= 5 ms)\n",
        applied.size(), samples, Percentile(applied, 0.5), Percentile(applied, 0.99), Percentile(applied, 1.0));

    // 2. Datagram sent -> the subscriber hears the new state.
    desk.writeDatagram(Datagram("/tickora/subscribe"), QHostAddress::LocalHost, server.port());
    QDeadlineTimer ready(2000);
    while (!desk.hasPendingDatagrams() && !ready.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::vector<double> heard;
    for (int i = 0; i < samples; ++i) {
        while (desk.hasPendingDatagrams())
            desk.receiveDatagram();
        const QByteArray expected = host.state.state == u"running" ? QByteArray("paused") : QByteArray("running");
        QEventLoop loop;
        auto conn = QObject::connect(&desk, &QUdpSocket::readyRead, [&] {
            while (desk.hasPendingDatagrams()) {
                const QByteArray d = desk.receiveDatagram().data();
                if (d.startsWith("/tickora/state") && d.contains(expected)) {
                    heard.push_back(double(since.nsecsElapsed()) / 1e6);
                    loop.quit();
                }
            }
        });
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        since.start();
        desk.writeDatagram(pause, QHostAddress::LocalHost, server.port());
        loop.exec();
        QObject::disconnect(conn);
        Idle(2);
    }
    std::printf(
        "OSC command -> subscriber hears the new state over %zu of %d commands: median %.3f ms, p99 %.3f ms, "
        "max %.3f ms\n",
        heard.size(), samples, Percentile(heard, 0.5), Percentile(heard, 0.99), Percentile(heard, 1.0));
    return 0;
}
