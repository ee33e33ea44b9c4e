#pragma once
// Every js.ini key the phase looks read, in one place. A per-phase key is its stem followed by the
// PhaseCode digit ("BKC1" + '7' is "BKC17"). The same key has one default when a look is applied and
// another when the flash reads it (the flash reads the gradient colours with 255, pure red).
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
    const char* section;       // the spelling the main window reads
    const char* stem;          // the phase digit is appended
    const char* lookDefault;   // text form; nullptr: not read when a look is applied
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
// The note after the automatic stop at time-up.
QString ReadAutoStopNote(const SettingsFile& settings);

// Single keys.
inline constexpr const char* kNoteSection = "NOTELABEL";
inline constexpr const char* kAutoStopKey = "Text_AutoStop";
inline constexpr const char* kAutoStopDefault = "时间到";
inline constexpr const char* kTimeSection = "TIMELABEL";
inline constexpr const char* kColonKey = "MaoHao";
inline constexpr const char* kBackgroundSection = "BK";
inline constexpr const char* kColorStyleKey = "ColorStyle";
inline constexpr int kColorStyleDefault = 5;
inline constexpr const char* kImageStyleKey = "ImageStyle";
inline constexpr int kImageStyleDefault = 3;

}  // namespace looks
