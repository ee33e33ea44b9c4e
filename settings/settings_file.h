#pragma once
// The INI layer over js.ini.
//
// Contract:
//  - Section and key names match without regard to letter case.
//  - A value is the text after the first '=' with surrounding blanks removed; a value enclosed in a
//    matching pair of double or single quotes is read without them; at most 2047 characters are returned.
//  - Integers: decimal; "0x"/"0X" hexadecimal when the text is longer than two characters; "$" hexadecimal;
//    anything else (and an absent key) gives the default. Booleans go through integers ("1"/"0").
//  - Reads see edits made by other programs: the file is re-parsed when its size or modification time changed,
//    and only then.
//  - A write changes only its own line (comments, blank lines, order, unknown keys and their spelling are kept)
//    and replaces the file atomically (temporary file in the same folder, flushed, renamed over it).
//  - UTF-8; a file that is not valid UTF-8 is read as GBK and written back as GBK. A new file is UTF-8.
//  - A refused write throws SettingsWriteError("Unable to write to <path>"): the writing routine ends there
//    and its caller shows the message.
//  - Inside a SettingsBatch, writes change what reads return at once but reach the file together when the batch
//    commits (one replacement instead of hundreds); a batch ended without Commit() changes nothing.
#include <QString>
#include <memory>
#include <stdexcept>

class SettingsWriteError : public std::runtime_error {
  public:
    explicit SettingsWriteError(const QString& path);
    const QString& message() const { return message_; }

  private:
    QString message_;
};

class SettingsFile {
  public:
    explicit SettingsFile(const QString& path);
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    const QString& path() const;

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    void WriteString(const QString& section, const QString& key, const QString& value);
    int ReadInteger(const QString& section, const QString& key, int def) const;
    void WriteInteger(const QString& section, const QString& key, int value);
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    void WriteBool(const QString& section, const QString& key, bool value);
    bool SectionExists(const QString& section) const;
    void EraseSection(const QString& section);

  private:
    friend class SettingsBatch;
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Groups the writes of one routine (saving the settings dialog) into one atomic replacement of the file.
class SettingsBatch {
  public:
    explicit SettingsBatch(SettingsFile& settings);
    ~SettingsBatch();  // without Commit(): the pending writes are dropped and the file re-read
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;
    // Writes the file when anything changed. May throw SettingsWriteError; the batch is over either way.
    void Commit();

  private:
    SettingsFile& settings_;
    bool open_ = true;
};
