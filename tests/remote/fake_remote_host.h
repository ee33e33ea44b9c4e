#pragma once
// A remote host over a small state machine with the menu's rules (engine/timer_host.h CommandsFor): it
// records every action it ran and every log line.
#include <QStringList>
#include <vector>

#include "engine/timer_host.h"
#include "remote/remote_host.h"

class FakeRemoteHost final : public RemoteHost {
  public:
    RemoteSnapshot state;
    std::vector<RemoteAction> performed;
    QStringList log;
    bool ready = true, stopped = false, paused = false;
    QString adjustRefusal;   // non-empty: the engine refuses adjustments
    QString countToRefusal;  // non-empty: the engine refuses a count to a time of day when it is asked

    FakeRemoteHost() { Sync(); }

    void Sync() {
        const CommandState c = CommandsFor(ready, stopped, paused, true);
        state.canStart = c.start;
        state.canPause = c.pause;
        state.canStop = c.stop;
        state.canReset = c.reset;
        state.startCaption = c.startCaption;
        state.pauseCaption = c.pauseCaption;
        state.state = (!ready && !stopped) ? (paused ? QStringLiteral("paused") : QStringLiteral("running"))
                                           : QStringLiteral("stopped");
    }

    RemoteSnapshot Snapshot() const override { return state; }

    RemoteOutcome Check(const RemoteAction& a) const override {
        const CommandState c = CommandsFor(ready, stopped, paused, true);
        auto refuse = [](const char* why) { return RemoteOutcome{false, QString::fromUtf8(why)}; };
        switch (a.kind) {
            case RemoteActionKind::Start:
                return c.start ? RemoteOutcome{} : refuse("running");
            case RemoteActionKind::Pause:
                return c.pause ? RemoteOutcome{} : refuse("not running");
            case RemoteActionKind::Stop:
                return c.stop ? RemoteOutcome{} : refuse("not running");
            case RemoteActionKind::Reset:
                return c.reset ? RemoteOutcome{} : refuse("not running");
            case RemoteActionKind::Stage:
                return c.settings || stopped ? RemoteOutcome{} : refuse("running");
            default:
                return {};
        }
    }

    RemoteOutcome Perform(const RemoteAction& a) override {
        if (a.kind == RemoteActionKind::Adjust && !adjustRefusal.isEmpty())
            return {false, adjustRefusal};
        if (a.kind == RemoteActionKind::CountDownTo && !countToRefusal.isEmpty())
            return {false, countToRefusal};
        performed.push_back(a);
        switch (a.kind) {
            case RemoteActionKind::Start:
                if (stopped) {
                    stopped = false;
                    ready = true;
                } else {
                    ready = false;
                }
                break;
            case RemoteActionKind::Pause:
                paused = !paused;
                break;
            case RemoteActionKind::Stop:
                stopped = true;
                paused = false;
                break;
            case RemoteActionKind::Stage:
                state.stage = a.stage;
                break;
            case RemoteActionKind::Message:
                state.marquee = a.text;
                break;
            case RemoteActionKind::CountDownTo:
                state.endsAt = a.at.toString(QStringLiteral("HH:mm:ss"));
                break;
            case RemoteActionKind::Flash:
                state.flashing = true;
                break;
            case RemoteActionKind::Blackout:
                state.blackout = a.onGiven ? a.on : !state.blackout;
                break;
            default:
                break;
        }
        Sync();
        return {};
    }

    void Log(const QString& message) override { log << message; }
};
