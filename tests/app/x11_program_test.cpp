// Whole-program flows on the built executable under a real X server, driven from outside with xdotool
// the way a user would: right-click menu, keys into the focused window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <initializer_list>
#include <optional>

#include "support/temp_home.h"
#include "support/x11_program.h"

namespace {

using x11::Grab;
using x11::OnX11;
using x11::Xdotool;

// The program under test; "退出" is the item above the last one.
class Program : public x11::Program {
  public:
    explicit Program(const QByteArray& ini) : x11::Program(QStringLiteral(TICKORA_BIN), ini) {}
    static QRect Geometry(const QString& window) { return x11::Geometry(window); }
    void QuitFromMenu(const QString& window) { x11::Program::QuitFromMenu(window, 2); }

    // Types the keys into the focused window a little apart, quits from the menu and returns today's log.
    QString KeysThenQuit(std::initializer_list<const char*> keys) {
        const QString window = Window();
        if (window.isEmpty()) {
            ADD_FAILURE() << "no window";
            return {};
        }
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        QTest::qWait(300);
        for (const char* key : keys) {
            Xdotool({QStringLiteral("key"), QString::fromLatin1(key)});
            QTest::qWait(400);
        }
        QuitFromMenu(window);
        EXPECT_TRUE(Ended(5000)) << "still running after 退出";
        return QString::fromUtf8(
            home().read(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log")));
    }
};

class X11ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!OnX11())
            GTEST_SKIP() << "needs an X server";
    }
};

// The floating modes drop the taskbar button; "退出" must still end the process, not leave it hidden.
TEST_F(X11ProgramTest, QuitFromTheMenuEndsTheProcessInEveryMode) {
    const char* inis[] = {
        "[SYSTEM]\nShowMode=1\nCanotBemini=1\n",
        "[SYSTEM]\nShowMode=2\nCanotBemini=1\nWidth=640\nHeight=480\n",
        "[SYSTEM]\nShowMode=0\n",
    };
    for (const char* ini : inis) {
        SCOPED_TRACE(ini);
        Program program(ini);
        const QString window = program.Window();
        ASSERT_FALSE(window.isEmpty()) << "no window";
        QTest::qWait(300);
        program.QuitFromMenu(window);
        EXPECT_TRUE(program.Ended(5000)) << "still running after 退出";
        EXPECT_EQ(program.exitCode(), 0);
    }
}

// The first-start face on a real screen: the 460-point digits shrink to the window they are in, so no digit
// is cut at a window edge, at full screen and in a custom 800 x 600 window, ready and counting.
TEST_F(X11ProgramTest, TheStarterDigitsStayInsideTheirWindow) {
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/starter/js.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray starter = file.readAll();
    for (const char* mode : {"ShowMode=0", "ShowMode=2\nWidth=800\nHeight=600\nLeft_user=100\nTop_user=100"}) {
        SCOPED_TRACE(mode);
        Program program(QByteArray(starter).replace("ShowMode=0", mode));
        const QString window = program.Window();
        ASSERT_FALSE(window.isEmpty()) << "no window";
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        for (const bool counting : {false, true}) {
            if (counting)
                Xdotool({QStringLiteral("key"), QStringLiteral("F5")});
            QTest::qWait(1200);
            const QRect r = Program::Geometry(window);
            const QImage shot = Grab(r);
            ASSERT_FALSE(shot.isNull());
            int dark = 0;  // black digit pixels in the outer columns: a digit cut by the edge
            for (int y = 0; y < shot.height(); ++y)
                for (const int x : {0, 1, 2, shot.width() - 3, shot.width() - 2, shot.width() - 1})
                    dark += qGray(shot.pixel(x, y)) < 40;
            EXPECT_EQ(dark, 0) << (counting ? "counting" : "ready") << " in " << r.width() << "x" << r.height();
        }
    }
}

// With the global hotkeys off (the default) the same keys drive the timer while its window has the focus.
TEST_F(X11ProgramTest, HotkeysWorkInTheFocusedWindowWhileGlobalHotkeysAreOff) {
    // A spoken pause leaves its entries in the log.
    Program program("[SYSTEM]\nLog=1\nSoundMode_pause=1\n[Hotkey]\nstop=Ctrl+E\n");
    const QString log = program.KeysThenQuit({"F5", "F8", "F8", "ctrl+e"});
    QStringList events;
    for (const QString& line : log.split(QStringLiteral("\r\n"))) {
        for (const char* event : {"开始计时", "暂停计时", "恢复计时", "停止计时"}) {
            if (line.contains(QString::fromUtf8(event)))
                events << QString::fromUtf8(event);
        }
    }
    EXPECT_EQ(events, (QStringList{QStringLiteral("开始计时"), QStringLiteral("暂停计时"), QStringLiteral("恢复计时"),
                                   QStringLiteral("停止计时")}))
        << log.toStdString();
}

