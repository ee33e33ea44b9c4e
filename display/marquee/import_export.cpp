/*
 * Reads and writes the marquee message list as a text file. ImportMessages opens only a regular
 * file, ReadHead takes at most kMaxImportBytes cut back to a line break, Decode picks UTF-8 or
 * GBK, and ParseMessageFile splits the text into lines and cleans each with CleanMessage.
 * ExportMessages goes the other way through SerialiseMessages and a QSaveFile, and every failure
 * comes back as text for the user.
 */
#include "display/marquee/import_export.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "display/marquee/message_text.h"
#include "settings/ini_document.h"

namespace marquee {

namespace {

QString Decode(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    if (ini::IsValidUtf8(bytes.data(), bytes.size()))
        return QString::fromUtf8(bytes);
    // A cut in the middle of a character must not turn a UTF-8 file into GBK.
    for (qsizetype drop = 1; drop <= 3 && drop < bytes.size(); ++drop) {
        // Drops one to three trailing bytes and takes the rest as UTF-8 only when the first
        // dropped byte is a lead byte (0xC0 or above), that is, when the bytes end inside a
        // multi-byte character; drop < size keeps the head non-empty.
        const QByteArrayView head = bytes.first(bytes.size() - drop);
        if (ini::IsValidUtf8(head.data(), head.size()) && static_cast<quint8>(bytes[head.size()]) >= 0xC0)
            return QString::fromUtf8(head);
    }
    return ini::DecodeGbk(bytes.toByteArray());
}

QByteArray ReadHead(QFile& file, bool& truncated) {
    // Asking for one byte more than the limit is how a file longer than kMaxImportBytes is told
    // apart from one exactly that long.
    QByteArray bytes = file.read(kMaxImportBytes + 1);
    truncated = bytes.size() > kMaxImportBytes;
    if (!truncated)
        return bytes;
    bytes.truncate(kMaxImportBytes);
    // The cut falls just after the last '\n' or '\r', so no half line is imported; with no break
    // at all the full kMaxImportBytes stay.
    const qsizetype lastBreak = std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r'));
    if (lastBreak >= 0)
        bytes.truncate(lastBreak + 1);
    return bytes;
}

}  // namespace

QStringList ParseMessageFile(const QByteArray& bytes, bool* truncated) {
    const QString text = Decode(bytes);
    QStringList lines;
    bool cut = false;
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start < size) {
        if (lines.size() >= kMaxMessages) {
            cut = true;
            break;
        }
        qsizetype end = start;
        while (end < size && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        lines << CleanMessage(QStringView(text).sliced(start, end - start).toString());
        // A "\r\n" pair counts as one break, and a break at the very end sets start to size, so no
        // empty last message follows; for example "a\r\nb\n" gives "a" and "b".
        if (end + 1 < size && text[end] == u'\r' && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    if (truncated)
        *truncated = cut;
    return lines;
}

QByteArray SerialiseMessages(const QStringList& messages) {
    QByteArray out;
    for (QString message : messages) {
        // "\r\n" is replaced first so that it becomes one blank, not two; each message is a copy,
        // so the caller's list is left untouched.
        message.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
        out += message.toUtf8();
        out += '\n';
    }
    return out;
}

ImportResult ImportMessages(const QString& path) {
    ImportResult r;
    const QFileInfo info(path);
    QFile file(path);
    // A pipe or a device could block the window or never end.
    if (info.exists() && !info.isFile()) {
        r.error = QCoreApplication::translate("Tickora", "无法打开文件“%1”：这不是普通文件。").arg(path);
        return r;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        r.error = QCoreApplication::translate("Tickora", "无法打开文件“%1”：%2").arg(path, file.errorString());
        return r;
    }
    bool bytesCut = false;
    const QByteArray bytes = ReadHead(file, bytesCut);
    bool linesCut = false;
    r.messages = ParseMessageFile(bytes, &linesCut);
    r.truncated = bytesCut || linesCut;
    return r;
}

QString TruncatedNotice(int taken) {
    return QCoreApplication::translate("Tickora", "文件过大，只导入了前 %1 条滚动信息。").arg(taken);
}

QString ExportMessages(const QString& path, const QStringList& messages) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QCoreApplication::translate("Tickora", "无法写入文件“%1”：%2").arg(path, file.errorString());
    const QByteArray bytes = SerialiseMessages(messages);
    // When the write is short, commit is never called and QSaveFile discards its temporary file,
    // so the old file stays in place.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return QCoreApplication::translate("Tickora", "无法写入文件“%1”：%2").arg(path, file.errorString());
    return {};
}

}  // namespace marquee
