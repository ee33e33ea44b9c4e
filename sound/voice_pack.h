#pragma once
// A voice pack: a folder of WAV files named after the tokens ("T42.wav", "pzr.wav"), matched without
// regard to case and read as data. Packs live in <program folder>/voice/<pack>/ or beside the executable
// in voice/<pack>/; the current directory is never searched. A word may be at any rate the WAV parser
// reads (the generated packs keep espeak-ng's 22.05 kHz); it is brought to the wave player's rate once, when
// first read, so playing it costs no conversion. Thread-safe.
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <optional>

#include "sound/pcm_sound.h"

class SettingsFile;

class VoicePack {
  public:
    // The pack named in [SYSTEM] VoicePack; absent, the pack of the interface language ("zh" or "en").
    static QString PackName(const SettingsFile& settings);
    // voice/<pack> in each of DataFolders() (settings/data_files.h), in that order.
    static QStringList SearchFolders(const QString& pack);

    // The first of `folders` that exists is the pack; none existing gives an empty pack.
    explicit VoicePack(const QStringList& folders);

    bool isEmpty() const;
    QString folder() const;
    // The decoded word at WavePlayer::kSampleRate, cached after the first use; nullopt for an unknown token or
    // a broken file.
    std::optional<PcmSound> word(const QString& token) const;

  private:
    QString folder_;
    QHash<QString, QString> files_;  // lower-case token -> path
    mutable std::mutex mutex_;
    mutable QHash<QString, std::optional<PcmSound>> cache_;
};
