#pragma once
// The message list as a plain text file, one message per line, for the settings dialog's import and export.
//
// Contract:
//  - Export writes UTF-8, each message followed by "\n"; line breaks inside a message become blanks. The file is
//    replaced only when the whole text was written.
//  - Import reads UTF-8 (a byte-order mark is dropped) or, when the bytes are not valid UTF-8, GBK (files of the
//    Windows edition). "\r\n", "\n" and "\r" end a line; a line break at the end adds no empty message; every
//    line is cleaned like any message (CleanMessage).
//  - Bad input is cut, never refused: at most kMaxImportBytes are read (up to the last line break in them), at
//    most kMaxMessages lines taken; `truncated` says so. A file that cannot be opened (missing, unreadable,
//    not a regular file) gives no list and a message; the caller keeps its list.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace marquee {

inline constexpr qint64 kMaxImportBytes = 8 * 1024 * 1024;

QStringList ParseMessageFile(const QByteArray& bytes, bool* truncated = nullptr);
QByteArray SerialiseMessages(const QStringList& messages);

struct ImportResult {
    std::optional<QStringList> messages;  // empty when the file could not be read
    QString error;                        // for the user, when there is no list
    bool truncated = false;               // the file held more than the list takes
};
ImportResult ImportMessages(const QString& path);
// The text to show when an import was cut.
QString TruncatedNotice(int taken);

// An empty text on success, else the message for the user.
QString ExportMessages(const QString& path, const QStringList& messages);

}  // namespace marquee
