#include "desktop/operation_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "engine/command_texts.h"

namespace {
const QByteArray kLineEnd("\r\n");
}

OperationLog::OperationLog(StampSource stamp) : stamp_(std::move(stamp)) {}

void OperationLog::LogLine(const QString& message) {
    entries_.append(FormatEntry(stamp_ ? stamp_() : QString(), message));
}

QString OperationLog::FormatEntry(const QString& stamp, const QString& message) {
    QString line = stamp + QStringLiteral(": ") + message;
    // A presentation's name may carry a line break; the file must keep one entry per line.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

QString OperationLog::FileName(const QDate& closingDate) {
    return closingDate.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
}

QString OperationLog::Banner() {
    return QStringLiteral("------") + QString::fromUtf8(command_text::kProgramTitle) + QStringLiteral("---") +
           QStringLiteral("https://tickora.app") + QStringLiteral("-------");
}

namespace {

QString LogPath(const QString& folder, const QDate& day) {
    QString path = folder;
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + OperationLog::FileName(day);
}

LogWriteResult Failure(const QString& path, const QString& reason) {
    return {false, QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason};
}

}  // namespace

LogWriteResult OperationLog::CheckWritable(const QString& folder, const QDate& day) {
    const QString path = LogPath(folder, day);
    if (QFileInfo::exists(path)) {
        // Opening for appending changes nothing until something is written.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return Failure(path, file.errorString());
        return {};
    }
    // A missing file is created at close: a file of our own in the folder shows whether that can work.
    QTemporaryFile probe(QFileInfo(path).absolutePath() + QStringLiteral("/.tickora-log-XXXXXX"));
    if (!probe.open())
        return Failure(path, probe.errorString());
    return {};
}

LogWriteResult OperationLog::WriteFile(const QString& folder, const QDate& closingDate) const {
    const QString path = LogPath(folder, closingDate);

    QByteArray block = kLineEnd;
    block += Banner().toUtf8() + kLineEnd;
    block += QByteArray(kRuleLength, '-') + kLineEnd;
    for (const QString& entry : entries_)
        block += entry.toUtf8() + kLineEnd;

    // Append creates a missing file.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return Failure(path, file.errorString());
    }
    if (file.write(block) != block.size() || !file.flush()) {
        return Failure(path, file.errorString());
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        return Failure(path, file.errorString());
    }
    return {};
}
