#include "desktop/help_commands.h"

#include <QFileInfo>

namespace {
const QString kMissing = QStringLiteral("文件不存在！");
const QString kDownloadQuestion = QStringLiteral("您需要下载帮助文件到您的硬盘吗？");
}  // namespace

QString HelpCommands::HelpFileName() {
    return QStringLiteral("Tickora帮助.chm");
}

QUrl HelpCommands::DownloadUrl() {
    return QUrl(QStringLiteral("https://tickora.app/download/") + HelpFileName());
}

HelpCommands::HelpCommands(HelpHost& host, QString programDir) : host_(host), programDir_(std::move(programDir)) {}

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
    host_.showWarning(kMissing);
    if (host_.askYesNo(kDownloadQuestion))
        host_.openUrl(DownloadUrl());
}

void HelpCommands::nN15Click() {
    // A desktop handler cannot be told which page of a compiled help file to show, so the file opens at
    // its start. The file is looked for in the program folder rather than the working directory.
    const QString path = helpPath();
    if (QFileInfo(path).isFile()) {
        host_.openUrl(QUrl::fromLocalFile(path));
    } else {
        host_.showWarning(kMissing);
    }
}
