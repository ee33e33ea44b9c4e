// The real main window under the offscreen platform, driven with a manual clock.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "app/main.h"
#include "display/aa_label.h"
#include "support/manual_clock.h"
#include "support/temp_home.h"

namespace {

struct Shown {
    QMessageBox::Icon icon;
    QString caption;
    QString text;
};

class MainWindowTest : public ::testing::Test {
  protected:
    void Start(const QByteArray& ini = {}) {
        if (!ini.isEmpty())
            home.write(QStringLiteral("js.ini"), ini);
        window = std::make_unique<Tfrmmain>(clock);
        window->setMessageHook([this](QMessageBox::Icon icon, const QString& caption, const QString& text) {
            shown.push_back({icon, caption, text});
            return QMessageBox::Ok;
        });
    }
    // One counted second: two ticks of the 500 ms timer.
    void Second() {
        for (int i = 0; i < 2; ++i) {
            clock.advance(500);
            window->Timer1Timer();
        }
    }
    QString TimeText() const { return window->label(5)->text(); }
    bool Enabled(const char* name) const {
        const QString n = QString::fromLatin1(name);
        if (QAction* a = window->action(n))
            return a->isEnabled();
        return window->button(n)->isEnabled();
    }

    TempHome home;
    ManualClock clock;
    std::unique_ptr<Tfrmmain> window;
    std::vector<Shown> shown;
};

TEST_F(MainWindowTest, FreshStartShowsDefaultsReadyToCountDown) {
    Start();
    EXPECT_EQ(window->label(1)->text(), QStringLiteral("Quenby工作室"));
    EXPECT_EQ(window->label(2)->text(), QStringLiteral("顶端标题第二行"));
    EXPECT_EQ(TimeText(), QStringLiteral("05:00"));
    EXPECT_EQ(window->button(QStringLiteral("cmdstart"))->text(), QStringLiteral("开始"));
    const char* captions[][2] = {{"cmdstart", "开始"}, {"cmdstop", "停止"},  {"cmdpause", "暂停"},
                                 {"cmdset", "设置"},   {"cmdabout", "关于"}, {"cmdquit", "退出"}};
    for (auto& c : captions)
        EXPECT_EQ(window->button(QString::fromLatin1(c[0]))->text(), QString::fromUtf8(c[1]));
    EXPECT_FALSE(window->action(QStringLiteral("N_mute"))->isChecked());
    EXPECT_TRUE(window->action(QStringLiteral("N_button"))->isChecked());
    EXPECT_EQ(window->showMode(), 0);
    EXPECT_TRUE(shown.empty());
}

TEST_F(MainWindowTest, ControlsFollowTheSessionState) {
    Start();
    struct Row {
        const char* control;
        bool ready, running, paused, stopped;
    };
    const Row table[] = {
        {"N_start", true, false, false, true}, {"cmdstart", true, false, false, true},
        {"N_stop", false, true, true, false},  {"cmdstop", false, true, true, false},
        {"N_pause", false, true, true, false}, {"cmdpause", false, true, true, false},
        {"N_reset", false, true, true, false}, {"N_quit", true, false, false, true},
        {"cmdquit", true, false, false, true}, {"N_about", true, false, false, true},
        {"N_Help", true, false, false, true},  {"N_adjust", true, false, false, true},
        {"N_smart", true, false, false, true},
    };
    auto check = [&](auto column, const char* state) {
        for (const Row& r : table)
            EXPECT_EQ(Enabled(r.control), r.*column) << r.control << " in " << state;
    };
    check(&Row::ready, "ready");
    window->Action_startExecute();
    check(&Row::running, "running");
    window->Action_pauseExecute();
    check(&Row::paused, "paused");
    EXPECT_EQ(window->button(QStringLiteral("cmdpause"))->text(), QStringLiteral("继续"));
    window->Action_stopExecute();
    check(&Row::stopped, "stopped");
    EXPECT_EQ(window->button(QStringLiteral("cmdstart"))->text(), QStringLiteral("清零"));
    EXPECT_EQ(window->action(QStringLiteral("N_start"))->text(), QStringLiteral("清零"));
    EXPECT_EQ(window->button(QStringLiteral("cmdpause"))->text(), QStringLiteral("暂停"));
}

TEST_F(MainWindowTest, CountsDownStopsWithSummaryAndClears) {
    Start();
    window->Action_startExecute();
    for (int i = 0; i < 3; ++i)
        Second();
    EXPECT_EQ(TimeText(), QStringLiteral("04:57"));
    window->Action_stopExecute();
    EXPECT_EQ(TimeText(), QStringLiteral("00:03"));
    EXPECT_EQ(window->label(3)->text(), QStringLiteral("实际用时"));
    window->Action_startExecute();  // Clear
    EXPECT_EQ(TimeText(), QStringLiteral("05:00"));
    EXPECT_EQ(window->label(3)->text(), QString());
    EXPECT_EQ(window->button(QStringLiteral("cmdstart"))->text(), QStringLiteral("开始"));
}

TEST_F(MainWindowTest, RefusesToCloseWhileCounting) {
    Start();
    window->show();
    window->Action_startExecute();
    EXPECT_FALSE(window->close());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("请先停止计时！"));
    EXPECT_EQ(shown[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(shown[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(window->engine().TickEnabled());
    window->Action_pauseExecute();  // a paused session does not block closing
    EXPECT_TRUE(window->close());
}

TEST_F(MainWindowTest, SystemTimeModeClosesAtOnce) {
    Start("[SYSTEM]\njsMode=2\ndatetimeformat=hh:nn:ss\n");
    window->show();
    EXPECT_TRUE(window->engine().TickEnabled());
    window->Timer1Timer();
    EXPECT_EQ(TimeText(), QStringLiteral("09:00:00"));  // the clock the window was given
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(shown.empty());
}

TEST_F(MainWindowTest, StageMenuCaptionsAndCtrlDigits) {
    Start(
        "[TIME1]\nTime_M_ST=3\nName=开场\n"
        "[TIME3]\nTime_M_ST=7\nTime_S_ST=30\nName=辩论\n");
    QMenu* stages = window->popupMenu()->findChild<QMenu*>(QStringLiteral("N_group"));
    ASSERT_NE(stages, nullptr);
    const QList<QAction*> items = stages->actions();
    ASSERT_EQ(items.size(), 9);
    EXPECT_TRUE(items[0]->isVisible());
    EXPECT_FALSE(items[1]->isVisible());
    EXPECT_TRUE(items[2]->isVisible());
    EXPECT_TRUE(items[2]->text().contains(QStringLiteral("辩论")));
    EXPECT_EQ(stages->defaultAction(), items[0]);
    EXPECT_EQ(items[2]->shortcut(), QKeySequence(QStringLiteral("Ctrl+3")));
    EXPECT_EQ(TimeText(), QStringLiteral("03:00"));

    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(TimeText(), QStringLiteral("07:30"));
    EXPECT_EQ(window->label(4)->text(), QStringLiteral("辩论"));
    EXPECT_EQ(stages->defaultAction(), items[2]);
}

TEST_F(MainWindowTest, MinimisedWindowShowsTheRunningTimeAsTitle) {
    Start();
    window->show();
    window->Action_startExecute();
    window->showMinimized();
    Second();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("04:59"));
    window->showNormal();
    Second();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tickora"));
}

TEST_F(MainWindowTest, OperationLogIsWrittenAtClose) {
    Start("[SYSTEM]\nLog=1\njsMode=0\n");
    window->show();
    window->Action_startExecute();
    for (int i = 0; i < 3; ++i)
        Second();
    window->Action_stopExecute();
    ASSERT_TRUE(window->close());
    const QString name = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
    const QByteArray file = home.read(name);
    ASSERT_FALSE(file.isEmpty()) << "no " << name.toStdString();
    const QString text = QString::fromUtf8(file);
    EXPECT_TRUE(text.startsWith(QStringLiteral("\r\n------Tickora---")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n") + QString(44, u'-') + QStringLiteral("\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral(": 开始计时,标准时间：")));
    EXPECT_TRUE(text.contains(QStringLiteral(": 停止计时.\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral(": 实际用时:00:03\r\n")));
}

TEST_F(MainWindowTest, UnwritableLogFolderDoesNotKeepTheWindowOpen) {
    Start("[SYSTEM]\nLog=1\n");
    window->show();
    window->Action_startExecute();
    window->Action_stopExecute();
    // A folder where the day's file should be makes the write fail.
    const QString name = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
    QDir(home.path()).mkdir(name);
    EXPECT_TRUE(window->close());
}

}  // namespace
