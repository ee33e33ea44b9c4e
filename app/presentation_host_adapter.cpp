#include "app/presentation_host_adapter.h"

#include <utility>

#include "desktop/operation_log.h"
#include "engine/timer_engine.h"

CloseCountdown ToCloseCountdown(CountdownKind kind) {
    switch (kind) {
        case CountdownKind::CountUp:
            return CloseCountdown::CountUp;
        case CountdownKind::CountDownBeforeZero:
            return CloseCountdown::CountDownBeforeZero;
        case CountdownKind::CountDownOvertime:
            return CloseCountdown::CountDownOvertime;
    }
    return CloseCountdown::CountUp;
}

PresentationHostAdapter::PresentationHostAdapter(TimerEngine& engine, OperationLog& log, BalloonSink balloon,
                                                 std::function<void()> showBegan)
    : engine_(engine), log_(log), balloon_(std::move(balloon)), showBegan_(std::move(showBegan)) {}

void PresentationHostAdapter::ShowBegan() {
    if (showBegan_)
        showBegan_();
}

void PresentationHostAdapter::StartAction() {
    engine_.Action_startExecute();
}

void PresentationHostAdapter::StopAction() {
    engine_.Action_stopExecute();
}

bool PresentationHostAdapter::StartReadsClear() const {
    // The start item reads "清零" exactly while a stopped result is shown.
    return engine_.state() == TimerEngine::State::Stopped;
}

void PresentationHostAdapter::SelectStage(int stage) {
    engine_.SelectStage(stage);
}

CountdownCounters PresentationHostAdapter::Counters() const {
    const TimerSession& s = engine_.session();
    return {s.Minutes, s.Seconds, s.StandardMinutes, s.StandardSeconds};
}

void PresentationHostAdapter::ShowBalloon(const QString& header, const QString& text, int timeoutMs) {
    balloon_(header, text, timeoutMs);
}

void PresentationHostAdapter::LogLine(const QString& message) {
    log_.LogLine(message);
}
