#pragma once
// A built program of ours under a real X server, driven from outside with xdotool the way a user would: its
// own program folder, its mapped window, the right-click menu, and what the screen shows. Header only; the
// x11 tests that start an executable share it.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QTest>

#include "support/temp_home.h"

namespace x11 {

inline bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

inline QString Xdotool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A window's place and size on the screen.
inline QRect Geometry(const QString& window) {
    QRect r;
    const QString out = Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    for (const QString& line : out.split(u'\n')) {
        const QStringList kv = line.split(u'=');
        if (kv.size() != 2)
            continue;
        const int v = kv[1].toInt();
        if (kv[0] == QLatin1String("X"))
            r.moveLeft(v);
        else if (kv[0] == QLatin1String("Y"))
            r.moveTop(v);
        else if (kv[0] == QLatin1String("WIDTH"))
            r.setWidth(v);
        else if (kv[0] == QLatin1String("HEIGHT"))
            r.setHeight(v);
    }
    return r;
}

// What the screen shows in a rectangle.
inline QImage Grab(const QRect& r) {
    return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
}

// openbox on the tests' display for as long as it lives: the window manager most x11 tests run under too.
class Openbox {
  public:
    Openbox() {
        process_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        started_ = process_.waitForStarted(5000);
        if (started_)
            QTest::qWait(1000);  // managing the screen
    }
    ~Openbox() {
        if (!started_)
            return;
        process_.terminate();
        process_.waitForFinished(5000);
    }
    bool started() const { return started_; }

  private:
    QProcess process_;
    bool started_ = false;
};

// One run of a program in a folder of its own, with this js.ini.
class Program {
  public:
    Program(const QString& binary, const QByteArray& ini) {
        home_.write(QStringLiteral("js.ini"), ini);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TICKORA_HOME"), home_.path());
        // The program shows its Chinese source texts (the test's main() has made the locale one that lets
        // LANGUAGE decide).
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("zh_CN"));
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.start(binary, {});
    }
    ~Program() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The program's visible window, once it is mapped.
    QString Window() {
        if (!process_.waitForStarted(10000))
            return {};
        for (int i = 0; i < 100; ++i) {
            const QString ids = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--pid"), QString::number(process_.processId())});
            if (!ids.isEmpty())
                return ids.split(u'\n').first();
            QTest::qWait(100);
        }
        return {};
    }
    // A visible window of the program with this name, once it is mapped; empty when none comes.
    QString WindowNamed(const QString& name, int ms) {
        for (int waited = 0;; waited += 100) {
            const QString ids = Xdotool({QStringLiteral("search"), QStringLiteral("--all"),
                                         QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                         QString::number(process_.processId()), QStringLiteral("--name"), name});
            if (!ids.isEmpty())
                return ids.split(u'\n').first();
            if (waited >= ms)
                return {};
            QTest::qWait(100);
        }
    }
    // Right-click on the window and pick "退出" from the keyboard, `upsFromTheEnd` items up from the menu's end.
    void QuitFromMenu(const QString& window, int upsFromTheEnd) {
        const QPoint c = Geometry(window).center();
        Xdotool({QStringLiteral("mousemove"), QString::number(c.x()), QString::number(c.y()), QStringLiteral("click"),
                 QStringLiteral("3")});
        QTest::qWait(700);
        QStringList keys{QStringLiteral("key")};
        for (int i = 0; i < upsFromTheEnd; ++i)
            keys << QStringLiteral("Up");
        keys << QStringLiteral("Return");
        Xdotool(keys);
    }
    bool Running() const { return process_.state() == QProcess::Running; }
    bool Ended(int ms) { return process_.state() == QProcess::NotRunning || process_.waitForFinished(ms); }
    int exitCode() const { return process_.exitCode(); }
    const TempHome& home() const { return home_; }

  private:
    TempHome home_;
    QProcess process_;
};

}  // namespace x11
