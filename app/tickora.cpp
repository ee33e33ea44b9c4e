// Program entry of the full edition.
#include <QApplication>

#include "app/main.h"
#include "app/program_paths.h"
#include "engine/clock.h"
#include "engine/command_texts.h"
#include "settings/interface_language.h"
#include "settings/starter_settings.h"
#include "sound/process_end.h"

int main(int argc, char* argv[]) {
    // Absolute placement and system-wide hotkeys need X11: under Wayland ask for XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Decoding of sound files goes through the ffmpeg backend (chosen before the application exists).
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    if (PrintPathsWhenAsked(argc, argv))
        return 0;
    int code = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QString::fromUtf8(command_text::kProgramTitle));
        QApplication::setApplicationVersion(QStringLiteral(TICKORA_VERSION));
        app.setProperty("helpFile", QStringLiteral("Tickora帮助.CHM"));
        starter::CopyOnFirstStart();  // before anything reads js.ini
        InstallInterfaceLanguage(app);
        SystemClock clock;
        Tfrmmain window(clock);
        window.show();
        code = QApplication::exec();
    }
    return process_end::Finish(code);
}
