#include "display/face/face_look_host.h"

#include "display/face/timer_face.h"
#include "display/looks/phase_flash.h"

FaceLookHost::FaceLookHost(TimerFace& face, bool& colonBlinking, const bool& startingUp,
                           std::function<void()> flashTick, std::function<void()> shown)
    : face_(face), colonBlinking_(colonBlinking), startingUp_(startingUp), shown_(std::move(shown)) {
    flash_.setInterval(looks::PhaseFlash::kIntervalMs);
    QObject::connect(&flash_, &QTimer::timeout, std::move(flashTick));
}

bool FaceLookHost::timeOnlyMode() const {
    return face_.timeOnly();
}

bool FaceLookHost::usesColourKey() const {
    return face_.usesColourKey();
}

void FaceLookHost::setColourKey(ColorValue windowColour) {
    face_.setColourKey(windowColour);
}

void FaceLookHost::repaintButtons() {
    face_.repaintButtons();
}

void FaceLookHost::setDigitColour(ColorValue colour) {
    face_.setDigitColour(colour);
    Shown();
}

int FaceLookHost::timeTextWidth(const QString& text) {
    return face_.timeTextWidth(text);
}

void FaceLookHost::setNote(const QString& text) {
    face_.ShowNote(text);
    Shown();
}

void FaceLookHost::showBalloon(const QString& header, const QString& text, int timeoutMs) {
    face_.showBalloon(header, text, timeoutMs);
}

bool FaceLookHost::showPicture(const QString& path) {
    return face_.showPicture(path);
}

void FaceLookHost::showGradient(ColorValue start, ColorValue stop) {
    face_.showGradient(start, stop);
}

void FaceLookHost::setGradientColours(ColorValue start, ColorValue stop) {
    face_.setGradientColours(start, stop);
}

ColorValue FaceLookHost::gradientStart() const {
    return face_.gradientStart();
}

void FaceLookHost::setGradientDirection(looks::GradientDirection direction) {
    face_.setGradientDirection(direction);
}

void FaceLookHost::setImageStyle(looks::ImageStyle style) {
    face_.setImageStyle(style);
}

void FaceLookHost::startFlashTimer() {
    if (!flash_.isActive())
        flash_.start();
}

void FaceLookHost::Shown() {
    if (shown_)
        shown_();
}
