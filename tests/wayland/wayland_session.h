#pragma once
// The wayland tests' hold on the desktop scripts/wayland-session starts (kwin in virtual mode, XWayland, the
// portal): whether it is there, the windows kwin manages, their stacking and which one it activates (through
// kwin's scripting interface), what the screen shows (kwin's screenshot interface), keys pressed through
// kwin's fake input, and our programs run on it the two ways a Plasma session runs them: native Wayland, or
// X11 through XWayland.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

#include "support/temp_home.h"

namespace wayland {

// Why there is no session to test on; empty when there is one.
QString SessionMissing();
// The version of the GlobalShortcuts portal the session found (0: none).
int GlobalShortcutsVersion();

struct Window {
    QString caption;
    qint64 pid = 0;
    bool x11 = false;  // an XWayland client
    bool active = false;
    bool fullScreen = false;
    QRect frame;
};
// The windows kwin manages, as kwin itself reports them, from the bottom of its stacking order to the top;
// nothing when kwin does not answer. Windows kwin does not manage (X11 override-redirect ones) are not listed.
std::optional<QList<Window>> Windows();
// The windows of one process (empty when none or when kwin does not answer).
QList<Window> WindowsOf(qint64 pid);
// Has kwin make the window with this caption the active one, as a click on it would.
bool Activate(const QString& caption);

// The screen in this area as kwin composes it (its ScreenShot2 interface); nothing when kwin refuses, with
// the reason in `error`. kwin 5.27 grants it only when started with KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 or
// to a program its desktop files trust.
std::optional<QImage> Screenshot(const QRect& area, QString* error = nullptr);

// Has kglobalaccel forget the shortcuts of programs that have ended. It keeps a shortcut an application once
// bound and hands it back on the next binding whatever key that asks for (the user's choice wins), so each
// case starts from a desktop that has never seen the program.
void ForgetEndedProgramsShortcuts();

// Presses the keys together through fake input (names or evdev codes, see fake_key.cpp); false when the
// tool is missing or the compositor refused. Sets `error` to what the tool said.
bool PressKeys(const QStringList& keys, QString* error = nullptr);

enum class Platform { Native, XWayland };
const char* Name(Platform platform);

// A process on the session: for Platform::Native DISPLAY is taken away, so only Wayland is left to it; for
// XWayland DISPLAY names XWayland, as in a Plasma session. QT_QPA_PLATFORM is left for the program to choose.
class Process {
  public:
    Process(Platform platform, const QString& binary, const QStringList& args,
            const QProcessEnvironment& extra = QProcessEnvironment());
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    qint64 pid() const { return process_.processId(); }
    bool Running() const { return process_.state() == QProcess::Running; }
    // Waits until the process has ended; true when it has.
    bool Ended(int ms);
    // Whether it ended on its own with exit code 0 (not by a signal).
    bool EndedCleanly() const;
    QString Status() const;  // "exit code N" or "killed by a signal", for messages
    // What it printed (stdout and stderr together), read so far.
    QString Output();
    void Terminate() { process_.terminate(); }  // SIGTERM

  private:
    QProcess process_;
    QString output_;
};

// The program's folder, made before the program starts in it (a base, so it is built first).
struct ProgramHome {
    TempHome home;
};

// The program under test in a folder of its own (TICKORA_HOME, for as long as it lives) with this js.ini.
class Program : private ProgramHome, public Process {
  public:
    Program(Platform platform, const QByteArray& ini, const QStringList& args = {});
    const TempHome& home() const { return ProgramHome::home; }

  private:
    static QString WriteIni(const TempHome& home, const QByteArray& ini);  // gives the program's path
};

}  // namespace wayland
