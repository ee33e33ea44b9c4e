#pragma once
// The full edition's end of `tickora --action NAME`: each name runs what the remote API's action of that name
// runs (with the same refusals, as the menu would grey its item out), focus and hide what their hotkeys run,
// and each is written to the operation log like a key.
//
// Names: start, pause, stop, reset, mute, announce, focus, hide, next-stage, previous-stage, stage=N (or the
// API's stage/N), adjust=SECONDS (signed), add=SECONDS, take=SECONDS, marquee/next, marquee/previous,
// message=TEXT, countdown-to=HH:MM[:SS], flash, blackout (a toggle) or blackout=on|off.
#include <QString>
#include <memory>

#include "desktop/action_channel.h"

class Tfrmmain;

class ActionCommands {
  public:
    explicit ActionCommands(Tfrmmain& window);
    ~ActionCommands();
    // Runs one named action; empty when done, else the reason.
    QString Run(const QString& name);

  private:
    Tfrmmain& window_;
    std::unique_ptr<action_channel::Server> server_;
};