// A display that cannot be opened ends the program with one line and exit code 1, not an abort.
TEST_F(X11ProgramTest, NoDisplayIsOneLineAndExitCodeOne) {
    TempHome home;
    for (const char* display : {":987", ""}) {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("TICKORA_HOME"), home.path());
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TICKORA_BIN), {});
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << display;
        EXPECT_EQ(program.exitCode(), 1) << display;
        EXPECT_TRUE(program.readAllStandardError().contains("tickora: no display could be opened")) << display;
    }
}

// `tickora --action NAME` from a desktop shortcut or a script drives the running timer like its keys, says
// why it refuses, and fails plainly when no timer runs.
TEST_F(X11ProgramTest, ActionCommandsDriveTheRunningTimer) {
    const auto action = [](const char* name, QString* err = nullptr) {
        QProcess command;
        command.start(QStringLiteral(TICKORA_BIN), {QStringLiteral("--action"), QString::fromUtf8(name)});
        command.waitForFinished(10000);
        if (err)
            *err = QString::fromUtf8(command.readAllStandardError());
        return command.exitCode();
    };
    QString err;
    EXPECT_EQ(action("start", &err), 1) << "no timer runs yet";
    EXPECT_TRUE(err.startsWith(QStringLiteral("tickora: "))) << err.toStdString();

    Program program("[SYSTEM]\nLog=1\n");
    const QString window = program.Window();
    ASSERT_FALSE(window.isEmpty()) << "no window";
    QTest::qWait(500);
    EXPECT_EQ(action("start"), 0);
    EXPECT_EQ(action("start", &err), 1) << "already counting";
    EXPECT_FALSE(err.isEmpty());
    EXPECT_EQ(action("add=60"), 0);
    EXPECT_EQ(action("no-such-action", &err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("no-such-action"))) << err.toStdString();
    EXPECT_EQ(action("countdown-to=25:00", &err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("countdown-to=16:30"))) << err.toStdString();
    EXPECT_EQ(action("blackout=on"), 0);
    EXPECT_EQ(action("flash"), 0);
    QTest::qWait(1200);
    EXPECT_EQ(action("stop"), 0);
    QTest::qWait(300);
    Xdotool({QStringLiteral("key"), QStringLiteral("Return")});  // the stop summary, where one shows
    program.QuitFromMenu(window);
    ASSERT_TRUE(program.Ended(5000));
    const QString log = QString::fromUtf8(
        program.home().read(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log")));
    for (const char* line : {"命令行操作：start", "开始计时", "命令行操作：add=60", "黑屏", "闪烁提醒", "停止计时"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(line))) << line << "\n" << log.toStdString();
}

// Ctrl+= in the focused window gives the running count-down a minute more: the log says so, and Stop tells
// the few seconds really used rather than a minute less than nothing.
TEST_F(X11ProgramTest, CtrlEqualsGivesTheRunningTimeAMinuteMore) {
    Program program("[SYSTEM]\njsMode=1\nLog=1\n[Hotkey]\nstop=Ctrl+E\n");
    const QString log = program.KeysThenQuit({"F5", "ctrl+equal", "ctrl+e"});
    EXPECT_TRUE(log.contains(QStringLiteral(": 调整时间: +01:00\r\n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(": 实际用时:00:0"))) << log.toStdString();
}

// Ctrl+S in the focused window opens "设置"; a title typed on the page "显示" and Enter (OK) is stored and
// shown at once, and the program runs on.
TEST_F(X11ProgramTest, CtrlSOpensTheSettingsAndEnterKeepsANewTitle) {
    Program program("[Title1]\nCaption=Old title\n[Title2]\nCaption=Second line\n");
    const QString window = program.Window();
    ASSERT_FALSE(window.isEmpty()) << "no window";
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    QTest::qWait(500);
    QRect titleBand = Program::Geometry(window);
    titleBand.setHeight(140);  // the two titles; the digits lie below
    const QImage before = Grab(titleBand);

    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+s")});
    const QString dialog = program.WindowNamed(QStringLiteral("设置"), 5000);
    ASSERT_FALSE(dialog.isEmpty()) << "no settings dialog";
    QTest::qWait(500);  // the dialog takes the focus itself, as a user sees it
    // "显示" is two pages on from "系统"; on it, title 1 is the ninth stop of the tab chain.
    QStringList keys{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"),
                     QStringLiteral("ctrl+Tab"), QStringLiteral("ctrl+Tab")};
    for (int i = 0; i < 8; ++i)
        keys << QStringLiteral("Tab");
    keys << QStringLiteral("ctrl+a");
    Xdotool(keys);
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("New title")});
    Xdotool({QStringLiteral("key"), QStringLiteral("Return")});

    EXPECT_TRUE(QTest::qWaitFor([&] { return program.WindowNamed(QStringLiteral("设置"), 0).isEmpty(); }, 5000))
        << "the dialog did not close";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return program.home().read(QStringLiteral("js.ini")).contains("Caption=New title"); }, 5000))
        << program.home().read(QStringLiteral("js.ini")).toStdString();
    QTest::qWait(500);
    EXPECT_NE(Grab(titleBand), before) << "the window still shows the old title";
    EXPECT_TRUE(program.Running());

    program.QuitFromMenu(window);
    EXPECT_TRUE(program.Ended(5000)) << "still running after 退出";
}

