#include "app/program_entry.h"

#include <QApplication>
#include <cstdio>
#include <optional>

#include "app/program_paths.h"
#include "desktop/action_channel.h"
#include "desktop/display_platform.h"
#include "desktop/quit_on_signal.h"
#include "engine/clock.h"
#include "settings/interface_language.h"
#include "settings/starter_settings.h"
#include "sound/process_end.h"

int RunEdition(int argc, char* argv[], const EditionEntry& edition) {
    QString action;
    if (action_channel::ActionRequested(argc, argv, &action)) {
        QCoreApplication app(argc, argv);
        InstallInterfaceLanguage(app);
        QString message;
        const int code = action_channel::Send(QString::fromLatin1(edition.program), action, &message);
        if (code != 0)
            std::fprintf(stderr, "%s: %s\n", edition.program, qPrintable(message));
        return code;
    }
    display_platform::Choose();
    // Decoding of sound files goes through the ffmpeg backend (chosen before the application exists).
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    if (PrintPathsWhenAsked(argc, argv))
        return 0;
    int code = 0;
    {
        std::optional<display_platform::StartGuard> guard(std::in_place, edition.program);
        QApplication app(argc, argv);
        guard.reset();
        QApplication::setApplicationName(QString::fromUtf8(edition.title));
        QApplication::setApplicationVersion(QStringLiteral(TICKORA_VERSION));
        app.setProperty("helpFile", QStringLiteral("Tickora帮助.CHM"));
        starter::CopyOnFirstStart();  // before anything reads js.ini
        InstallInterfaceLanguage(app);
        SystemClock clock;
        const std::unique_ptr<QWidget> window = edition.window(clock);
        window->show();
        QuitOnTerminationSignals(window.get());
        code = QApplication::exec();
    }
    return process_end::Finish(code);
}
