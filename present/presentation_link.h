#pragma once
// The slide-show link: the timer follows the slide shows of a presentation program. It resets the display
// when a presentation is opened or closed, starts timing when a show begins and stops when it ends, can take
// the stage from the file name, and warns before it closes the presentation once the standard time and a
// grace period have run out.
//
// The main window owns one, implements PresentationHost, runs ApplySettingsStep at the end of every settings
// load and forwards the timer's two steps. The link never follows slide shows in full-screen mode.
//
// Connection states: not connected (start, link off) -> connected (Connect accepted) -> dead (the client
// failed to connect or lost its connection; it is destroyed and the link stays dead for the run, without a
// message). Once connected the client stays connected even when the link is switched off; the handlers then
// ignore its events.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "present/presentation_client.h"
#include "present/presentation_host.h"

class SettingsFile;

class PresentationLink final : private PresentationEvents {
  public:
    static constexpr int kBalloonTimeoutMs = 1500;

    PresentationLink(const SettingsFile& settings, PresentationHost& host, std::unique_ptr<PresentationClient> client);
    // The client is made when the link is first switched on: a timer that never follows a show never
    // loads the office's libraries.
    using ClientFactory = std::function<std::unique_ptr<PresentationClient>()>;
    PresentationLink(const SettingsFile& settings, PresentationHost& host, ClientFactory makeClient);
    ~PresentationLink() override;
    PresentationLink(const PresentationLink&) = delete;
    PresentationLink& operator=(const PresentationLink&) = delete;

    // The end of ApplySettings: reads the link's settings and connects when the link is on.
    void ApplySettingsStep();

    // The timer's steps: once per counted second with the counters after the count, and when overtime
    // begins. Errors of the presentation program never reach the timer.
    void PresentationCountdownStep(CloseCountdown kind);
    void PresentationTimeUp();

    // The event handlers; each does nothing while the link is off.
    void PPAPresentationOpen(const Presentation& presentation);
    void PPASlideShowBegin(const Presentation& presentation);
    void PPASlideShowEnd(const Presentation& presentation);
    void PPAPresentationClose(const Presentation& presentation);

    bool LinkOn() const { return linkOn_; }
    bool AutoCloseOn() const { return autoClose_; }
    bool Connected() const { return connected_ && client_; }
    bool Dead() const { return !client_ && !makeClient_; }

  private:
    void PresentationOpen(const Presentation& p) override { PPAPresentationOpen(p); }
    void SlideShowBegin(const Presentation& p) override { PPASlideShowBegin(p); }
    void SlideShowEnd(const Presentation& p) override { PPASlideShowEnd(p); }
    void PresentationClose(const Presentation& p) override { PPAPresentationClose(p); }
    void ConnectionFailed() override;

    void Die();
    void CloseActivePresentation();

    const SettingsFile& settings_;
    PresentationHost& host_;
    std::unique_ptr<PresentationClient> client_;
    ClientFactory makeClient_;
    // A failed client is destroyed once the event that reported the failure has returned into it.
    std::unique_ptr<PresentationClient> retired_;
    QObject retireContext_;
    bool connected_ = false;

    // As read at the last settings load.
    bool linkOn_ = false;
    bool autoClose_ = false;
    int graceSecs_ = 0;
    bool closedForTimeUp_ = false;  // the countdown step of this second closed at the close moment
    int hintSecs_ = 0;
    QString hintBefore_;
    QString hintAfter_;
};
