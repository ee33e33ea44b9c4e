// How fast the built program's blackout and flash reach a live viewer, on loopback under an X server:
//  - blackout: from writing POST /api/actions/blackout {"on": ...} (on and off in turn) to the viewer's
//    WebSocket delivering a state whose "blackout" is the new value;
//  - flash: from writing POST /api/actions/flash to a state with "flashing": true (each flash runs out first);
//  - the baseline, interleaved with the blackouts: the round trip of GET /api/state.
// Each request goes on a connection of its own, opened before the clock starts.
// Usage: bench_remote_room [--samples N] [--flashes N]   (needs DISPLAY: scripts/headless-env, start_xvfb)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "remote/remote_token.h"

namespace {

constexpr const char* kToken = "6e5d4c3b2a1908f7e6d5c4b3a2918070";

quint16 FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

void Idle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void Report(const char* what, const std::vector<double>& v, int asked) {
    std::printf("%s over %zu of %d: median %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms\n", what, v.size(), asked,
                Percentile(v, 0.5), Percentile(v, 0.9), Percentile(v, 0.99), Percentile(v, 1.0));
}

// The status of a complete HTTP answer in `data`; 0 while more is to come.
int CompleteStatus(const QByteArray& data) {
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0)
        return 0;
    const QByteArray head = data.left(end).toLower();
    const qsizetype at = head.indexOf("content-length:");
    const int length = at < 0 ? 0 : head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toInt();
    if (data.size() < end + 4 + length)
        return 0;
    const QList<QByteArray> line = head.left(head.indexOf("\r\n")).split(' ');
    return line.size() > 1 ? std::max(1, line[1].toInt()) : 1;
}

// The viewer and the requests, on this thread's event loop: nothing polls, each wait ends on the event itself.
class Probe {
  public:
    explicit Probe(quint16 port) : port_(port) {
        QObject::connect(&viewer_, &QWebSocket::textMessageReceived, [this](const QString& m) {
            const double at = Ms();
            ++messages_;
            if (awaited_ && seenMs_ < 0 && awaited_(QJsonDocument::fromJson(m.toUtf8()).object())) {
                seenMs_ = at;
                Settle();
            }
        });
    }

    bool OpenViewer() {
        viewer_.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port_)));
        return Await([](const QJsonObject& s) { return s.contains(u"blackout"); }, 5000);
    }
    void CloseViewer() { viewer_.close(); }

    // Runs the loop until the viewer has a state like this (or ms pass).
    bool Await(std::function<bool(const QJsonObject&)> awaited, int ms) {
        QEventLoop l;
        awaited_ = std::move(awaited);
        seenMs_ = -1;
        answered_ = true;
        loop_ = &l;
        QTimer::singleShot(ms, &l, &QEventLoop::quit);
        l.exec();
        loop_ = nullptr;
        return seenMs_ >= 0;
    }

    struct Timed {
        int status = 0;
        double answerMs = -1;  // the whole answer in
        double seenMs = -1;    // the awaited state at the viewer
    };
    // One request; with `awaited` the loop runs until the viewer has that state too.
    Timed Send(const QByteArray& request, std::function<bool(const QJsonObject&)> awaited) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port_);
        if (!s.waitForConnected(2000))
            return {};
        Timed t;
        QByteArray data;
        QEventLoop l;
        QObject::connect(&s, &QTcpSocket::readyRead, &l, [&] {
            const double at = Ms();
            data += s.readAll();
            if (t.status == 0 && (t.status = CompleteStatus(data)) != 0) {
                t.answerMs = at;
                answered_ = true;
                Settle();
            }
        });
        QObject::connect(&s, &QTcpSocket::disconnected, &l, [&] {
            if (t.status == 0)
                l.quit();
        });
        QTimer::singleShot(5000, &l, &QEventLoop::quit);
        awaited_ = std::move(awaited);
        seenMs_ = -1;
        answered_ = false;
        loop_ = &l;
        since_.start();
        s.write(request);
        l.exec();
        loop_ = nullptr;
        t.seenMs = seenMs_;
        return t;
    }

    QByteArray Post(const QByteArray& action, const QByteArray& body) const {
        return "POST /api/actions/" + action + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port_) +
               "\r\nAuthorization: Bearer " + kToken +
               "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" +
               body;
    }
    QByteArray GetState() const {
        return "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port_) + "\r\n\r\n";
    }
    long messages() const { return messages_; }

  private:
    double Ms() const { return double(since_.nsecsElapsed()) / 1e6; }
    void Settle() {
        if (loop_ && answered_ && (!awaited_ || seenMs_ >= 0))
            loop_->quit();
    }

    quint16 port_;
    QWebSocket viewer_;
    QElapsedTimer since_;
    std::function<bool(const QJsonObject&)> awaited_;
    double seenMs_ = -1;
    bool answered_ = false;
    QEventLoop* loop_ = nullptr;
    long messages_ = 0;
};

