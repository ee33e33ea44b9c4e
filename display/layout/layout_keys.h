#pragma once
// Every js.ini name the window-mode and layout logic reads or writes, in one place. Names match without
// regard to case, but each is spelled here the way it is read or written, so the file keeps the spellings
// other editions expect ("Grouptop" is read, "GroupTop" written; "Left" read, "left" written).
#include <QString>
#include <optional>
#include <span>
#include <vector>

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
};
inline constexpr int kTagCount = 8;

namespace key {
inline constexpr const char* kSystem = "SYSTEM";
inline constexpr const char* kTimeLabel = "TIMELABEL";
inline constexpr const char* kTimeLabelFont = "TimeLabel";  // same section, spelled as the font writer does
inline constexpr const char* kBk = "BK";

inline constexpr const char* kShowMode = "ShowMode";
inline constexpr const char* kWidth = "Width";
inline constexpr const char* kHeight = "Height";
inline constexpr const char* kLeftUserRead = "Left_user";
inline constexpr const char* kLeftUserWrite = "left_user";
inline constexpr const char* kTopUser = "Top_user";
inline constexpr const char* kLeftRead = "Left";
inline constexpr const char* kLeftWrite = "left";
inline constexpr const char* kTop = "Top";
inline constexpr const char* kTransparentWhenOnlyTime = "TransparentWhenOnlyTime";
inline constexpr const char* kTransparent = "Transparent";
inline constexpr const char* kCanotBemini = "CanotBemini";
inline constexpr const char* kHint = "Hint";
inline constexpr const char* kGroup = "Group";
inline constexpr const char* k2Desktop = "2Desktop";
inline constexpr const char* kShowButtons = "ShowButtons";
inline constexpr const char* kCenter = "Center";
inline constexpr const char* kFontSize = "FontSize";
inline constexpr const char* kColorStyle = "ColorStyle";
inline constexpr const char* kImageStyle = "ImageStyle";
}  // namespace key

// Where an element's position of one window mode lives: section + stem + mode digit.
struct PositionKeys {
    int tag;
    const char* section;
    const char* topRead;
    const char* leftRead;
    const char* topWrite;
    const char* leftWrite;
};
// Tags 5, 1, 2, 3, 4, 6, 7: the order in which the layout is saved.
std::span<const PositionKeys> PositionKeyTable();
const PositionKeys& PositionKeysOf(int tag);

// Sections holding a label's FontSize, in the order the layout saver writes them after the positions
// (the time label's comes first of all and is not listed here).
struct FontSizeKey {
    int tag;
    const char* section;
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
// Writes in order. A refused write throws SettingsWriteError and skips the rest, as every writer does.
void ApplyWrites(SettingsFile& settings, std::span<const SettingWrite> writes);

// The stored integer, or nothing when the key is absent or not an integer.
std::optional<int> ReadOptionalInt(const SettingsFile& settings, const QString& section, const QString& key);

}  // namespace layout
