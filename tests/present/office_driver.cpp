/*
 * Drives the office_hand helper process over its standard input and output, one tab-separated
 * command line out and one reply line back per call. Start must succeed before any other method,
 * because it consumes the helper's "ready" line, after which each reply belongs to exactly one
 * Call. Call turns a reply into a value string and keeps any error in error_, where lastError
 * reads it. The typed methods read that string as a number or flag, so a failed call comes back as
 * -1, 0 or false.
 */
#include "office_driver.h"

#include <QCoreApplication>
#include <QDir>

// The helper is killed and then reaped, waiting up to five seconds.
OfficeDriver::~OfficeDriver() {
    if (hand_.state() != QProcess::NotRunning) {
        hand_.kill();
        hand_.waitForFinished(5000);
    }
}

bool OfficeDriver::Start(const QString& pipeName, QString* error) {
    hand_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    hand_.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("office_hand")), {pipeName});
    if (!hand_.waitForStarted(10000)) {
        *error = QStringLiteral("office_hand did not start");
        return false;
    }
    // Reads loop until a whole line has arrived, because one readyRead may bring only part of it.
    while (!hand_.canReadLine()) {
        // 150 s is longer than the helper's own two-minute connect deadline, so the helper's own
        // error line normally arrives first.
        if (!hand_.waitForReadyRead(150000)) {
            *error = QStringLiteral("office_hand did not reach the office");
            return false;
        }
    }
    const QString line = QString::fromUtf8(hand_.readLine()).trimmed();
    if (line != QLatin1String("ready")) {
        *error = line;
        return false;
    }
    return true;
}

QString OfficeDriver::Call(const QStringList& fields) {
    error_.clear();
    hand_.write(fields.join(u'\t').toUtf8() + '\n');
    while (!hand_.canReadLine()) {
        if (!hand_.waitForReadyRead(60000)) {
            error_ = QStringLiteral("office_hand did not answer: ") + fields.join(u' ');
            return {};
        }
    }
    const QString line = QString::fromUtf8(hand_.readLine()).trimmed();
    // For "ok 7", mid(3) yields "7"; a bare "ok" yields an empty string.
    if (line.startsWith(QLatin1String("ok")))
        return line.mid(3);
    error_ = line;
    return {};
}

OfficeDriver::Document OfficeDriver::Load(const QString& path) {
    bool ok = false;
    // An error reply leaves an empty string, toInt fails, and the result is -1.
    const int n = Call({QStringLiteral("load"), path}).toInt(&ok);
    return ok ? n : -1;
}

void OfficeDriver::StoreAs(Document document, const QString& path, const QString& filter) {
    Call({QStringLiteral("store"), QString::number(document), path, filter});
}

qint64 OfficeDriver::StartShow(Document document) {
    // An empty reply converts to 0, the error value documented for StartShow and EndShow.
    return Call({QStringLiteral("start"), QString::number(document)}).toLongLong();
}

qint64 OfficeDriver::EndShow(Document document) {
    return Call({QStringLiteral("end"), QString::number(document)}).toLongLong();
}

bool OfficeDriver::ShowRunning(Document document) {
    return Call({QStringLiteral("running"), QString::number(document)}) == QLatin1String("1");
}

bool OfficeDriver::IsOpen(Document document) {
    return Call({QStringLiteral("open"), QString::number(document)}) == QLatin1String("1");
}

void OfficeDriver::Close(Document document) {
    Call({QStringLiteral("close"), QString::number(document)});
}
