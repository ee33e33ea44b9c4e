#include "support/temp_home.h"

#include <QFile>

TempHome::TempHome() {
    hadPrevious_ = qEnvironmentVariableIsSet("TICKORA_HOME");
    previous_ = qgetenv("TICKORA_HOME");
    qputenv("TICKORA_HOME", path().toLocal8Bit());
}

TempHome::~TempHome() {
    if (hadPrevious_) {
        qputenv("TICKORA_HOME", previous_);
    } else {
        qunsetenv("TICKORA_HOME");
    }
}

QString TempHome::path() const { return dir_.path() + QLatin1Char('/'); }

QString TempHome::file(const QString& name) const { return path() + name; }

void TempHome::write(const QString& name, const QByteArray& bytes) const {
    QFile f(file(name));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

QByteArray TempHome::read(const QString& name) const {
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
