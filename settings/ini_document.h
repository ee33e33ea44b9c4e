#pragma once
// A line-preserving model of an INI text. Every line keeps its original bytes and line end; a change
// re-encodes only the line it touches, so comments, blank lines, order, unknown keys, their spelling and
// bytes that decode to nothing are written back as they were.
//
// Parsing: a line whose first non-blank character is '[' opens a section named by the text up to ']' (or
// the line's end); ';' and '#' start comments; any other line holding '=' with a non-empty name before it
// is a key. Lines of no kind, and keys before the first section, are kept but never read. A section name
// that occurs twice is one section; the first occurrence of a key wins. Names match without regard to case.
// Encoding: valid UTF-8 (a byte-order mark is kept) or else GBK, decoded leniently; a new text is UTF-8.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

class IniDocument {
  public:
    enum class Encoding { Utf8, Utf8Bom, Gbk };

    // Larger inputs are not settings files: they parse as empty and `oversized()` tells the caller.
    static constexpr qsizetype kMaxBytes = 64 * 1024 * 1024;
    static constexpr qsizetype kMaxLines = 1'000'000;

    IniDocument() = default;
    static IniDocument Parse(const QByteArray& bytes);
    // What a file too large to be a settings file reads as, without reading it.
    static IniDocument Oversized();
    QByteArray Serialise() const;

    bool oversized() const { return oversized_; }
    Encoding encoding() const { return encoding_; }

    // The value after the first '=', blanks around it removed and one matching pair of quotes stripped.
    std::optional<QString> Value(QStringView section, QStringView key) const;
    bool SectionHasKey(QStringView section) const;

    // Sets a key, adding the key after the section's last key or the section at the end. Line breaks in the
    // value become blanks (a value is one line). Returns false when nothing changed or a name cannot be
    // written (empty, or holding a line break, '=' in a key, ']' in a section).
    bool SetValue(QStringView section, QStringView key, const QString& value);
    // Removes every occurrence of the section with all its lines. Returns false when there was none.
    bool EraseSection(QStringView section);

    struct Entry {
        QString section;
        QString key;
        QString value;
        bool operator==(const Entry&) const = default;
    };
    // The readable entries in file order (first occurrence of each section/key pair).
    QList<Entry> Entries() const;

  private:
    enum class Kind : quint8 { Other, Section, Key };
    struct Line {
        QByteArray raw;  // without its line end
        quint8 eol = 0;  // index into the line-end table; 0 for a last line without one
        Kind kind = Kind::Other;
        QString name;   // section or key name as spelled
        QString value;  // keys only
    };

    void DecodeLine(Line& line) const;
    QByteArray Encode(const QString& text) const;
    quint8 NewLineEnd() const { return defaultEol_; }
    void Reindex();
    void SwitchToUtf8IfAmbiguous();

    QList<Line> lines_;
    Encoding encoding_ = Encoding::Utf8;
    bool oversized_ = false;
    quint8 defaultEol_ = 1;                    // LF
    QHash<QString, qsizetype> keyIndex_;       // folded "section\0key" -> line
    QHash<QString, qsizetype> sectionKeys_;    // folded section -> number of keys
    QHash<QString, qsizetype> sectionHeader_;  // folded section -> first header line
};

// Text helpers shared with the fuzz target and tests.
namespace ini {
bool IsValidUtf8(const char* data, qsizetype size);
QString DecodeGbk(const QByteArray& bytes);
QByteArray EncodeGbk(const QString& text);
// Removes leading and trailing characters up to U+0020 (blanks, tabs, control characters).
QStringView TrimBlanks(QStringView text);
// Decimal with an optional sign; "0x"/"0X" (more than two characters) or "$" hexadecimal, taken as 32 bits.
std::optional<int> ParseInteger(QStringView text);
}  // namespace ini
