#pragma once
// What the phase looks need from the main window: its widgets and its flash timer. The phase codes come
// as arguments from the engine. The main window implements it; every call happens on the GUI thread.
#include <QChar>
#include <QString>

#include "display/looks/background_style.h"
#include "settings/color_value.h"

namespace looks {

class PhaseLookHost {
  public:
    virtual ~PhaseLookHost() = default;

    // The session's separator flag ([TIMELABEL] MaoHao as loaded).
    virtual bool colonBlinking() const = 0;
    virtual void setColonBlinking(bool on) = 0;

    // Window.
    virtual bool timeOnlyMode() const = 0;                   // ShowMode 1
    virtual bool usesColourKey() const = 0;                  // time-only mode with the background keyed out
    virtual void setColourKey(ColorValue windowColour) = 0;  // window colour and colour key
    virtual bool startingUp() const = 0;                     // the first settings load inside window creation runs
    virtual void repaintButtons() = 0;                       // the six buttons pick up a new background

    // Time label and note label.
    virtual void setDigitColour(ColorValue colour) = 0;
    // Width of the time label showing `text` in its font, measured with its effect transparency off;
    // the label's text and transparency are as before when this returns.
    virtual int timeTextWidth(const QString& text) = 0;
    virtual void setNote(const QString& text) = 0;
    // A non-blocking balloon at the time label, closed after timeoutMs.
    virtual void showBalloon(const QString& header, const QString& text, int timeoutMs) = 0;

    // Background.
    // Shows the picture over the gradient, which stays underneath with its last colours. Returns false,
    // changing nothing, when the file cannot be decoded.
    virtual bool showPicture(const QString& path) = 0;
    // Picture off, gradient on with these colours.
    virtual void showGradient(ColorValue start, ColorValue stop) = 0;
    // Only the two gradient colours (the flash); whether picture or gradient shows is left as it is.
    virtual void setGradientColours(ColorValue start, ColorValue stop) = 0;
    virtual ColorValue gradientStart() const = 0;
    virtual void setGradientDirection(GradientDirection direction) = 0;
    virtual void setImageStyle(ImageStyle style) = 0;

    // The 250 ms flash timer; each timeout calls PhaseLooks::Timer2Timer. Started only while stopped.
    virtual void startFlashTimer() = 0;
    virtual void stopFlashTimer() = 0;
};

}  // namespace looks
