// The built tickora-lite under a real X server, driven from outside with xdotool: keys into the focused
// window, the right-click menu, and what the screen shows.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QTest>

#include "support/temp_home.h"

namespace {

bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QString Xdotool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// One run of the lite program in its own folder.
class Program {
  public:
    explicit Program(const QByteArray& ini) {
        home_.write(QStringLiteral("js.ini"), ini);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TICKORA_HOME"), home_.path());
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.start(QStringLiteral(TICKORA_LITE_BIN), {});
    }
    ~Program() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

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
    static QRect Geometry(const QString& window) {
        QRect r;
        const QString out = Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
        for (const QString& line : out.split(u'\n')) {
            const QStringList kv = line.split(u'=');
            if (kv.size() != 2)
                continue;
            const int v = kv[1].toInt();
            if (kv[0] == QLatin1String("X"))
                r.moveLeft(v);
            if (kv[0] == QLatin1String("Y"))
                r.moveTop(v);
            if (kv[0] == QLatin1String("WIDTH"))
                r.setWidth(v);
            if (kv[0] == QLatin1String("HEIGHT"))
                r.setHeight(v);
        }
        return r;
    }
    // Right-click on the window and pick "退出", the menu's last item, from the keyboard.
    void QuitFromMenu(const QString& window) {
        const QPoint c = Geometry(window).center();
        Xdotool({QStringLiteral("mousemove"), QString::number(c.x()), QString::number(c.y()), QStringLiteral("click"),
                 QStringLiteral("3")});
        QTest::qWait(700);
        Xdotool({QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Return")});
    }
    bool Ended(int ms) { return process_.state() == QProcess::NotRunning || process_.waitForFinished(ms); }
    int exitCode() const { return process_.exitCode(); }
    bool Running() const { return process_.state() == QProcess::Running; }
    const TempHome& home() const { return home_; }

  private:
    TempHome home_;
    QProcess process_;
};

QImage Grab(const QRect& r) {
    return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
}

// Whether the window's face changes within a second and a half (the separator blinks while counting).
bool FaceChanges(const QRect& frame) {
    const QImage before = Grab(frame);
    QTest::qWait(1500);
    return Grab(frame) != before;
}

class X11LiteProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!OnX11())
            GTEST_SKIP() << "needs an X server";
    }
};

// With the global hotkeys off (the default) F5 and F9 drive the timer while its window has the focus.
TEST_F(X11LiteProgramTest, F5StartsAndF9StopsInTheFocusedWindow) {
    Program program("[SYSTEM]\nShowMode=2\nWidth=640\nHeight=480\nleft_user=0\nTop_user=0\n");
    const QString window = program.Window();
    ASSERT_FALSE(window.isEmpty()) << "no window";
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    QTest::qWait(500);
    const QRect frame = Program::Geometry(window);
    EXPECT_FALSE(FaceChanges(frame)) << "the face changes before the start";

    Xdotool({QStringLiteral("key"), QStringLiteral("F5")});
    QTest::qWait(300);
    EXPECT_TRUE(FaceChanges(frame)) << "F5 did not start the count";

    Xdotool({QStringLiteral("key"), QStringLiteral("F9")});
    QTest::qWait(300);
    EXPECT_FALSE(FaceChanges(frame)) << "F9 did not stop the count";

    // A running count would refuse closing with a message box and keep the process alive.
    program.QuitFromMenu(window);
    EXPECT_TRUE(program.Ended(5000)) << "still running after 退出";
    EXPECT_EQ(program.exitCode(), 0);
}

// A count-down of 0:03 reaches time up and stops by itself: the face stands still and the program closes.
TEST_F(X11LiteProgramTest, TimeUpStopsTheCount) {
    Program program(
        "[SYSTEM]\nShowMode=2\nWidth=640\nHeight=480\nleft_user=0\nTop_user=0\n"
        "[TIME]\nTime_M_ST1=0\nTime_S_ST1=3\n");
    const QString window = program.Window();
    ASSERT_FALSE(window.isEmpty()) << "no window";
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    QTest::qWait(500);
    const QRect frame = Program::Geometry(window);
    Xdotool({QStringLiteral("key"), QStringLiteral("F5")});
    QTest::qWait(4500);
    EXPECT_FALSE(FaceChanges(frame)) << "still counting after time up";
    program.QuitFromMenu(window);
    EXPECT_TRUE(program.Ended(5000)) << "still running after 退出";
    EXPECT_EQ(program.exitCode(), 0);
}

// Ctrl+S opens "设置"; Enter presses OK, which writes the settings, and the program runs on.
TEST_F(X11LiteProgramTest, CtrlSOpensTheSettingsAndEnterSavesThem) {
    Program program("[SYSTEM]\nShowMode=2\nWidth=640\nHeight=480\nleft_user=0\nTop_user=0\n");
    const QString window = program.Window();
    ASSERT_FALSE(window.isEmpty()) << "no window";
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    QTest::qWait(500);
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+s")});
    QString dialog;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            dialog = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                              QStringLiteral("^设置$")});
            return !dialog.isEmpty();
        },
        5000))
        << "no settings dialog";
    QTest::qWait(500);
    Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return program.home().read(QStringLiteral("js.ini")).contains("Time_s_ST1=0"); }, 5000))
        << program.home().read(QStringLiteral("js.ini")).toStdString();
    EXPECT_TRUE(program.Running());
    program.QuitFromMenu(window);
    EXPECT_TRUE(program.Ended(5000)) << "still running after 退出";
}

}  // namespace
