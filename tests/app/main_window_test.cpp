// The real main window under the offscreen platform, driven with a manual clock.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QMenu>
#include <QPushButton>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QToolTip>

#include "app/main.h"
#include "display/aa_label.h"
#include "display/balloon_hint.h"
#include "settings/settings_file.h"
#include "support/face_apart.h"
#include "support/manual_clock.h"
#include "support/temp_home.h"

namespace {

// What a menu draws for an item: its text and, when shown, the shortcut column after a tab.
struct MenuPeek : QMenu {
    static auto InitStyleOption() { return &MenuPeek::initStyleOption; }
};
QString ShownText(const QMenu* menu, const QAction* item) {
    QStyleOptionMenuItem option;
    (menu->*MenuPeek::InitStyleOption())(&option, item);
    return option.text;
}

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
        if (QAction* a = window->popupMenu()->findChild<QAction*>(n))
            return a->isEnabled();
        return window->button(n)->isEnabled();
    }
    QAction* Item(layout::MenuId id) const { return window->action(id); }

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
    EXPECT_FALSE(Item(layout::MenuId::N_mute)->isChecked());
    EXPECT_TRUE(Item(layout::MenuId::N_button)->isChecked());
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
        {"N_smart", true, false, false, true}, {"N_set", true, false, false, false},
        {"cmdset", true, false, false, false},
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
    EXPECT_EQ(Item(layout::MenuId::N_start)->text(), QStringLiteral("清零"));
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
    for (int k = 1; k <= 9; ++k) {
        QAction* item = items[k - 1];
        EXPECT_EQ(item->objectName(), QStringLiteral("N%1").arg(k * 10 + 1));
        const QString drawn = ShownText(stages, item);
        EXPECT_EQ(drawn.count(QStringLiteral("Ctrl+%1").arg(k)), 1) << drawn.toStdString();
    }
    EXPECT_EQ(ShownText(stages, items[0]), QStringLiteral("1 开场  Ctrl+1"));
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
    // Found out only now: told once before the program goes.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, QStringLiteral("提示"));
    EXPECT_TRUE(shown[0].text.contains(name));
}

TEST_F(MainWindowTest, MenuItemHintShowsAsToolTip) {
    Start();
    QMenu* menu = window->popupMenu();
    menu->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QRect item = menu->actionGeometry(Item(layout::MenuId::N_adjust));
    ASSERT_FALSE(item.isEmpty());
    QHelpEvent help(QEvent::ToolTip, item.center(), menu->mapToGlobal(item.center()));
    QApplication::sendEvent(menu, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("允许调整位置与字体大小"));
    QToolTip::hideText();
    menu->hide();
}

// With the button bar on, a button holds the focus; in adjust mode Ctrl+arrows still move the selection.
TEST_F(MainWindowTest, AdjustKeysReachTheWindowWhileAButtonHasTheFocus) {
    Start();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->button(QStringLiteral("cmdstart"))->setFocus();
    window->N_adjustClick();
    AALabel* note = window->label(3);
    QTest::mouseClick(note, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(window->adjustState().selected(), 3);
    struct Step {
        Qt::Key key;
        QPoint moved;
        int fontChange;
    };
    for (const Step& step : {Step{Qt::Key_Right, {2, 0}, 0}, Step{Qt::Key_Down, {0, 2}, 0},
                             Step{Qt::Key_Left, {-2, 0}, 0}, Step{Qt::Key_F12, {0, 0}, 4}}) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        const QPoint before = note->pos();
        const int size = note->font().pointSize();
        ASSERT_NE(QApplication::focusWidget(), window.get()) << "the fixture must give the focus to a child";
        QTest::keyClick(window->windowHandle(), step.key, Qt::ControlModifier);
        EXPECT_EQ(note->pos(), before + step.moved);
        EXPECT_EQ(note->font().pointSize(), size + step.fontChange);
    }
}

// The GIF and the marquee are not built into this window: saving the layout keeps what another edition
// stored for them.
TEST_F(MainWindowTest, SavingTheLayoutKeepsPlacesOfElementsTheWindowLacks) {
    Start("[SYSTEM]\nGIFTop0=11\nGIFleft0=12\nMarqueeTop0=13\nMarqueeLeft0=14\n[Marquee]\nFontSize=36\n");
    window->show();
    window->N_smartClick();
    window->N_adjustClick();
    window->N_adjustClick();
    window->N_adjustClick();
    ASSERT_TRUE(window->close());  // closing in adjust mode saves again
    SettingsFile ini(home.file(QStringLiteral("js.ini")));
    EXPECT_EQ(ini.ReadInteger("SYSTEM", "GIFTop0", -1), 11);
    EXPECT_EQ(ini.ReadInteger("SYSTEM", "GIFleft0", -1), 12);
    EXPECT_EQ(ini.ReadInteger("SYSTEM", "MarqueeTop0", -1), 13);
    EXPECT_EQ(ini.ReadInteger("SYSTEM", "MarqueeLeft0", -1), 14);
    EXPECT_EQ(ini.ReadInteger("Marquee", "FontSize", -1), 36);
    EXPECT_EQ(ini.ReadInteger("Group", "FontSize", -1), 28);  // what exists is written
}

