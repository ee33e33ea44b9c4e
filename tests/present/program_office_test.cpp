// The slide-show link in the built program: a real office on a display of its own, the program on the tests'
// X server, the office driven the way a user would, and the program judged by its window and its day's log.
#include <gtest/gtest.h>

#include <signal.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <optional>

#include "office_process.h"
#include "support/temp_home.h"
#include "support/x11_program.h"

namespace {

using x11::Geometry;
using x11::Xdotool;

// The messages of the log's entries, without their date and time.
QStringList LogMessages(const QByteArray& file) {
    QStringList messages;
    for (const QString& line : QString::fromUtf8(file).split(QStringLiteral("\r\n"))) {
        const int cut = line.indexOf(QLatin1String(": "));
        if (cut > 0 && !line.startsWith(u'-'))
            messages << line.mid(cut + 2);
    }
    return messages;
}

// The built program on the tests' X server, judged by its window and its day's log.
class ProgramWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        if (const QString missing = OfficeProcess::Missing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    void StartProgram(const QByteArray& ini, const QString& pipe, const QString& officeProgram,
                      const QProcessEnvironment& extra = {}) {
        home.write(QStringLiteral("js.ini"), ini);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TICKORA_HOME"), home.path());
        env.insert(QStringLiteral("TICKORA_OFFICE_PIPE"), pipe);
        env.insert(QStringLiteral("TICKORA_OFFICE_PROGRAM"), officeProgram);
        env.insert(extra);
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(TICKORA_BIN), {});
    }
    // The program's visible window, once it is mapped.
    bool FindWindow() {
        if (!program.waitForStarted(10000))
            return false;
        return QTest::qWaitFor(
            [this] {
                const QStringList ids = VisibleWindows();
                if (ids.isEmpty())
                    return false;
                place = Geometry(ids.first());
                return !place.isEmpty();
            },
            20000);
    }

