#pragma once
// A first start's js.ini: without one, the program folder gets a copy of the starter shipped with the program,
// a face made for a hall (digits about half the screen high) rather than the built-in defaults' small digits.
// The starter is laid out for a 1920 x 1080 screen; its positions and sizes are scaled to the screen at hand.
// A js.ini that exists is never touched.
#include <QSize>
#include <QString>

namespace starter {

inline constexpr QSize kDesignScreen{1920, 1080};

// The starter to copy: $TICKORA_STARTER when set (empty: none), else starter/js.ini in DataFolders().
QString StarterFile();

// Copies `starter` to <programDir>js.ini, scaled from kDesignScreen to `screen`, when no js.ini is there.
// Returns true when it wrote the file; a missing starter or a failed write leaves the built-in defaults.
bool CopyStarter(const QString& starter, const QString& programDir, QSize screen);

// At program start, once the application exists: CopyStarter(StarterFile(), ProgramDir(), primary screen).
bool CopyOnFirstStart();

// The factor the starter's lengths get on `screen`: the smaller of the width and height ratios.
double ScaleFor(QSize screen);

}  // namespace starter
