// Program entry of the lite edition.
#include <QApplication>

#include "app/program_paths.h"
#include "engine/clock.h"
#include "lite/lite_engine.h"
#include "lite/lite_window.h"
#include "settings/interface_language.h"
#include "settings/starter_settings.h"
#include "settings/text_helpers.h"
#include "sound/process_end.h"

int main(int argc, char* argv[]) {
    SetEdition(Edition::Lite);  // its own js.ini, log and files, apart from the full edition's
    // Absolute placement needs X11: under Wayland ask for XWayland.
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
        QApplication::setApplicationName(QString::fromUtf8(lite_text::kProgramTitle));
        QApplication::setApplicationVersion(QStringLiteral(TICKORA_VERSION));
        app.setProperty("helpFile", QStringLiteral("Tickora帮助.CHM"));
        starter::CopyOnFirstStart();  // before anything reads js.ini
        InstallInterfaceLanguage(app);
        SystemClock clock;
        LiteMainWindow window(clock);
        window.show();
        code = QApplication::exec();
    }
    return process_end::Finish(code);
}
