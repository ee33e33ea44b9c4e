#include "display/looks/look_keys.h"

#include <array>

#include "settings/key_catalogue.h"
#include "settings/settings_file.h"

namespace looks {
namespace {

// clActiveCaption is stored as -16777214.
constexpr std::array<LookKeySpec, 6> kLookKeys{{
    {LookKey::TimeColour, "TIMELABEL", "TLC", "0", nullptr},
    {LookKey::PictureFlag, "BK", "BKBMP", "0", "0"},
    {LookKey::PictureFile, "BK", "BKF", "", nullptr},
    {LookKey::StartColour, "BK", "BKC", "15780518", "255"},
    {LookKey::StopColour, "BK", "BKC1", "-16777214", "255"},
    {LookKey::Flash, "Flash", "F", nullptr, "0"},
}};

struct NoteKeySpec {
    char phase;
    const char* key;
};
constexpr std::array<NoteKeySpec, 7> kNoteKeys{{
    {'0', "Text_ST"},
    {'1', "Text_A1"},
    {'2', "Text_A2"},
    {'3', "Text_A3"},
    {'4', "Text_A4"},
    {'6', "Text_Dumiao"},
    {'7', "Text_Over"},
}};

QString Section(const LookKeySpec& spec) {
    return QString::fromLatin1(spec.section);
}

int ReadInt(const SettingsFile& settings, LookKey id, QChar phase, const char* def) {
    const LookKeySpec& spec = LookKeyOf(id);
    return settings.ReadInteger(Section(spec), LookKeyName(id, phase), QString::fromLatin1(def).toInt());
}

}  // namespace

std::span<const LookKeySpec> LookKeys() {
    return kLookKeys;
}

const LookKeySpec& LookKeyOf(LookKey id) {
    for (const LookKeySpec& spec : kLookKeys) {
        if (spec.id == id)
            return spec;
    }
    return kLookKeys.front();  // unreachable: every LookKey has a row
}

QString LookKeyName(LookKey id, QChar phase) {
    return keys::PhaseKey(LookKeyOf(id).stem, phase);
}

PhaseLook ReadPhaseLook(const SettingsFile& settings, QChar phase) {
    PhaseLook look;
    look.timeColour = ReadInt(settings, LookKey::TimeColour, phase, LookKeyOf(LookKey::TimeColour).lookDefault);
    look.picture = ReadInt(settings, LookKey::PictureFlag, phase, LookKeyOf(LookKey::PictureFlag).lookDefault) != 0;
    if (look.picture) {
        const LookKeySpec& file = LookKeyOf(LookKey::PictureFile);
        look.pictureFile = settings.ReadString(Section(file), LookKeyName(LookKey::PictureFile, phase),
                                               QString::fromUtf8(file.lookDefault));
    }
    look.start = ReadInt(settings, LookKey::StartColour, phase, LookKeyOf(LookKey::StartColour).lookDefault);
    look.stop = ReadInt(settings, LookKey::StopColour, phase, LookKeyOf(LookKey::StopColour).lookDefault);
    return look;
}

FlashLook ReadFlashLook(const SettingsFile& settings, QChar phase) {
    FlashLook look;
    look.flash = ReadInt(settings, LookKey::Flash, phase, LookKeyOf(LookKey::Flash).flashDefault) != 0;
    look.picture = ReadInt(settings, LookKey::PictureFlag, phase, LookKeyOf(LookKey::PictureFlag).flashDefault) != 0;
    look.start = ReadInt(settings, LookKey::StartColour, phase, LookKeyOf(LookKey::StartColour).flashDefault);
    look.stop = ReadInt(settings, LookKey::StopColour, phase, LookKeyOf(LookKey::StopColour).flashDefault);
    return look;
}

std::optional<QString> NoteKeyFor(QChar phase) {
    for (const NoteKeySpec& spec : kNoteKeys) {
        if (phase == QLatin1Char(spec.phase))
            return QString::fromLatin1(spec.key);
    }
    return std::nullopt;
}

QString ReadNote(const SettingsFile& settings, const QString& key) {
    return settings.ReadString(QString::fromLatin1(kNoteSection), key, QString());
}

QString ReadAutoStopNote(const SettingsFile& settings) {
    return settings.ReadString(QString::fromLatin1(kNoteSection), QString::fromLatin1(kAutoStopKey),
                               QString::fromUtf8(kAutoStopDefault));
}

}  // namespace looks
