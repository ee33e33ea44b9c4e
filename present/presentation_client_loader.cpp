// The one place that knows which presentation clients this build has.
#include <QCoreApplication>

#include "present/null/null_presentation_client.h"
#include "present/presentation_client.h"

#ifdef TICKORA_IMPRESS_PLUGIN
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#include "settings/data_files.h"

#include "present/presentation_client_plugin.h"
#endif

std::unique_ptr<PresentationClient> CreatePresentationClient(const QString& pluginFolder) {
#ifdef TICKORA_IMPRESS_PLUGIN
    QPluginLoader loader(QDir(pluginFolder).filePath(QStringLiteral(TICKORA_IMPRESS_PLUGIN)));
    loader.setLoadHints(QLibrary::PreventUnloadHint);
    // A missing or broken file, or office libraries that are not installed, leave the instance empty.
    if (auto* plugin = qobject_cast<PresentationClientPlugin*>(loader.instance())) {
        if (std::unique_ptr<PresentationClient> client = plugin->CreateClient())
            return client;
    }
#else
    (void)pluginFolder;
#endif
    return std::make_unique<NullPresentationClient>();
}

QString PresentationPluginPath() {
#ifdef TICKORA_IMPRESS_PLUGIN
    // Beside the executable (a build folder), else where the optional package installs it.
    for (const QString& folder : {QCoreApplication::applicationDirPath(), InstalledPluginFolder()}) {
        const QString path = QDir(folder).filePath(QStringLiteral(TICKORA_IMPRESS_PLUGIN));
        if (!folder.isEmpty() && QFileInfo::exists(path))
            return path;
    }
#endif
    return {};
}

std::unique_ptr<PresentationClient> CreatePresentationClient() {
    const QString plugin = PresentationPluginPath();
    if (plugin.isEmpty())
        return std::make_unique<NullPresentationClient>();
    return CreatePresentationClient(QFileInfo(plugin).absolutePath());
}