    QImage Grab() const {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, place.x(), place.y(), place.width(), place.height())
            .toImage();
    }
    // What the window shows once it holds still for a second and a half; a running count never does.
    std::optional<QImage> Still(int ms) const {
        QElapsedTimer waited;
        waited.start();
        QImage before = Grab();
        while (waited.elapsed() < ms) {
            QTest::qWait(1500);
            QImage now = Grab();
            if (now == before)
                return now;
            before = now;
        }
        return std::nullopt;
    }
    bool ChangesFrom(const QImage& shown, int ms) const {
        return QTest::qWaitFor([&] { return Grab() != shown; }, ms);
    }
    QStringList VisibleWindows() {
        return Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                        QString::number(program.processId())})
            .split(u'\n', Qt::SkipEmptyParts);
    }
    // "退出" from the right-click menu, the item above the last one.
    bool Quit() {
        const qsizetype windows = VisibleWindows().size();
        const QPoint c = place.center();
        Xdotool({QStringLiteral("mousemove"), QString::number(c.x()), QString::number(c.y()), QStringLiteral("click"),
                 QStringLiteral("3")});
        if (!QTest::qWaitFor([&] { return VisibleWindows().size() > windows; }, 5000))
            return false;
        Xdotool({QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Return")});
        return program.waitForFinished(10000);
    }
    QStringList Log() const {
        return LogMessages(
            home.read(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log")));
    }

    TempHome home;
    QProcess program;
    QRect place;
};

class ProgramOfficeTest : public ProgramWindowTest {
  protected:
    void SetUp() override {
        ProgramWindowTest::SetUp();
        if (IsSkipped())
            return;
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            GTEST_SKIP() << "no Xvfb for the office's own display";
        QString error;
        ASSERT_TRUE(office.Start(&error)) << error.toStdString();
    }
    // The program in its own folder, linked to our office only: it must never start another one.
    void StartProgram(const QByteArray& ini) { ProgramWindowTest::StartProgram(ini, office.pipeName(), "/bin/true"); }
    // The program reaches the office in the background and an open before that goes unseen: opens the
    // presentation again until the window shows the stage of its name. -1 when it never does.
    OfficeDriver::Document OpenUntilFollowed(const QString& path, const QImage& before) {
        QElapsedTimer trying;
        trying.start();
        while (trying.elapsed() < 90000) {
            const OfficeDriver::Document opened = office.driver().Load(path);
            if (opened < 0)
                return -1;
            if (ChangesFrom(before, 10000))
                return opened;
            office.driver().Close(opened);
        }
        return -1;
    }

    OfficeProcess office{true};
};

TEST_F(ProgramOfficeTest, APresentationPicksTheStageAndItsShowStartsAndStopsTheCount) {
    const QString keynote = office.MakePresentation(QStringLiteral("3 Keynote.odp"));
    StartProgram(
        "[SYSTEM]\nShowMode=2\nWidth=640\nHeight=400\nLeft_user=100\nTop_user=100\njsMode=1\nLog=1\n"
        "AutoChangeSegbyFilename=1\n[TIME3]\nName=Third\nTime_M_ST=3\n");
    ASSERT_TRUE(FindWindow()) << "no window";
    const std::optional<QImage> ready = Still(20000);
    ASSERT_TRUE(ready) << "the window never settled";

    const OfficeDriver::Document talk = OpenUntilFollowed(keynote, *ready);
    ASSERT_GE(talk, 0) << "the program never followed the office";
    const std::optional<QImage> stageShown = Still(20000);
    ASSERT_TRUE(stageShown) << "the window did not settle on the stage";

    office.driver().StartShow(talk);
    ASSERT_TRUE(ChangesFrom(*stageShown, 15000)) << "the show did not start the count";
    ASSERT_FALSE(Still(3000)) << "the count does not run";

    office.driver().EndShow(talk);
    const std::optional<QImage> stopped = Still(20000);
    ASSERT_TRUE(stopped) << "the end of the show did not stop the count";

    // Closing the presentation after the stop clears the display.
    office.driver().Close(talk);
    EXPECT_TRUE(ChangesFrom(*stopped, 15000)) << "closing the presentation did not clear the display";

    ASSERT_TRUE(Quit()) << "the program did not close";
    EXPECT_EQ(program.exitCode(), 0);

    const QStringList log = Log();
    const QStringList expected = {QStringLiteral("打开文件: ") + keynote,
                                  QStringLiteral("切换阶段为：Third"),
                                  QStringLiteral("开始计时,标准时间：03:00"),
                                  QStringLiteral("停止计时."),
                                  QStringLiteral("实际用时:"),
                                  QStringLiteral("关闭文件: ") + keynote};
    // In this order; the used time varies with the machine's pace.
    qsizetype from = 0;
    for (const QString& message : expected) {
        const auto found =
            std::find_if(log.begin() + from, log.end(), [&](const QString& line) { return line.startsWith(message); });
        ASSERT_NE(found, log.end()) << "no \"" << message.toStdString() << "\" in order in the log:\n"
                                    << log.join(u'\n').toStdString();
        from = found - log.begin() + 1;
    }
}

// The count reaching zero closes the presentation: the timer's steps reach the link.
TEST_F(ProgramOfficeTest, AutoCloseEndsThePresentationWhenTheCountReachesZero) {
    const QString path = office.MakePresentation(QStringLiteral("2 Short.odp"));
    StartProgram(
        "[SYSTEM]\nShowMode=2\nWidth=640\nHeight=400\nLeft_user=100\nTop_user=100\njsMode=1\n"
        "AutoChangeSegbyFilename=1\nAutoClosePPT=1\nAutoClosePPTSecs=0\n"
        "[TIME2]\nTime_M_ST=0\nTime_S_ST=4\n");
    ASSERT_TRUE(FindWindow()) << "no window";
    const std::optional<QImage> ready = Still(20000);
    ASSERT_TRUE(ready) << "the window never settled";
    const OfficeDriver::Document talk = OpenUntilFollowed(path, *ready);
    ASSERT_GE(talk, 0) << "the program never followed the office";

    office.driver().StartShow(talk);
    ASSERT_TRUE(QTest::qWaitFor([&] { return office.driver().ShowRunning(talk); }, 15000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !office.driver().IsOpen(talk); }, 20000))
        << "the presentation stayed open after the count reached zero";
    // The close ends the show, which stops the overtime count.
    ASSERT_TRUE(Still(20000)) << "the count ran on after the close";
    ASSERT_TRUE(Quit()) << "the program did not close";
}

}  // namespace

namespace {

// No office runs: the program starts the real one itself, in a home of the test's own, on the tests' display.
class ProgramStartsTheOfficeTest : public ProgramWindowTest {
  protected:
    void SetUp() override {
        ProgramWindowTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(officeHome.isValid());
        env.insert(QStringLiteral("HOME"), officeHome.path());
        env.insert(QStringLiteral("SAL_USE_VCLPLUGIN"), QStringLiteral("gen"));
    }
    void TearDown() override {
        ProgramWindowTest::TearDown();
        for (const qint64 pid : Offices())
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        for (const QString& name :
             QDir(QStringLiteral("/tmp")).entryList({QStringLiteral("OSL_PIPE_*") + pipe}, QDir::System))
            QFile::remove(QStringLiteral("/tmp/") + name);
    }

    void Start() {
        StartProgram(
            "[SYSTEM]\nShowMode=2\nWidth=640\nHeight=400\nLeft_user=100\nTop_user=100\njsMode=0\n"
            "ConnPPT=1\nLog=1\nAutoChangeSegbyFilename=1\n[TIME2]\nName=Second\n",
            pipe, QStringLiteral(TICKORA_OFFICE_PROGRAM_DIR "/soffice"), env);
    }
    // The offices accepting on this test's pipe.
    QList<qint64> Offices() const {
        QList<qint64> pids;
        const QByteArray accept = "--accept=pipe,name=" + pipe.toLatin1() + ";urp;StarOffice.ComponentContext";
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
            if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().split('\0').contains(accept))
                pids << entry.toLongLong();
        }
        return pids;
    }
    // The office the program started, once it listens on the pipe and the program had time to attach.
    bool OfficeUp() {
        const bool up = QTest::qWaitFor(
            [this] {
                return !Offices().isEmpty() && !QDir(QStringLiteral("/tmp"))
                                                    .entryList({QStringLiteral("OSL_PIPE_*") + pipe}, QDir::System)
                                                    .isEmpty();
            },
            90000);
        QTest::qWait(3000);
        return up;
    }
    // The user's own command, as a double-click in the file manager runs it.
    void UserOpens(const QStringList& arguments) {
        QProcess user;
        QProcessEnvironment userEnv = QProcessEnvironment::systemEnvironment();
        userEnv.insert(env);
        user.setProcessEnvironment(userEnv);
        user.start(QStringLiteral(TICKORA_OFFICE_PROGRAM_DIR "/soffice"), arguments);
        user.waitForFinished(60000);
    }
    QString MakeDeck(const QString& name) const {
        const QString path = officeHome.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(OfficeProcess::FlatPresentation());
        return path;
    }
    // The first visible window whose name holds the text, "" when none appears.
    QString WindowNamed(const QString& part) {
        QString id;
        (void)QTest::qWaitFor(
            [&] {
                id =
                    Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), part})
                        .split(u'\n', Qt::SkipEmptyParts)
                        .value(0);
                return !id.isEmpty();
            },
            60000);
        return id;
    }

    QTemporaryDir officeHome;
    QString pipe = QStringLiteral("tickora_own_%1").arg(QCoreApplication::applicationPid());
    QProcessEnvironment env;
};

