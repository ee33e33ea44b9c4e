/*
 * Static tables link element tags to the settings keys of their positions and font sizes. Helpers
 * read the centring switches, turn settings references into integer writes and apply those writes.
 * ReadOptionalInt tells a missing key from a stored zero using only the defaulted reader.
 */
#include "display/layout/layout_keys.h"

#include <array>
#include <stdexcept>

#include "settings/key_catalogue.h"
#include "settings/settings_file.h"

namespace layout {

namespace {

namespace sys = keys::sys;
// The row order here is the order in which the layout is saved.
constexpr std::array<PositionKeys, 8> kPositions{{
    {kTime, &keys::timelabel::Top, &keys::timelabel::Left},
    {kTitle1, &sys::Title1Top, &sys::Title1Left},
    {kTitle2, &sys::Title2Top, &sys::Title2Left},
    {kNote, &sys::NoteTop, &sys::NoteLeft},
    {kGroup, &sys::GroupTop, &sys::GroupLeft},
    {kGif, &sys::GIFTop, &sys::GIFleft},
    {kMarquee, &sys::MarqueeTop, &sys::MarqueeLeft},
    {kSchedule, &keys::schedule::OffsetTop, &keys::schedule::OffsetLeft},
}};

constexpr std::array<FontSizeKey, 6> kFontSizes{{
    {kMarquee, &keys::label::Marquee},
    {kTitle1, &keys::label::Title1},
    {kTitle2, &keys::label::Title2},
    {kNote, &keys::label::NoteLabel},
    {kGroup, &keys::label::Group},
    {kSchedule, &keys::label::OffsetLabel},
}};

}  // namespace

std::span<const PositionKeys> PositionKeyTable() {
    return kPositions;
}

// The window and any tag outside the table have no stored position, so they throw instead of
// returning a row.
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
            // Only the two titles and the time label have centring switches; every other tag
            // counts as not centred.
            return false;
    }
}

CentreSwitches ReadCentreSwitches(const SettingsFile& settings) {
    CentreSwitches c;
    c.title1 = keys::Read(settings, keys::title1::Center);
    c.title2 = keys::Read(settings, keys::title2::Center);
    c.time = keys::Read(settings, keys::timelabel::Center);
    return c;
}

// Writes go one at a time. If a write throws, the later ones are left unwritten.
void ApplyWrites(SettingsFile& settings, std::span<const SettingWrite> writes) {
    for (const SettingWrite& w : writes)
        settings.WriteInteger(w.section, w.key, w.value);
}

SettingWrite WriteOf(const keys::Ref<keys::Int>& ref, int value) {
    return {ref.section, ref.name, value};
}

SettingWrite WriteOf(const keys::Ref<keys::Bool>& ref, bool value) {
    return {ref.section, ref.name, value ? 1 : 0};
}

std::optional<int> ReadOptionalInt(const SettingsFile& settings, const keys::Ref<keys::Int>& ref) {
    // Two defaults tell an absent or unreadable key from a stored one without a second parser.
    const int first = keys::ReadOr(settings, ref, 0);
    // Stored 5 returns at once. Stored 0 reads 0 both times and gives 0. Absent reads 0, then 1,
    // and gives nothing.
    if (first != 0)
        return first;
    if (keys::ReadOr(settings, ref, 1) == 0)
        return 0;
    return std::nullopt;
}

}  // namespace layout
