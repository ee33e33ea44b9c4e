#pragma once
// The main window's side of the slide-show link. The link's actions go straight to the timing engine, so a
// disabled menu item does not stop them; its balloon goes to the window's balloon hint and its lines to the
// operation log, whatever the log switch says (the log switch decides only whether the file is written).
#include <functional>

#include "engine/timer_host.h"
#include "present/presentation_host.h"

class OperationLog;
class TimerEngine;

// The engine's name for a close-countdown step, as the link names it.
CloseCountdown ToCloseCountdown(CountdownKind kind);

class PresentationHostAdapter final : public PresentationHost {
  public:
    using BalloonSink = std::function<void(const QString& header, const QString& text, int timeoutMs)>;

    PresentationHostAdapter(TimerEngine& engine, OperationLog& log, BalloonSink balloon,
                            std::function<void()> showBegan = {});

    void StartAction() override;
    void StopAction() override;
    bool StartReadsClear() const override;
    void SelectStage(int stage) override;
    CountdownCounters Counters() const override;
    void ShowBalloon(const QString& header, const QString& text, int timeoutMs) override;
    void LogLine(const QString& message) override;
    void ShowBegan() override;

  private:
    TimerEngine& engine_;
    OperationLog& log_;
    BalloonSink balloon_;
    std::function<void()> showBegan_;
};
