/*
 * Stands in for the main window that the phase looks drive, holding plain fields in place of
 * widgets. Getters return state a test sets, such as blinking or startUp. Each setter stores what
 * it would change and appends one formatted line to calls, in call order. Tests compare those
 * lines, or the batch returned by take, with exact lists, so the string formats are part of what
 * is tested. showPicture really decodes the file with QImage, so undecodable or missing pictures
 * fail just as a widget's would.
 */
#pragma once
// A main window stand-in for the phase looks: holds the state a widget would and records every call
// as one line ("gradient 1 2", "note text", ...) in the order it came.
#include <QImage>
#include <QMap>
#include <QStringList>

#include "display/looks/phase_look_host.h"

class FakePhaseLookHost : public looks::PhaseLookHost {
  public:
    // Session and window state a test sets.
    bool blinking = true;
    bool timeOnly = false;
    bool colourKeyed = false;
    bool startUp = true;
    // Both the blank and the colon measure 20 by default, which lets the colon keep blinking. Text
    // not in the map measures 0, through QMap::value.
    QMap<QString, int> widths{{QStringLiteral(" "), 20}, {QStringLiteral(":"), 20}};

    // Widget state the calls leave.
    ColorValue start = 0;
    ColorValue stop = 0;
    bool pictureShown = false;
    bool timerRunning = false;
    QString note;
    QStringList calls;

    // Returns and clears the log, so the next check sees only the calls made after this one.
    QStringList take() {
        QStringList out = calls;
        calls.clear();
        return out;
    }

    bool colonBlinking() const override { return blinking; }
    void setColonBlinking(bool on) override {
        blinking = on;
        calls << QStringLiteral("blinking %1").arg(on);
    }
    bool timeOnlyMode() const override { return timeOnly; }
    bool usesColourKey() const override { return colourKeyed; }
    void setColourKey(ColorValue windowColour) override { calls << QStringLiteral("key %1").arg(windowColour); }
    bool startingUp() const override { return startUp; }
    void repaintButtons() override { calls << QStringLiteral("buttons"); }
    void setDigitColour(ColorValue colour) override { calls << QStringLiteral("digits %1").arg(colour); }
    // Every measurement is logged, so a test can count how many times the width check measured.
    int timeTextWidth(const QString& text) override {
        calls << QStringLiteral("measure '%1'").arg(text);
        return widths.value(text);
    }
    void setNote(const QString& text) override {
        note = text;
        calls << QStringLiteral("note ") + text;
    }
    void showBalloon(const QString& header, const QString& text, int timeoutMs) override {
        calls << QStringLiteral("balloon %1|%2|%3").arg(header, text).arg(timeoutMs);
    }
    // Returns false without logging or marking anything when the image does not decode. The looks
    // then fall back to the gradient.
    bool showPicture(const QString& path) override {
        if (QImage(path).isNull())
            return false;
        pictureShown = true;
        calls << QStringLiteral("picture ") + path;
        return true;
    }
    // A gradient replaces any picture, so pictureShown is cleared.
    void showGradient(ColorValue s, ColorValue e) override {
        pictureShown = false;
        start = s;
        stop = e;
        calls << QStringLiteral("gradient %1 %2").arg(s).arg(e);
    }
    // Unlike showGradient, this leaves pictureShown alone and logs "colours". Flash ticks use this
    // form.
    void setGradientColours(ColorValue s, ColorValue e) override {
        start = s;
        stop = e;
        calls << QStringLiteral("colours %1 %2").arg(s).arg(e);
    }
    ColorValue gradientStart() const override { return start; }
    void setGradientDirection(looks::GradientDirection d) override {
        calls << QStringLiteral("direction %1").arg(static_cast<int>(d));
    }
    void setImageStyle(looks::ImageStyle s) override {
        calls << QStringLiteral("image style %1").arg(static_cast<int>(s));
    }
    void startFlashTimer() override {
        timerRunning = true;
        calls << QStringLiteral("timer start");
    }
    void stopFlashTimer() override {
        timerRunning = false;
        calls << QStringLiteral("timer stop");
    }
};
