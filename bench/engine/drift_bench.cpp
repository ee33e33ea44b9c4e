// Drift of the counted seconds against true elapsed time: the engine's tick driver (absolute deadlines,
// catch-up) beside a plain periodic 500 ms timer that counts a second on every second event.
// Usage: bench_engine_drift [seconds per scenario, default 60]
// Scenarios: idle; loaded (every core spinning) with the event loop stalled for 1.5 s at random moments.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "engine/timer_engine.h"
#include "settings/settings_file.h"

namespace {

// Statistics of one counter: err = true elapsed at the moment second j is counted - j * 1000.
struct DriftStats {
    qint64 maxAbs = 0;
    qint64 maxAbsOutsideStalls = 0;
    qint64 counted = 0;
    qint64 lastAt = 0;

    void Count(qint64 elapsed, bool nearStall) {
        ++counted;
        lastAt = elapsed;
        const qint64 err = std::llabs(elapsed - counted * 1000);
        maxAbs = std::max(maxAbs, err);
        if (!nearStall)
            maxAbsOutsideStalls = std::max(maxAbsOutsideStalls, err);
    }
    qint64 Lost() const { return lastAt / 1000 - counted; }
};

struct Stalls {
    std::vector<std::pair<qint64, qint64>> windows;  // [begin, end] in elapsed ms
    // Whether the deadline of second j was inside a stall or just after one (its count had to wait).
    bool Near(qint64 deadline) const {
        return std::any_of(windows.begin(), windows.end(),
                           [&](auto w) { return deadline >= w.first - 5 && deadline <= w.second + 100; });
    }
};

// A window that only notes the counted seconds (the presentation step runs once per counted second).
class CountingHost final : public TimerHost {
  public:
    CountingHost(const Clock& clock, qint64& origin, const Stalls& stalls, DriftStats& stats)
        : clock_(clock), origin_(origin), stalls_(stalls), stats_(stats) {}
    void PresentationCountdownStep(CountdownKind) override {
        const qint64 elapsed = clock_.monotonicMs() - origin_;
        stats_.Count(elapsed, stalls_.Near((stats_.counted + 1) * 1000));
    }
    void ShowTimeText(const QString&) override {}
    void CentreTimeLabel(bool) override {}
    bool IsMinimised() const override { return false; }
    void SetApplicationTitle(const QString&) override {}
    void ShowNote(const QString&) override {}
    void ShowStageName(const QString&) override {}
    void SetCommands(const CommandState&) override {}
    void FocusCommand(bool) override {}
    void ShowStageMenu(const StageMenu&) override {}
    void MarkStageDefault(int) override {}
    void LeaveLayoutAdjust() override {}
    void AdvanceMarqueeAfterClear() override {}
    void ShowPhase(QChar, QChar) override {}
    void ApplyPhaseLooks(QChar) override {}
    void PhaseSound(const TimingValues&) override {}
    void FinalSecondSound(const TimingValues&) override {}
    bool PauseSound(const TimingValues&) override { return false; }
    bool ContinueSound(const TimingValues&) override { return false; }
    void StopSound(const TimingValues&, OvertimeAction) override {}
    void PresentationTimeUp() override {}
    void Log(const QString&) override {}
    void ShowMessage(const QString&) override {}

  private:
    const Clock& clock_;
    qint64& origin_;
    const Stalls& stalls_;
    DriftStats& stats_;
};

void RunScenario(const char* name, int seconds, bool loaded) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("js.ini"));
    SettingsFile settings(path);
    settings.WriteInteger(QStringLiteral("SYSTEM"), QStringLiteral("jsMode"), 0);
    settings.WriteInteger(QStringLiteral("TIME1"), QStringLiteral("Time_M_ST"), 999);

    SystemClock clock;
    qint64 origin = 0;
    Stalls stalls;
    DriftStats ours, plain;
    CountingHost host(clock, origin, stalls, ours);
    TimerEngine engine(settings, host, clock);
    engine.LoadProgramme();

    std::atomic<bool> spinning{loaded};
    std::vector<std::thread> busy;
    if (loaded) {
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i)
            busy.emplace_back([&spinning] {
                volatile unsigned long sink = 0;
                while (spinning.load(std::memory_order_relaxed))
                    sink = sink + 1;
            });
    }

    QTimer plainTimer;
    plainTimer.setTimerType(Qt::PreciseTimer);
    plainTimer.setInterval(500);
    qint64 plainEvents = 0;
    QObject::connect(&plainTimer, &QTimer::timeout, [&] {
        if (++plainEvents % 2 == 0)
            plain.Count(clock.monotonicMs() - origin, stalls.Near((plain.counted + 1) * 1000));
    });

    std::mt19937 random(12345);
    QTimer stallTimer;
    stallTimer.setSingleShot(true);
    const auto armStall = [&] { stallTimer.start(std::uniform_int_distribution<int>(3000, 9000)(random)); };
    QObject::connect(&stallTimer, &QTimer::timeout, [&] {
        const qint64 begin = clock.monotonicMs() - origin;
        while (clock.monotonicMs() - origin < begin + 1500) {
        }
        stalls.windows.emplace_back(begin, clock.monotonicMs() - origin);
        armStall();
    });

    origin = clock.monotonicMs();
    engine.Action_startExecute();
    plainTimer.start();
    if (loaded)
        armStall();
    QTimer::singleShot(seconds * 1000 + 250, Qt::PreciseTimer, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();

    spinning = false;
    for (auto& t : busy)
        t.join();
    std::printf("%-28s %-14s %8lld %14lld %6lld %8lld\n", name, "tick driver", static_cast<long long>(ours.maxAbs),
                static_cast<long long>(ours.maxAbsOutsideStalls), static_cast<long long>(ours.Lost()),
                static_cast<long long>(ours.counted));
    std::printf("%-28s %-14s %8lld %14lld %6lld %8lld\n", name, "plain 500 ms", static_cast<long long>(plain.maxAbs),
                static_cast<long long>(plain.maxAbsOutsideStalls), static_cast<long long>(plain.Lost()),
                static_cast<long long>(plain.counted));
    std::printf("%-28s %zu stalls of 1.5 s\n", "", stalls.windows.size());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    std::printf("%d s per scenario; err = |true elapsed at the count of second j - j s|, target <= 50 ms\n", seconds);
    std::printf("%-28s %-14s %8s %14s %6s %8s\n", "scenario", "counter", "max ms", "outside stall", "lost", "counted");
    RunScenario("idle", seconds, false);
    RunScenario("loaded + 1.5 s stalls", seconds, true);
    return 0;
}
