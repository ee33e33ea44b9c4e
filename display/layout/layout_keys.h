#pragma once
// The element tags of the main window and the js.ini keys of their positions and font sizes.
#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "settings/key_catalogue.h"

class SettingsFile;

namespace layout {

// Element tags of the main window.
enum Tag : int {
    kWindow = 0,  // BG, the window itself
    kTitle1 = 1,
    kTitle2 = 2,
    kNote = 3,
    kGroup = 4,
    kTime = 5,
    kGif = 6,
    kMarquee = 7,
    kSchedule = 8,  // ahead of or behind the schedule
};
inline constexpr int kTagCount = 9;

// Where an element's position of one window mode lives: the family takes the mode digit.
using ModeFamily = keys::Key<keys::Int, keys::Shape::Family>;
struct PositionKeys {
    int tag;
    const ModeFamily* top;
    const ModeFamily* left;
};
// Tags 5, 1, 2, 3, 4, 6, 7, 8: the order in which the layout is saved.
std::span<const PositionKeys> PositionKeyTable();
const PositionKeys& PositionKeysOf(int tag);

// Sections holding a label's FontSize, in the order the layout saver writes them after the positions
// (the time label's comes first of all and is not listed here).
struct FontSizeKey {
    int tag;
    const keys::LabelSection* label;
};
std::span<const FontSizeKey> FontSizeKeyTable();

// [Title1]/[Title2]/[TIMELABEL] Center, default true.
struct CentreSwitches {
    bool title1 = true;
    bool title2 = true;
    bool time = true;
    // Whether the element of this tag is held centred (only titles and the time label can be).
    bool of(int tag) const;
};
CentreSwitches ReadCentreSwitches(const SettingsFile& settings);

// One integer write; the layout logic returns lists of these so the caller decides when to write.
struct SettingWrite {
    QString section;
    QString key;
    int value;
    bool operator==(const SettingWrite&) const = default;
};
SettingWrite WriteOf(const keys::Ref<keys::Int>& ref, int value);
SettingWrite WriteOf(const keys::Ref<keys::Bool>& ref, bool value);  // as "1"/"0"
// Writes in order. A refused write throws SettingsWriteError and skips the rest, as every writer does.
void ApplyWrites(SettingsFile& settings, std::span<const SettingWrite> writes);

// The stored integer, or nothing when the key is absent or not an integer.
std::optional<int> ReadOptionalInt(const SettingsFile& settings, const keys::Ref<keys::Int>& ref);

}  // namespace layout
