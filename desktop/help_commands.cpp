#include "desktop/help_commands.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "settings/data_files.h"

namespace {
// Translated when shown: the translator is installed after static initialisation.
QString Missing() {
    return QCoreApplication::translate("Tickora", "文件不存在！");
}
QString DownloadQuestion() {
    return QCoreApplication::translate("Tickora", "您需要下载帮助文件到您的硬盘吗？");
}
}  // namespace

QString HelpCommands::HelpFileName() {
    return QStringLiteral("Tickora帮助.chm");
}

QUrl HelpCommands::DownloadUrl() {
    return QUrl(QStringLiteral("https://tickora.app/download/") + HelpFileName());
}

QString HelpCommands::GuidePath() {
    return FindDataFile(QStringLiteral("help/index.html"));
}

HelpCommands::HelpCommands(HelpHost& host, QString programDir, QString guide)
    : host_(host), programDir_(std::move(programDir)), guide_(std::move(guide)) {}

QString HelpCommands::helpPath() const {
    QString path = programDir_;
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + HelpFileName();
}

void HelpCommands::Action_helpExecute() {
    const QString path = helpPath();
    if (QFileInfo(path).isFile()) {
        host_.openUrl(QUrl::fromLocalFile(path));
        return;
    }
    if (!guide_.isEmpty() && QFileInfo(guide_).isFile()) {
        host_.openUrl(QUrl::fromLocalFile(guide_));
        return;
    }
    host_.showWarning(Missing());
    if (host_.askYesNo(DownloadQuestion()))
        host_.openUrl(DownloadUrl());
}

void HelpCommands::nN15Click() {
    // A desktop handler cannot be told which page of a compiled help file to show, so the file opens at
    // its start. The file is looked for in the program folder rather than the working directory.
    const QString path = helpPath();
    if (QFileInfo(path).isFile()) {
        host_.openUrl(QUrl::fromLocalFile(path));
    } else if (!guide_.isEmpty() && QFileInfo(guide_).isFile()) {
        host_.openUrl(QUrl::fromLocalFile(guide_));
    } else {
        host_.showWarning(Missing());
    }
}
