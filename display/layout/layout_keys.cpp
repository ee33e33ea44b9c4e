#include "display/layout/layout_keys.h"

#include <array>
#include <stdexcept>

#include "settings/key_catalogue.h"
#include "settings/settings_file.h"

namespace layout {

namespace {

constexpr std::array<PositionKeys, 7> kPositions{{
    {kTime, key::kTimeLabel, "Top", "left", "Top", "left"},
    {kTitle1, key::kSystem, "Title1Top", "Title1Left", "Title1Top", "Title1Left"},
    {kTitle2, key::kSystem, "Title2Top", "Title2Left", "Title2Top", "Title2Left"},
    {kNote, key::kSystem, "NoteTop", "NoteLeft", "NoteTop", "NoteLeft"},
    {kGroup, key::kSystem, "Grouptop", "GroupLeft", "GroupTop", "GroupLeft"},
    {kGif, key::kSystem, "GIFTop", "GIFleft", "GIFTop", "GIFleft"},
    {kMarquee, key::kSystem, "MarqueeTop", "Marqueeleft", "MarqueeTop", "MarqueeLeft"},
}};

constexpr std::array<FontSizeKey, 5> kFontSizes{{
    {kMarquee, "Marquee"},
    {kTitle1, "Title1"},
    {kTitle2, "Title2"},
    {kNote, "NoteLabel"},
    {kGroup, "Group"},
}};

}  // namespace

std::span<const PositionKeys> PositionKeyTable() {
    return kPositions;
}

const PositionKeys& PositionKeysOf(int tag) {
    for (const PositionKeys& row : kPositions) {
        if (row.tag == tag)
            return row;
    }
    throw std::out_of_range("no stored position for this element");
}

std::span<const FontSizeKey> FontSizeKeyTable() {
    return kFontSizes;
}

bool CentreSwitches::of(int tag) const {
    switch (tag) {
        case kTitle1:
            return title1;
        case kTitle2:
            return title2;
        case kTime:
            return time;
        default:
            return false;
    }
}

CentreSwitches ReadCentreSwitches(const SettingsFile& settings) {
    const QString center = QString::fromLatin1(key::kCenter);
    CentreSwitches c;
    c.title1 = keys::MainBool(settings, u"Title1", center);
    c.title2 = keys::MainBool(settings, u"Title2", center);
    c.time = keys::MainBool(settings, QString::fromLatin1(key::kTimeLabel), center);
    return c;
}

void ApplyWrites(SettingsFile& settings, std::span<const SettingWrite> writes) {
    for (const SettingWrite& w : writes)
        settings.WriteInteger(w.section, w.key, w.value);
}

std::optional<int> ReadOptionalInt(const SettingsFile& settings, const QString& section, const QString& key) {
    // Two defaults tell an absent or unreadable key from a stored one without a second parser.
    const int first = settings.ReadInteger(section, key, 0);
    if (first != 0)
        return first;
    if (settings.ReadInteger(section, key, 1) == 0)
        return 0;
    return std::nullopt;
}

}  // namespace layout
