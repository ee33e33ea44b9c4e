#pragma once
// The main window's part in the slide-show link, for tests: the engine's presentation steps go to the link,
// the link's actions to the engine, and what the link shows or logs is recorded.
#include <QStringList>
#include <chrono>

#include "engine/recording_host.h"
#include "engine/timer_engine.h"
#include "present/presentation_host.h"
#include "present/presentation_link.h"

struct Balloon {
    QString at;  // the counters when it was asked for, "m:ss"
    QString header;
    QString text;
    int timeoutMs;
};

class LinkedHost final : public RecordingHost, public PresentationHost {
  public:
    TimerEngine* engine = nullptr;
    PresentationLink* link = nullptr;
    QStringList actions;        // "start", "stop", "stage <n>"
    QList<qint64> actionTimes;  // when each action ran, std::chrono::steady_clock nanoseconds
    QStringList linkLogs;
    QList<Balloon> balloons;

    QStringList balloonMoments() const {
        QStringList out;
        for (const Balloon& b : balloons)
            out << b.at;
        return out;
    }

    void PresentationCountdownStep(CountdownKind kind) override {
        static constexpr CloseCountdown kMap[] = {CloseCountdown::CountUp, CloseCountdown::CountDownBeforeZero,
                                                  CloseCountdown::CountDownOvertime};
        link->PresentationCountdownStep(kMap[static_cast<int>(kind)]);
    }
    void PresentationTimeUp() override { link->PresentationTimeUp(); }

    void StartAction() override {
        Record(QStringLiteral("start"));
        engine->Action_startExecute();
    }
    void StopAction() override {
        Record(QStringLiteral("stop"));
        engine->Action_stopExecute();
    }
    bool StartReadsClear() const override { return engine->Commands().startCaption == QStringLiteral("清零"); }
    void SelectStage(int stage) override {
        Record(QStringLiteral("stage %1").arg(stage));
        engine->SelectStage(stage);
    }
    CountdownCounters Counters() const override {
        const TimerSession& s = engine->session();
        return {s.Minutes, s.Seconds, s.StandardMinutes, s.StandardSeconds};
    }
    void ShowBalloon(const QString& header, const QString& text, int timeoutMs) override {
        const TimerSession& s = engine->session();
        balloons << Balloon{QStringLiteral("%1:%2").arg(s.Minutes).arg(s.Seconds, 2, 10, QLatin1Char('0')), header,
                            text, timeoutMs};
    }
    void LogLine(const QString& message) override { linkLogs << message; }

  private:
    void Record(const QString& action) {
        actions << action;
        actionTimes << std::chrono::steady_clock::now().time_since_epoch().count();
    }
};