// The marquee moves its text and nothing else on the face; its right-click menu steps to the next message,
// which the program stores when it closes.
TEST_F(X11ProgramTest, MarqueeScrollsInItsBoxAndItsMenuShowsTheNextMessage) {
    Program program(
        "[SYSTEM]\nShowMode=2\nWidth=800\nHeight=600\nleft_user=0\nTop_user=0\nMarqueeLeft2=50\nMarqueeTop2=420\n"
        "MarqueeID=1\n[Marquee]\nVisible=1\nMarQueeCount=3\n1=Welcome to the hall\n2=Next speaker\n3=Break\n"
        "Mode=1\nStep=2\nDelay=20\nWidth=600\nHeight=80\n");
    const QString window = program.Window();
    ASSERT_FALSE(window.isEmpty()) << "no window";
    QTest::qWait(800);
    const QRect frame = Program::Geometry(window);
    const QImage first = Grab(frame);
    QTest::qWait(300);
    const QImage second = Grab(frame);
    ASSERT_EQ(first.size(), second.size());
    QRect changed;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            if (first.pixel(x, y) != second.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    EXPECT_FALSE(changed.isEmpty()) << "the marquee does not move";
    EXPECT_TRUE(QRect(50, 420, 600, 80).contains(changed))
        << "changed outside the marquee: " << changed.x() << "," << changed.y() << " " << changed.width() << "x"
        << changed.height();

    // "<" is the first item, ">" the second.
    const QPoint onMarquee = frame.topLeft() + QPoint(350, 460);
    Xdotool({QStringLiteral("mousemove"), QString::number(onMarquee.x()), QString::number(onMarquee.y()),
             QStringLiteral("click"), QStringLiteral("3")});
    QTest::qWait(700);
    Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"), QStringLiteral("Down"),
             QStringLiteral("Down"), QStringLiteral("Return")});
    QTest::qWait(300);
    program.QuitFromMenu(window);
    ASSERT_TRUE(program.Ended(5000)) << "still running after 退出";
    EXPECT_TRUE(program.home().read(QStringLiteral("js.ini")).contains("MarqueeID=2"))
        << program.home().read(QStringLiteral("js.ini")).toStdString();
}

}  // namespace