// The organiser relying on the log hears of an unwritable one while the run goes on, once, in a balloon
// that holds nothing up.
TEST_F(MainWindowTest, UnwritableLogIsToldOnceAtStartInABalloon) {
    const QString name = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
    QDir(home.path()).mkdir(name);
    Start("[SYSTEM]\nLog=1\n");
    window->show();
    BalloonHint* b = window->balloon();
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->header(), QStringLiteral("提示"));
    EXPECT_TRUE(b->text().contains(name)) << b->text().toStdString();
    b->hideHint();
    window->ApplySettings();
    EXPECT_FALSE(b->isVisible()) << "told once per run";
    window->Action_startExecute();
    Second();
    window->Action_stopExecute();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(shown.empty()) << "no box at close: the user was told already";
}

// The default fonts of a Windows js.ini are mapped to installed ones and the blank keeps the colon's room: a
// first start leaves the blinking separator on, with hints on or off, also in a face whose blank is narrower
// than its colon (Times New Roman, drawn here in Liberation Serif).
TEST_F(MainWindowTest, FreshStartKeepsTheSeparatorBlinking) {
    for (const char* ini : {"", "[SYSTEM]\nHint=1\n", "[TimeLabel]\nFontName=宋体\n",
                            "[SYSTEM]\nHint=1\n[TimeLabel]\nFontName=Times New Roman\n"}) {
        SCOPED_TRACE(ini);
        home.write(QStringLiteral("js.ini"), QByteArray(ini));
        Start();
        EXPECT_TRUE(window->colonBlinking());
        EXPECT_FALSE(home.read(QStringLiteral("js.ini")).contains("MaoHao=0"));
        EXPECT_FALSE(window->balloon()->isVisible());
        window.reset();
    }
}

// "调整时间" follows "复位" with its four items, enabled only while there is a run to adjust.
TEST_F(MainWindowTest, TimeAdjustSubmenuFollowsResetAndTheSessionState) {
    Start();
    const QList<QAction*> items = window->popupMenu()->actions();
    const qsizetype reset = items.indexOf(Item(layout::MenuId::N_reset));
    ASSERT_GE(reset, 0);
    ASSERT_LT(reset + 1, items.size());
    QMenu* sub = items[reset + 1]->menu();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->objectName(), QStringLiteral("N_adjtime"));
    EXPECT_EQ(sub->title(), QStringLiteral("调整时间"));
    QStringList captions;
    for (QAction* a : sub->actions())
        captions << a->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("+1 分钟"), QStringLiteral("-1 分钟"), QStringLiteral("+10 秒"),
                                     QStringLiteral("-10 秒")}));
    EXPECT_EQ(sub->actions()[2]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+=")));
    auto enabled = [&] {
        bool all = sub->menuAction()->isEnabled();
        for (QAction* a : sub->actions())
            EXPECT_EQ(a->isEnabled(), all) << a->text().toStdString();
        return all;
    };
    EXPECT_FALSE(enabled()) << "ready";
    window->Action_startExecute();
    EXPECT_TRUE(enabled()) << "running";
    sub->actions()[1]->trigger();  // -1 分钟
    EXPECT_EQ(TimeText(), QStringLiteral("04:00"));
    window->Action_pauseExecute();
    EXPECT_TRUE(enabled()) << "paused";
    window->Action_stopExecute();
    EXPECT_FALSE(enabled()) << "stopped";
}

