#pragma once
// What both editions' engines ask of their timer window the same way, once for both: the digits, the note, the
// commands' state, the focus, the title, leaving adjust mode and a plain message. `Host` is the edition's engine
// host interface (TimerHost, LiteHost); the edition's host derives from this, adds the rest and hears of every
// change through the two hooks below.
#include <QString>

#include "app/timer_window.h"
#include "engine/timer_host.h"

template <class Host>
class WindowEngineHost : public Host {
  public:
    void ShowTimeText(const QString& text) override {
        window_.face().ShowTimeText(text);
        Shown(true);
    }
    void ShowNote(const QString& text) override {
        window_.face().ShowNote(text);
        Shown(false);
    }
    void SetCommands(const CommandState& state) override {
        window_.menu().ApplyCommands(state, window_.face());
        CommandsShown();
    }
    void FocusCommand(bool stop) override { window_.face().FocusCommand(stop); }
    bool IsMinimised() const override { return window_.isMinimized(); }
    // The window title is what the taskbar shows. No application display name: Qt would append it to every title
    // on X11 ("04:54 — 04:53").
    void SetApplicationTitle(const QString& title) override { window_.setWindowTitle(title); }
    void LeaveLayoutAdjust() override {
        if (window_.adjustState().on())
            window_.N_adjustClick();
    }
    void ShowMessage(const QString& text) override { window_.MessageBox(QMessageBox::NoIcon, text); }

  protected:
    explicit WindowEngineHost(TimerWindow& window) : window_(window) {}
    // The digits (timeText) or the note changed on the face.
    virtual void Shown(bool /*timeText*/) {}
    // The commands' state changed.
    virtual void CommandsShown() {}

    TimerWindow& window_;
};
