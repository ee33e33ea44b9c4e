#pragma once
// The phase looks (display/looks/) drawn on a face: the digits' colour, the note, the balloon, the background and
// the time-only colour key go to the face; the separator's blinking is the session's flag; the flash runs on a
// 250 ms timer of the host's own. Every call comes on the GUI thread.
#include <QTimer>
#include <functional>

#include "display/looks/phase_look_host.h"

class TimerFace;

class FaceLookHost : public looks::PhaseLookHost {
  public:
    // colonBlinking: the session's separator flag; startingUp: true while the window's first settings load runs;
    // flashTick: each timeout of the flash timer (PhaseLooks::Timer2Timer); shown: after the note or the digits'
    // colour changed (a remote view follows them), may be empty.
    FaceLookHost(TimerFace& face, bool& colonBlinking, const bool& startingUp, std::function<void()> flashTick,
                 std::function<void()> shown = {});

    bool colonBlinking() const override { return colonBlinking_; }
    void setColonBlinking(bool on) override { colonBlinking_ = on; }
    bool timeOnlyMode() const override;
    bool usesColourKey() const override;
    void setColourKey(ColorValue windowColour) override;
    bool startingUp() const override { return startingUp_; }
    void repaintButtons() override;
    void setDigitColour(ColorValue colour) override;
    int timeTextWidth(const QString& text) override;
    void setNote(const QString& text) override;
    void showBalloon(const QString& header, const QString& text, int timeoutMs) override;
    bool showPicture(const QString& path) override;
    void showGradient(ColorValue start, ColorValue stop) override;
    void setGradientColours(ColorValue start, ColorValue stop) override;
    ColorValue gradientStart() const override;
    void setGradientDirection(looks::GradientDirection direction) override;
    void setImageStyle(looks::ImageStyle style) override;
    void startFlashTimer() override;
    void stopFlashTimer() override { flash_.stop(); }

  protected:
    TimerFace& face_;

  private:
    void Shown();

    bool& colonBlinking_;
    const bool& startingUp_;
    std::function<void()> shown_;
    QTimer flash_;
};
