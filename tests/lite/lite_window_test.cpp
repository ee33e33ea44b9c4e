// The real lite main window under the offscreen platform, driven with a manual clock.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "display/aa_label.h"
#include "display/gradient_background.h"
#include "lite/dialog/lite_config.h"
#include "lite/lite_sounds.h"
#include "lite/lite_window.h"
#include "qstring_printer.h"
#include "settings/settings_file.h"
#include "support/face_apart.h"
#include "support/manual_clock.h"
#include "support/temp_home.h"

namespace {

using layout::MenuId;

struct Shown {
    QMessageBox::Icon icon;
    QString caption;
    QString text;
};

class LiteWindowTest : public ::testing::Test {
  protected:
    void Start(const QByteArray& ini = {}) {
        if (!ini.isEmpty())
            home.write(QStringLiteral("js.ini"), ini);
        window = std::make_unique<LiteMainWindow>(clock);
        window->setMessageHook([this](QMessageBox::Icon icon, const QString& caption, const QString& text) {
            shown.push_back({icon, caption, text});
            return QMessageBox::Ok;
        });
    }
    // One counted second: two ticks of the 500 ms timer.
    void Seconds(int n) {
        for (int i = 0; i < 2 * n; ++i) {
            clock.advance(500);
            window->Timer1Timer();
        }
    }
    QString TimeText() const { return window->label(layout::kTime)->text(); }
    QString Note() const { return window->label(layout::kNote)->text(); }
    QPushButton* Button(const char* name) const { return window->button(QString::fromLatin1(name)); }