std::function<bool(const QJsonObject&)> Field(const char* name, bool value) {
    return [key = QString::fromLatin1(name), value](const QJsonObject& s) {
        return s.contains(key) && s.value(key).toBool() == value;
    };
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto arg = [&](const char* name, int def) {
        const qsizetype i = args.indexOf(QString::fromLatin1(name));
        return i >= 0 && i + 1 < args.size() ? std::max(1, args[i + 1].toInt()) : def;
    };
    const int samples = arg("--samples", 200);
    const int flashes = arg("--flashes", 20);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::printf("blackout and flash to a viewer: skipped (no DISPLAY; source scripts/headless-env, start_xvfb)\n");
        return 0;
    }

    QTemporaryDir home;
    const quint16 port = FreePort();
    {
        QFile ini(home.filePath(QStringLiteral("js.ini")));
        if (!home.isValid() || !ini.open(QIODevice::WriteOnly) ||
            ini.write(QStringLiteral("[Remote]\nEnabled=1\nPort=%1\nTokenHash=%2\n")
                          .arg(port)
                          .arg(remote::HashToken(kToken))
                          .toUtf8()) < 0) {
            std::fprintf(stderr, "cannot write the program folder\n");
            return 1;
        }
    }
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TICKORA_HOME"), home.path());
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("zh_CN"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.start(QStringLiteral(TICKORA_BIN), {});
    if (!program.waitForStarted(10000)) {
        std::fprintf(stderr, "%s did not start\n", TICKORA_BIN);
        return 1;
    }

    Probe probe(port);
    bool up = false;
    for (int i = 0; i < 150 && !up && program.state() == QProcess::Running; ++i) {
        up = probe.Send(probe.GetState(), {}).status == 200;
        if (!up)
            Idle(100);
    }
    if (!up || !probe.OpenViewer()) {
        std::fprintf(stderr, "no remote server on port %u\n", unsigned(port));
        program.kill();
        program.waitForFinished(5000);
        return 1;
    }
    Idle(1000);  // the window settles

    // Blackout on and off in turn, each after a GET of the state (the baseline, in the same conditions).
    std::vector<double> blackout, answered, state;
    int refused = 0;
    for (int i = 0; i < samples; ++i) {
        const Probe::Timed get = probe.Send(probe.GetState(), {});
        if (get.status == 200)
            state.push_back(get.answerMs);
        Idle(20);
        const bool on = i % 2 == 0;
        const Probe::Timed post =
            probe.Send(probe.Post("blackout", on ? "{\"on\":true}" : "{\"on\":false}"), Field("blackout", on));
        if (post.status != 200)
            ++refused;
        else if (post.seenMs >= 0) {
            blackout.push_back(post.seenMs);
            answered.push_back(post.answerMs);
        }
        Idle(20);
    }

    // A flash lasts seconds and a new one while it runs changes no state: each runs out before the next.
    std::vector<double> flash;
    for (int i = 0; i < flashes; ++i) {
        const Probe::Timed post = probe.Send(probe.Post("flash", {}), Field("flashing", true));
        if (post.status != 200)
            ++refused;
        else if (post.seenMs >= 0)
            flash.push_back(post.seenMs);
        probe.Await(Field("flashing", false), 10000);
        Idle(20);
    }

    Report("blackout POST -> viewer state", blackout, samples);
    Report("  blackout POST answered", answered, samples);
    Report("flash POST -> viewer state", flash, flashes);
    Report("baseline GET /api/state round trip", state, samples);
    const double base = Percentile(state, 0.5);
    std::printf("median(blackout)/median(GET state): %.1f   (refused %d, viewer messages %ld)\n",
                base > 0 ? Percentile(blackout, 0.5) / base : 0.0, refused, probe.messages());

    probe.CloseViewer();
    program.terminate();
    const bool ended = program.waitForFinished(10000);
    if (!ended) {
        program.kill();
        program.waitForFinished(5000);
    }
    std::printf("tickora after SIGTERM: %s, exit code %d\n", ended ? "ended" : "killed", program.exitCode());
    return 0;
}