namespace {

// Time only: a double-click on the digits starts the count, with a window manager as without one.
class X11DoubleClickProgramTest : public X11ProgramTest, public ::testing::WithParamInterface<bool> {};

TEST_P(X11DoubleClickProgramTest, DoubleClickOnTheDigitsStartsTheCount) {
    std::optional<x11::Openbox> wm;
    if (GetParam() && !wm.emplace().started())
        GTEST_SKIP() << "openbox not available";
    {
        Program program(
            "[SYSTEM]\nShowMode=1\nLog=1\n[TimeLabel]\nFontName=DejaVu Sans\nFontSize=120\nFontStyle=[fsBold]\n");
        const QString window = program.Window();
        ASSERT_FALSE(window.isEmpty()) << "no window";
        QTest::qWait(500);
        const QRect g = Program::Geometry(window);
        // On a stroke of the first digit: the left third, half-way down.
        const QPoint at(g.left() + g.width() / 8, g.center().y());
        Xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                 QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("100"),
                 QStringLiteral("1")});
        QTest::qWait(1500);
        // A running count keeps the program open: F9 stops it first.
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        Xdotool({QStringLiteral("key"), QStringLiteral("F9")});
        QTest::qWait(500);
        program.QuitFromMenu(window);
        EXPECT_TRUE(program.Ended(5000)) << "still running after 退出";
        const QString log = QString::fromUtf8(
            program.home().read(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log")));
        EXPECT_TRUE(log.contains(QStringLiteral("开始计时"))) << log.toStdString();
    }
}
INSTANTIATE_TEST_SUITE_P(WindowManager, X11DoubleClickProgramTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Openbox" : "None"; });

}  // namespace

namespace {

// "设置" opened with Ctrl+S and confirmed with Enter, nothing touched, with the switchable parts off and on:
// no stored value changes (the first OK adds the keys the file lacked, as the window reads them), and a
// second OK leaves the file byte for byte as it was.
class X11DialogKeepsTheFileTest : public X11ProgramTest, public ::testing::WithParamInterface<bool> {
  protected:
    static QMap<QString, QString> Keys(const QByteArray& file) {
        QMap<QString, QString> out;
        QString section;
        for (QString line : QString::fromUtf8(file).split(u'\n')) {
            line = line.trimmed();
            if (line.startsWith(u'['))
                section = line.toLower();
            else if (const qsizetype eq = line.indexOf(u'='); eq > 0)
                out[section + line.left(eq).toLower()] = line.mid(eq + 1);
        }
        return out;
    }
    static QByteArray OkUntouched(Program& program, const QString& window, const char* shot) {
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        QTest::qWait(300);
        Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+s")});
        const QString dialog = program.WindowNamed(QStringLiteral("设置"), 5000);
        EXPECT_FALSE(dialog.isEmpty()) << "no settings dialog";
        QTest::qWait(700);
        if (shot)
            Grab(Program::Geometry(dialog)).save(QStringLiteral("/tmp/%1").arg(QLatin1String(shot)));
        Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return program.WindowNamed(QStringLiteral("设置"), 0).isEmpty(); }, 5000))
            << "the dialog did not close";
        QTest::qWait(500);
        return program.home().read(QStringLiteral("js.ini"));
    }
};

TEST_P(X11DialogKeepsTheFileTest, OkUntouchedChangesNothingStored) {
    const QByteArray on = GetParam() ? "1" : "0";
    const QByteArray port = QByteArray::number(30000 + QCoreApplication::applicationPid() % 20000);
    Program program("[SYSTEM]\nShowMode=0\nLCD=" + on + "\nHotkey=" + on + "\nConnPPT=" + on +
                    "\n[TimeLabel]\nFontName=Liberation Sans\nFontSize=200\nFontStyle=[fsBold,fsItalic]\nTLC7=255\n"
                    "[Marquee]\nVisible=" +
                    on +
                    "\nFontName=Liberation Serif\nFontSize=30\nFontColor=255\nFontStyle=[fsItalic]\nShadow=1\n"
                    "Width=900\nHeight=80\nMarQueeCount=1\n1=hello\n"
                    "[Remote]\nEnabled=" +
                    on + "\nListen=127.0.0.1\nPort=" + port + "\nTokenHash=" + QByteArray(64, 'a') + "\n");
    const QString window = program.Window();
    ASSERT_FALSE(window.isEmpty()) << "no window";
    QTest::qWait(500);
    const QByteArray before = program.home().read(QStringLiteral("js.ini"));
    const QByteArray first = OkUntouched(program, window, GetParam() ? "dialog_parts_on.png" : "dialog_parts_off.png");
    const QMap<QString, QString> was = Keys(before), is = Keys(first);
    for (auto it = was.cbegin(); it != was.cend(); ++it)
        EXPECT_EQ(is.value(it.key(), QStringLiteral("<absent>")), it.value()) << it.key().toStdString();
    EXPECT_EQ(OkUntouched(program, window, nullptr), first);
    program.QuitFromMenu(window);
    EXPECT_TRUE(program.Ended(5000)) << "still running after 退出";
}
INSTANTIATE_TEST_SUITE_P(Parts, X11DialogKeepsTheFileTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "On" : "Off"; });

}  // namespace
