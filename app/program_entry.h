#pragma once
// The start of either edition, up to its window: `--action NAME` handed to the running instance, `--paths`,
// the display platform, the application with its name and language, the first-start settings, then the window
// and the event loop, and the sound's orderly end.
#include <QWidget>
#include <functional>
#include <memory>

class Clock;

struct EditionEntry {
    const char* program;  // the command's name: "tickora", "tickora-lite"
    const char* title;    // the program's title, UTF-8
    std::function<std::unique_ptr<QWidget>(const Clock&)> window;
};

// main()'s body; returns the process's exit code.
int RunEdition(int argc, char* argv[], const EditionEntry& edition);