// Ctrl+= and Ctrl+- for a minute, with Shift for ten seconds (Shift may turn the keys into '+' and '_'), also
// while a button holds the focus; each change is a line of the operation log.
TEST_F(MainWindowTest, CtrlPlusAndMinusMoveTheTimeAndAreLogged) {
    Start("[SYSTEM]\nLog=1\n");
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(TimeText(), QStringLiteral("05:00")) << "nothing to adjust before the start";
    window->Action_startExecute();
    window->button(QStringLiteral("cmdstop"))->setFocus();
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* shown;
    };
    const Qt::KeyboardModifiers shift = Qt::ControlModifier | Qt::ShiftModifier;
    for (const Press& p : {Press{Qt::Key_Equal, Qt::ControlModifier, "06:00"}, Press{Qt::Key_Plus, shift, "06:10"},
                           Press{Qt::Key_Underscore, shift, "06:00"}, Press{Qt::Key_Minus, shift, "05:50"},
                           Press{Qt::Key_Minus, Qt::ControlModifier, "04:50"}}) {
        QTest::keyClick(window->windowHandle(), p.key, p.modifiers);
        EXPECT_EQ(TimeText(), QString::fromUtf8(p.shown));
    }
    QStringList adjusted;
    for (const QString& entry : window->operationLog().entries())
        if (entry.contains(QStringLiteral("调整时间")))
            adjusted << entry.mid(entry.indexOf(QStringLiteral("调整时间"))).trimmed();
    EXPECT_EQ(adjusted, (QStringList{QStringLiteral("调整时间: +01:00"), QStringLiteral("调整时间: +00:10"),
                                     QStringLiteral("调整时间: -00:10"), QStringLiteral("调整时间: -00:10"),
                                     QStringLiteral("调整时间: -01:00")}));
}

}  // namespace

namespace {

// The "Notes" placeholder marks the note's place only while adjusting: leaving adjust mode and a smart
// layout give the face its own note back, empty when ready and the result after a stop.
TEST_F(MainWindowTest, TheNotePlaceholderLastsOnlyWhileAdjusting) {
    Start("[SYSTEM]\njsMode=1\n");
    window->show();
    AALabel* note = window->label(3);
    ASSERT_TRUE(note->text().isEmpty());
    window->N_adjustClick();
    const QString placeholder = note->text();
    EXPECT_FALSE(placeholder.isEmpty());
    window->N_adjustClick();
    EXPECT_TRUE(note->text().isEmpty()) << note->text().toStdString();
    window->N_smartClick();
    EXPECT_TRUE(note->text().isEmpty()) << note->text().toStdString();

    window->Action_startExecute();
    window->Action_stopExecute();
    const QString result = note->text();
    ASSERT_FALSE(result.isEmpty());
    window->N_adjustClick();
    EXPECT_EQ(note->text(), placeholder);
    window->N_smartClick();
    EXPECT_EQ(note->text(), placeholder) << "adjust mode is still on";
    window->N_adjustClick();
    EXPECT_EQ(note->text(), result);
}

// Ctrl+F11 and Ctrl+F12 on digits held centred keep them centred at the new size.
TEST_F(MainWindowTest, CentredDigitsStayCentredWhenTheirSizeChanges) {
    Start("[TIMELABEL]\nCenter=1\n[TimeLabel]\nFontSize=120\n");
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->N_adjustClick();
    AALabel* digits = window->label(5);
    QTest::mouseClick(digits, Qt::LeftButton, {}, QPoint(digits->width() / 2, digits->height() / 2));
    ASSERT_EQ(window->adjustState().selected(), 5);
    for (const Qt::Key key : {Qt::Key_F11, Qt::Key_F11, Qt::Key_F12}) {
        const int size = digits->font().pointSize();
        QTest::keyClick(window->windowHandle(), key, Qt::ControlModifier);
        ASSERT_NE(digits->font().pointSize(), size);
        EXPECT_LE(std::abs(digits->x() + digits->width() / 2 - window->width() / 2), 1)
            << "left " << digits->x() << ", width " << digits->width();
    }
}

// The first-start face keeps every element inside the window and apart from the others, ready and with the
// result note after a stop; the digits shrink to fit while the stored size stays as it is.
TEST_F(MainWindowTest, TheStarterFaceKeepsEveryElementApartInEveryMode) {
    for (const face::Case& c : face::kStarterCases) {
        SCOPED_TRACE(c.name);
        QFile::remove(home.file(QStringLiteral("js.ini")));
        ASSERT_TRUE(face::WriteStarter(home.path(), c.keys));
        Start();
        window->show();
        EXPECT_EQ(face::Overlaps(*window), QStringList()) << "ready";
        const int stored = SettingsFile(home.file(QStringLiteral("js.ini")))
                               .ReadInteger(QStringLiteral("TimeLabel"), QStringLiteral("FontSize"), 0);
        EXPECT_EQ(window->label(5)->font().pointSize(), stored);
        window->Action_startExecute();
        for (int i = 0; i < 2; ++i)
            Second();
        window->Action_stopExecute();
        EXPECT_EQ(face::Overlaps(*window), QStringList())
            << "stopped, note \"" << window->label(4)->text().toStdString() << '"';
        window.reset();
    }
}

}  // namespace