    TempHome home;
    ManualClock clock;
    std::unique_ptr<LiteMainWindow> window;
    std::vector<Shown> shown;
};

TEST_F(LiteWindowTest, FreshStartIsReadyToCountDownWithTheLiteMenu) {
    Start();
    EXPECT_EQ(window->objectName(), QStringLiteral("Tfrmmain"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tickora精简版"));
    EXPECT_EQ(TimeText(), QStringLiteral("05:00"));
    EXPECT_EQ(window->label(layout::kTitle2)->text(), QStringLiteral("ZODudev Title 2"));
    EXPECT_EQ(window->label(layout::kGroup), nullptr);
    QStringList items;
    for (const QAction* a : window->popupMenu()->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + u' ' + a->text());
    EXPECT_EQ(items,
              (QStringList{u"N_start 开始"_qs, u"N_stop 停止"_qs, u"N_pause 暂停"_qs, u"-"_qs, u"N_button 按钮"_qs,
                           u"N_mute 静音"_qs, u"-"_qs, u"N_adjust 允许调整"_qs, u"N_set 设置"_qs, u"-"_qs,
                           u"N_mini 最小化"_qs, u"N_about 关于 Tickora"_qs, u"N_Help 帮助"_qs, u"N_quit 退出"_qs}));
    const std::pair<MenuId, const char*> shortcuts[] = {{MenuId::N_mute, "Ctrl+J"}, {MenuId::N_set, "Ctrl+S"},
                                                        {MenuId::N_Help, "F1"},     {MenuId::N_start, "F5"},
                                                        {MenuId::N_pause, "F8"},    {MenuId::N_stop, "F9"}};
    for (const auto& [id, keys] : shortcuts)
        EXPECT_EQ(window->action(id)->shortcut(), QKeySequence(QString::fromLatin1(keys))) << keys;
    EXPECT_TRUE(window->action(MenuId::N_button)->isChecked());
    EXPECT_FALSE(window->action(MenuId::N_mute)->isChecked());
    EXPECT_TRUE(shown.empty());
}

TEST_F(LiteWindowTest, CountsDownStopsWithSummaryAndClears) {
    Start();
    window->Action_startExecute();
    EXPECT_FALSE(Button("cmdstart")->isEnabled());
    EXPECT_TRUE(window->action(MenuId::N_stop)->isEnabled());
    Seconds(3);
    EXPECT_EQ(TimeText(), QStringLiteral("04:57"));
    window->Action_stopExecute();
    EXPECT_EQ(TimeText(), QStringLiteral("00:03"));
    EXPECT_EQ(Note(), QStringLiteral("实际用时"));
    EXPECT_EQ(Button("cmdstart")->text(), QStringLiteral("清零"));
    EXPECT_EQ(window->action(MenuId::N_start)->text(), QStringLiteral("清零"));
    window->Action_startExecute();  // Clear
    EXPECT_EQ(TimeText(), QStringLiteral("05:00"));
    EXPECT_EQ(Note(), QString());
    EXPECT_EQ(Button("cmdstart")->text(), QStringLiteral("开始"));
}

TEST_F(LiteWindowTest, RefusesToCloseWhileCountingAndClosesAfterTimeUp) {
    Start("[TIME]\nTime_M_ST1=0\nTime_S_ST1=3\n");
    window->show();
    window->Action_startExecute();
    EXPECT_FALSE(window->close());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("请先停止计时！"));
    EXPECT_EQ(shown[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(shown[0].icon, QMessageBox::Warning);
    Seconds(3);
    EXPECT_EQ(window->engine().state(), LiteEngine::State::Stopped);
    EXPECT_EQ(Note(), QStringLiteral("时间到"));
    EXPECT_TRUE(window->close());
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(LiteWindowTest, JsModeOneCountsUp) {
    Start("[SYSTEM]\njsMode=1\n[TIME]\nTime_M_ST1=0\nTime_S_ST1=30\n");
    EXPECT_EQ(TimeText(), QStringLiteral("00:00"));
    window->Action_startExecute();
    Seconds(2);
    EXPECT_EQ(TimeText(), QStringLiteral("00:02"));
    Seconds(28);
    EXPECT_EQ(TimeText(), QStringLiteral("00:30"));
    EXPECT_EQ(window->engine().state(), LiteEngine::State::Stopped);
}

// One colour per phase at both ends of the gradient, and the phase's digit colour.
TEST_F(LiteWindowTest, EachPhaseShowsItsOneColourBackgroundAndDigitColour) {
    Start(
        "[TIME]\nTime_M_ST1=0\nTime_S_ST1=10\nTime_M_A11=0\nTime_S_A11=2\n"
        "[BK]\nBKC0=255\nBKC1=65280\nBKC7=16711680\n[TIMELABEL]\nTLC0=1\nTLC1=2\nTLC7=3\n");
    const GradientBackground* bg = window->background();
    struct Row {
        int seconds;
        ColorValue colour;
        ColorValue digits;
    };
    const Row rows[] = {{0, 255, 1}, {2, 65280, 2}, {8, 16711680, 3}};
    window->Action_startExecute();
    for (const Row& r : rows) {
        Seconds(r.seconds);
        EXPECT_EQ(bg->gradientColorStart(), ColorFromValue(r.colour)) << r.seconds;
        EXPECT_EQ(bg->gradientColorStop(), ColorFromValue(r.colour)) << r.seconds;
        EXPECT_EQ(window->label(layout::kTime)->fontColor(), r.digits) << r.seconds;
    }
}

TEST_F(LiteWindowTest, MuteIsStored) {
    Start();
    window->N_muteClick();
    EXPECT_TRUE(window->action(MenuId::N_mute)->isChecked());
    EXPECT_TRUE(window->sounds().muted());
    EXPECT_EQ(window->settings().ReadString(u"SYSTEM"_qs, u"Mute"_qs, {}), QStringLiteral("1"));
}

// "设置" opens the lite dialog while the timer is ready; a title typed there is previewed, undone by Cancel
// and kept by OK.
TEST_F(LiteWindowTest, SettingsCommandOpensTheLiteDialog) {
    Start("[Title1]\nCaption=Old\n");
    EXPECT_TRUE(window->action(MenuId::N_set)->isEnabled());
    EXPECT_TRUE(Button("cmdset")->isEnabled());
    for (const bool ok : {false, true}) {
        bool opened = false;
        QTimer find;
        find.setSingleShot(true);
        QObject::connect(&find, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<TfrmConfig*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            opened = true;
            auto* edit = dialog->findChild<QLineEdit*>(u"title1"_qs);
            edit->selectAll();
            QTest::keyClicks(edit, u"New"_qs);
            if (ok)
                dialog->btnokClick();
            else
                dialog->btncancelClick();
        });
        find.start(0);
        window->action(MenuId::N_set)->trigger();
        ASSERT_TRUE(opened);
        EXPECT_EQ(window->label(layout::kTitle1)->text(), ok ? u"New"_qs : u"Old"_qs) << ok;
        EXPECT_EQ(SettingsFile(window->settings().path()).ReadString(u"Title1"_qs, u"Caption"_qs, {}),
                  ok ? u"New"_qs : u"Old"_qs);
    }
    window->Action_startExecute();
    EXPECT_FALSE(window->action(MenuId::N_set)->isEnabled()) << "not while counting";
}

// Adjust mode saves the four labels' places; a stage label's stored place is left as it was.
TEST_F(LiteWindowTest, LeavingAdjustModeSavesTheFourLabels) {
    Start("[SYSTEM]\nGroupTop0=77\n");
    window->N_adjustClick();
    ASSERT_TRUE(window->adjustState().on());
    window->label(layout::kNote)->move(40, 300);
    window->N_adjustClick();
    const QByteArray ini = home.read(QStringLiteral("js.ini"));
    EXPECT_TRUE(ini.contains("NoteTop0=300")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("NoteLeft0=40")) << ini.toStdString();
    for (const char* key : {"Title1Top0=", "Title2Top0="})
        EXPECT_TRUE(ini.contains(key)) << key;
    EXPECT_TRUE(ini.contains("GroupTop0=77"));
    EXPECT_FALSE(ini.contains("GIFTop0") || ini.contains("MarqueeTop0"));
}

// Bad input starts a window that counts: damaged bytes, absurd and negative numbers, a missing start sound.
TEST_F(LiteWindowTest, BadSettingsStillGiveACountingWindow) {
    struct Row {
        const char* name;
        QByteArray ini;
        const char* ready;  // the display before the start
        const char* after;  // after two counted seconds
    };
    const Row rows[] = {
        {"garbage", QByteArray("\xff\xfe[SYS\x00TEM\n=\n[[[\njsMode=banana\n\x01\x02", 18), "05:00", "04:58"},
        {"5000 minutes: held to the dialog's 1000", "[TIME]\nTime_M_ST1=5000\n", "1000:00", "999:58"},
        {"negative", "[TIME]\nTime_M_ST1=-3\nTime_S_ST1=-7\nTime_S_djs1=-1\n", nullptr, nullptr},
        {"missing start sound", "[SOUND]\nSF0=no such file.wav\n", "05:00", "04:58"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Start(r.ini);
        if (r.ready) {
            EXPECT_EQ(TimeText(), QString::fromLatin1(r.ready));
        }
        window->Action_startExecute();
        Seconds(2);
        if (r.after) {
            EXPECT_EQ(TimeText(), QString::fromLatin1(r.after));
        }
        window->Action_stopExecute();
        EXPECT_TRUE(window->close());
        window.reset();
        shown.clear();
        home.write(QStringLiteral("js.ini"), QByteArray());
    }
}

// The first-start face keeps every element inside the window and apart from the others, ready and with the
// result note after a stop; the digits shrink to fit while the stored size stays as it is.
TEST_F(LiteWindowTest, TheStarterFaceKeepsEveryElementApartInEveryMode) {
    for (const face::Case& c : face::kStarterCases) {
        SCOPED_TRACE(c.name);
        QFile::remove(home.file(QStringLiteral("js.ini")));
        ASSERT_TRUE(face::WriteStarter(home.path(), c.keys));
        Start();
        window->show();
        EXPECT_EQ(face::Overlaps(*window), QStringList()) << "ready";
        const int stored = SettingsFile(home.file(QStringLiteral("js.ini")))
                               .ReadInteger(QStringLiteral("TimeLabel"), QStringLiteral("FontSize"), 0);
        EXPECT_EQ(window->label(layout::kTime)->font().pointSize(), stored);
        window->Action_startExecute();
        Seconds(2);
        window->Action_stopExecute();
        EXPECT_EQ(face::Overlaps(*window), QStringList())
            << "stopped, note \"" << window->label(layout::kNote)->text().toStdString() << '"';
        window.reset();
    }
}

}  // namespace
