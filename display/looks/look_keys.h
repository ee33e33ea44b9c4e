#pragma once
// The js.ini keys the phase looks read, by their rows of the key table. A per-phase key is its stem followed
// by the PhaseCode digit ("BKC1" + '7' is "BKC17"). A look reads the table's default; the flash reads some of
// the same keys with its own (255, pure red, for the gradient colours).
#include <QChar>
#include <QString>
#include <optional>
#include <span>

#include "settings/color_value.h"

class SettingsFile;

namespace looks {

enum class LookKey { TimeColour, PictureFlag, PictureFile, StartColour, StopColour, Flash };

struct LookKeySpec {
    LookKey id;
    const char* section;       // of the key table's row
    const char* stem;          // the phase digit is appended
    const char* lookDefault;   // the table's main default; nullptr: not read when a look is applied
    const char* flashDefault;  // text form; nullptr: not read by the flash
};

std::span<const LookKeySpec> LookKeys();
const LookKeySpec& LookKeyOf(LookKey id);
QString LookKeyName(LookKey id, QChar phase);

// What applying the look of one phase reads. pictureFile is as stored (not resolved) and read only
// when picture is set.
struct PhaseLook {
    ColorValue timeColour = 0;
    bool picture = false;
    QString pictureFile;
    ColorValue start = 0;
    ColorValue stop = 0;
};
PhaseLook ReadPhaseLook(const SettingsFile& settings, QChar phase);

// What the flash reads of one phase.
struct FlashLook {
    bool flash = false;
    bool picture = false;
    ColorValue start = 0;
    ColorValue stop = 0;
};
FlashLook ReadFlashLook(const SettingsFile& settings, QChar phase);

// Note texts: the key of a phase's note, or nothing for a phase without one (the note then keeps its text).
std::optional<QString> NoteKeyFor(QChar phase);
QString ReadNote(const SettingsFile& settings, const QString& key);
// [SYSTEM] Hint: whether the labels, the time label among them, show their hints once a settings load
// has switched them (it does so after the separator check, so the check asks the file).
bool ReadHintsOn(const SettingsFile& settings);

// The main window's background styles, when the file holds none.
int ColorStyleDefault();
int ImageStyleDefault();

}  // namespace looks
