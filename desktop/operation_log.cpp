#include "desktop/operation_log.h"

#include <QDir>
#include <QFile>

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
    return QStringLiteral("------") + QStringLiteral("Tickora") + QStringLiteral("---") +
           QStringLiteral("https://tickora.app") + QStringLiteral("-------");
}

LogWriteResult OperationLog::WriteFile(const QString& folder, const QDate& closingDate) const {
    QString path = folder;
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += FileName(closingDate);

    QByteArray block = kLineEnd;
    block += Banner().toUtf8() + kLineEnd;
    block += QByteArray(kRuleLength, '-') + kLineEnd;
    for (const QString& entry : entries_)
        block += entry.toUtf8() + kLineEnd;

    // Append creates a missing file.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return {false, QDir::toNativeSeparators(path) + QStringLiteral(": ") + file.errorString()};
    }
    if (file.write(block) != block.size() || !file.flush()) {
        return {false, QDir::toNativeSeparators(path) + QStringLiteral(": ") + file.errorString()};
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        return {false, QDir::toNativeSeparators(path) + QStringLiteral(": ") + file.errorString()};
    }
    return {};
}
