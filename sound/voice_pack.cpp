#include "sound/voice_pack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "settings/data_files.h"
#include "settings/interface_language.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"
#include "sound/resample.h"
#include "sound/wav_parser.h"
#include "sound/wave_player.h"

namespace {
// Pack words are short; anything larger is not one of them and is not read into memory.
constexpr qint64 kMaxWordBytes = 16 * 1024 * 1024;
}  // namespace

QString VoicePack::PackName(const SettingsFile& settings) {
    QString name = keys::Read(settings, keys::sys::VoicePack);
    // A pack name is one folder name; anything that could climb out of voice/ falls back to the default.
    if (name.contains(u'/') || name.contains(u'\\') || name == u"." || name == u"..")
        name.clear();
    return ChooseVoicePack(name, InterfaceLanguageOf(settings));
}

QStringList VoicePack::SearchFolders(const QString& pack) {
    QStringList folders;
    for (const QString& folder : DataFolders())
        folders << folder + QStringLiteral("voice/") + pack;
    return folders;
}

VoicePack::VoicePack(const QStringList& folders) {
    for (const QString& candidate : folders) {
        QDir dir(candidate);
        if (!candidate.isEmpty() && QFileInfo(candidate).isAbsolute() && dir.exists()) {
            folder_ = dir.absolutePath();
            const QStringList names = dir.entryList({QStringLiteral("*.wav"), QStringLiteral("*.WAV")}, QDir::Files);
            for (const QString& name : names) {
                files_.insert(QFileInfo(name).completeBaseName().toLower(), dir.filePath(name));
            }
            break;
        }
    }
}

bool VoicePack::isEmpty() const {
    return files_.isEmpty();
}
QString VoicePack::folder() const {
    return folder_;
}

std::optional<PcmSound> VoicePack::word(const QString& token) const {
    const QString key = token.toLower();
    std::lock_guard lock(mutex_);
    if (auto hit = cache_.constFind(key); hit != cache_.cend())
        return *hit;
    std::optional<PcmSound> sound;
    if (auto file = files_.constFind(key); file != files_.cend()) {
        QFile f(*file);
        if (f.size() <= kMaxWordBytes && f.open(QIODevice::ReadOnly))
            sound = ParseWav(f.readAll());
        if (sound)
            sound = Resample(*sound, WavePlayer::kSampleRate);
    }
    cache_.insert(key, sound);
    return sound;
}
