#include "display/looks/look_keys.h"

#include <array>

#include "settings/key_catalogue.h"
#include "settings/settings_file.h"
#include "settings/timing_codes.h"

namespace looks {
namespace {

constexpr LookKeySpec Row(LookKey id, const keys::Spec& key, bool look, const char* flashDefault) {
    return {id, key.section, key.key, look ? key.mainDefault : nullptr, flashDefault};
}

constexpr std::array<LookKeySpec, 6> kLookKeys{{
    Row(LookKey::TimeColour, keys::timelabel::TLC.spec, true, nullptr),
    Row(LookKey::PictureFlag, keys::bk::BKBMP.spec, true, "0"),
    Row(LookKey::PictureFile, keys::bk::BKF.spec, true, nullptr),
    Row(LookKey::StartColour, keys::bk::BKC.spec, true, "255"),
    Row(LookKey::StopColour, keys::bk::BKC1.spec, true, "255"),
    Row(LookKey::Flash, keys::flash::F.spec, false, "0"),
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
    namespace note = keys::note;
    if (phase::AlarmNumber(phase) != 0)
        return keys::At(note::Text_A, phase).name;
    static constexpr struct {
        QChar phase;
        const keys::Key<keys::Text, keys::Shape::Single>* key;
    } kNotes[] = {
        {phase::kStandard, &note::Text_ST},
        {phase::kFinalSeconds, &note::Text_Dumiao},
        {phase::kOvertime, &note::Text_Over},
    };
    for (const auto& row : kNotes) {
        if (phase == row.phase)
            return QString::fromLatin1(row.key->spec.key);
    }
    return std::nullopt;
}

QString ReadNote(const SettingsFile& settings, const QString& key) {
    return settings.ReadString(QString::fromLatin1(keys::note::Text_ST.spec.section), key, QString());
}

bool ReadHintsOn(const SettingsFile& settings) {
    return keys::Read(settings, keys::sys::Hint);
}

int ColorStyleDefault() {
    return QByteArrayView(keys::bk::ColorStyle.spec.mainDefault).toInt();
}

int ImageStyleDefault() {
    return QByteArrayView(keys::bk::ImageStyle.spec.mainDefault).toInt();
}

}  // namespace looks
