#pragma once
// What the lite timing engine needs from the lite window. The window implements it; every call arrives on the
// GUI thread from inside an engine operation or the tick. The engine decides every note and every moment a
// sound is asked for; the host only shows and plays.
#include <QChar>
#include <QString>

#include "engine/timer_host.h"  // CommandState: the same controls, less the reset item

class LiteHost {
  public:
    virtual ~LiteHost() = default;

    // The composed time text for the time label `lbl`.
    virtual void ShowTimeText(const QString& text) = 0;
    // Centre the time label horizontally (the engine decides when).
    virtual void CentreTimeLabel() = 0;
    virtual bool IsMinimised() const = 0;
    virtual void SetApplicationTitle(const QString& title) = 0;

    // The note label `lblnote` ("" clears it).
    virtual void ShowNote(const QString& text) = 0;

    // Enabled state and captions of the buttons and menu items; `reset` is always false (no such item).
    virtual void SetCommands(const CommandState& state) = 0;
    // Give the keyboard focus to cmdstop (stop = true) or cmdstart, if it is visible and enabled.
    virtual void FocusCommand(bool stop) = 0;
    // Switch layout adjustment off as its menu item does, if it is on.
    virtual void LeaveLayoutAdjust() = 0;

    // Looks and flash of a phase entered ("1", "6", "7"); `previous` is what the flash alternates with.
    virtual void ShowPhase(QChar phase, QChar previous) = 0;
    // The looks of a phase without flash (phase "0" after Clear).
    virtual void ApplyPhaseLooks(QChar phase) = 0;

    // The phase sound request: on entering "1", "6" and "7" and on every further second of "6". Does nothing
    // while muted; what it plays is the sound side's choice.
    virtual void PhaseSound(QChar phase) = 0;
    // The start sound: `file` is [SOUND] SF0 resolved against the program folder and exists. The host makes it
    // the player's only entry and plays it unless muted, swallowing every error.
    virtual void PlayStartSound(const QString& file) = 0;

    // A plain message box (caption "提示").
    virtual void ShowMessage(const QString& text) = 0;
};
