#pragma once
// A desktop session that ends (logout, shutdown) or a `kill` asks the program to end with SIGTERM (SIGHUP, or
// SIGINT from a terminal): it then quits through the event loop like the menu's quit, so its close steps run
// (the operation log is written, the hotkeys given back) instead of the process dying mid-count.
class QObject;

// Installs the handlers; the event loop then quits when one of the signals arrives. Call once, after the
// application exists.
void QuitOnTerminationSignals(QObject* context);
