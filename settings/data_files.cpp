#include "settings/data_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "settings/text_helpers.h"

#ifndef TICKORA_DATA_FROM_BIN
#define TICKORA_DATA_FROM_BIN "../share/tickora"
#endif
#ifndef TICKORA_PLUGINS_FROM_BIN
#define TICKORA_PLUGINS_FROM_BIN "../lib/tickora"
#endif

namespace {

QString ExecutableFolder() {
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return exe.isEmpty() ? QString() : QFileInfo(exe).absolutePath();
}

QString Normalised(const QString& dir) {
    QString clean = QDir::cleanPath(QDir(dir).absolutePath());
    if (!clean.endsWith(u'/'))
        clean += u'/';
    return clean;
}

bool StaysInside(const QString& relative) {
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative.contains(u'\\'))
        return false;
    const QString clean = QDir::cleanPath(relative);
    return clean != u".." && !clean.startsWith(QStringLiteral("../"));
}

}  // namespace

QStringList DataFolders() {
    QStringList folders;
    auto add = [&folders](const QString& dir) {
        if (dir.isEmpty())
            return;
        const QString clean = Normalised(dir);
        if (!folders.contains(clean))
            folders << clean;
    };
    add(ProgramDir());
    const QString exeDir = ExecutableFolder();
    if (!exeDir.isEmpty()) {
        add(exeDir);
        add(exeDir + u'/' + QStringLiteral(TICKORA_DATA_FROM_BIN));
    }
    return folders;
}

QString FindDataFile(const QString& relative) {
    if (!StaysInside(relative))
        return {};
    for (const QString& folder : DataFolders()) {
        const QString candidate = folder + QDir::cleanPath(relative);
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

QString InstalledPluginFolder() {
    const QString exeDir = ExecutableFolder();
    return exeDir.isEmpty() ? QString() : Normalised(exeDir + u'/' + QStringLiteral(TICKORA_PLUGINS_FROM_BIN));
}