TEST_F(ProgramStartsTheOfficeTest, AnOfficeNobodyUsedEndsWithTheProgram) {
    Start();
    ASSERT_TRUE(FindWindow()) << "no window";
    ASSERT_TRUE(OfficeUp()) << "the program started no office";
    ASSERT_TRUE(Quit()) << "the program did not close";
    EXPECT_TRUE(QTest::qWaitFor([this] { return Offices().isEmpty(); }, 15000))
        << "the office the program started outlived it";
}

// Timer first, then the user's own "soffice deck": the deck shows in a window, the program follows it and
// its show, and the office holding the user's document stays when the program quits.
TEST_F(ProgramStartsTheOfficeTest, TheUsersPresentationShowsAndIsFollowedAndItsOfficeStays) {
    Start();
    ASSERT_TRUE(FindWindow()) << "no window";
    ASSERT_TRUE(OfficeUp()) << "the program started no office";
    const QString deck = MakeDeck(QStringLiteral("2 Rebuttal.fodp"));
    UserOpens({deck});
    const QString editor = WindowNamed(QStringLiteral("Rebuttal"));
    ASSERT_FALSE(editor.isEmpty()) << "the user's presentation shows no window";
    // The user starts the show with F5 in the presentation's window and ends it with Escape.
    Xdotool({QStringLiteral("windowfocus"), editor});
    QTest::qWait(1000);
    Xdotool({QStringLiteral("key"), QStringLiteral("F5")});
    QTest::qWait(5000);
    Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    QTest::qWait(2000);
    const QList<qint64> offices = Offices();
    Xdotool({QStringLiteral("windowraise"), VisibleWindows().value(0)});
    ASSERT_TRUE(Quit()) << "the program did not close";
    QTest::qWait(3000);
    EXPECT_EQ(Offices(), offices) << "the office holding the user's document was ended";
    const QStringList log = Log();
    for (const QString& line : {QStringLiteral("打开文件: ") + deck, QStringLiteral("切换阶段为：Second"),
                                QStringLiteral("开始计时"), QStringLiteral("停止计时.")})
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const QString& l) { return l.startsWith(line); }))
            << "no \"" << line.toStdString() << "\" in the log:\n"
            << log.join(u'\n').toStdString();
}

