#include "app/program_paths.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "desktop/help_commands.h"
#include "present/presentation_client.h"
#include "settings/data_files.h"
#include "settings/settings_file.h"
#include "settings/starter_settings.h"
#include "settings/text_helpers.h"
#include "sound/voice_pack.h"

namespace {
QString OrNone(const QString& path) {
    return path.isEmpty() ? QStringLiteral("(none)") : path;
}
}  // namespace

QString ProgramPathsReport() {
    const QString programDir = ProgramDir();
    const SettingsFile settings(programDir + QStringLiteral("js.ini"));
    const QString pack = VoicePack::PackName(settings);
    const VoicePack voice(VoicePack::SearchFolders(pack));
    QStringList lines;
    lines << QStringLiteral("settings: %1js.ini").arg(programDir);
    lines << QStringLiteral("data folders: %1").arg(DataFolders().join(QStringLiteral(", ")));
    lines << QStringLiteral("voice pack %1: %2").arg(pack, voice.isEmpty() ? QStringLiteral("(none)") : voice.folder());
    lines << QStringLiteral("guide: %1").arg(OrNone(HelpCommands::GuidePath()));
    lines << QStringLiteral("starter: %1").arg(OrNone(starter::StarterFile()));
    if (CurrentEdition() == Edition::Full)  // the lite edition follows no slide show
        lines << QStringLiteral("slide-show link: %1").arg(OrNone(PresentationPluginPath()));
    return lines.join(u'\n') + u'\n';
}

bool PrintPathsWhenAsked(int& argc, char** argv) {
    if (std::none_of(argv + 1, argv + argc, [](const char* arg) { return std::strcmp(arg, "--paths") == 0; }))
        return false;
    const QCoreApplication app(argc, argv);
    std::fputs(ProgramPathsReport().toLocal8Bit().constData(), stdout);
    return true;
}
