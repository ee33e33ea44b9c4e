// The slide-show link in the built program: a real office on a display of its own, the program on the tests'
// X server, the office driven the way a user would, and the program judged by its window and its day's log.
#include <gtest/gtest.h>

#include <QDate>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QStandardPaths>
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

class ProgramOfficeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        if (const QString missing = OfficeProcess::Missing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            GTEST_SKIP() << "no Xvfb for the office's own display";
        QString error;
        ASSERT_TRUE(office.Start(&error)) << error.toStdString();
    }
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    // The program in its own folder, linked to our office only: it must never start another one.
    void StartProgram(const QByteArray& ini) {
        home.write(QStringLiteral("js.ini"), ini);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TICKORA_HOME"), home.path());
        env.insert(QStringLiteral("TICKORA_OFFICE_PIPE"), office.pipeName());
        env.insert(QStringLiteral("TICKORA_OFFICE_PROGRAM"), QStringLiteral("/bin/true"));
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

    OfficeProcess office{true};
    TempHome home;
    QProcess program;
    QRect place;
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