// Time only and kept on top, the digits float over the full-screen show of a focused presentation, under a
// window manager that puts such a show above every "above" window.
TEST_F(ProgramStartsTheOfficeTest, TheTimeOnlyWindowStaysAboveTheShow) {
    const x11::Openbox wm;
    if (!wm.started())
        GTEST_SKIP() << "openbox not available";
    // A magenta ground no slide shows.
    StartProgram(
        "[SYSTEM]\nShowMode=1\nCanotBemini=1\nLeft=300\nTop=300\nConnPPT=1\n[BK]\nBKC0=16711935\n"
        "BKC10=16711935\n[TimeLabel]\nFontSize=60\n",
        pipe, QStringLiteral(TICKORA_OFFICE_PROGRAM_DIR "/soffice"), env);
    ASSERT_TRUE(FindWindow()) << "no window";
    ASSERT_TRUE(OfficeUp()) << "the program started no office";
    // The show goes to the second monitor where there is one: the timer is dragged there first.
    const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
    if (screen.width() > 1920) {
        const QString timer = VisibleWindows().value(0);
        Xdotool({QStringLiteral("windowmove"), timer, QStringLiteral("2300"), QStringLiteral("300")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return Geometry(timer).left() >= 1920; }, 5000));
        place = Geometry(timer);
    }
    const QString deck = MakeDeck(QStringLiteral("Keynote.fodp"));
    UserOpens({QStringLiteral("--show"), deck});
    const QString show = WindowNamed(QStringLiteral("Presenting"));
    ASSERT_FALSE(show.isEmpty()) << "no show";
    ASSERT_TRUE(QTest::qWaitFor([&] { return Geometry(show).intersects(place); }, 10000))
        << "the show is not over the timer: nothing to test";
    // The presenter's show has the focus, as it has when started from its own window.
    Xdotool({QStringLiteral("windowactivate"), show});
    const auto magenta = [&] {
        const QImage shot = Grab();
        int hits = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                hits += shot.pixel(x, y) == qRgb(255, 0, 255);
        return double(hits) / std::max(1, shot.width() * shot.height());
    };
    // The show's window comes up over everything; the timer raises itself again once it has.
    EXPECT_TRUE(QTest::qWaitFor([&] { return magenta() > 0.3; }, 10000)) << "the show covers the digits";
    QTest::qWait(3000);
    EXPECT_GT(magenta(), 0.3) << "the show covered the digits later";
    program.kill();
    program.waitForFinished(5000);
}

}  // namespace
