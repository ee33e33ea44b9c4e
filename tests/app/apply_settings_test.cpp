// The settings load on the real main window: a fresh program folder and one whose js.ini sets every kind of key.
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "app/main.h"
#include "display/aa_label.h"
#include "display/balloon_hint.h"
#include "display/gradient_background.h"
#include "settings/color_value.h"
#include "settings/settings_file.h"
#include "support/manual_clock.h"
#include "support/temp_home.h"

namespace {

class ApplySettingsTest : public ::testing::Test {
  protected:
    void Start(const QByteArray& ini = {}) {
        if (!ini.isEmpty())
            home.write(QStringLiteral("js.ini"), ini);
        Tfrmmain::setDefaultMessageHook([this](QMessageBox::Icon, const QString&, const QString& text) {
            messages << text;
            return QMessageBox::Ok;
        });
        window = std::make_unique<Tfrmmain>(clock);
    }
    void TearDown() override { Tfrmmain::setDefaultMessageHook({}); }
    AALabel* Label(int tag) const { return window->label(tag); }

    TempHome home;
    ManualClock clock;
    std::unique_ptr<Tfrmmain> window;
    QStringList messages;
};

TEST_F(ApplySettingsTest, FreshFolderGivesTheDesignedFace) {
    Start();
    EXPECT_EQ(window->geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_EQ(window->engine().session().TimerMode, TimerMode::CountDown);
    EXPECT_EQ(window->engine().session().PhaseCode, u'0');
    EXPECT_EQ(Label(5)->text(), QStringLiteral("05:00"));
    // Titles keep the design's shadow, the digits their texture switch; fonts come at 48 points.
    EXPECT_TRUE(Label(1)->effect().shadow);
    EXPECT_TRUE(Label(2)->effect().shadow);
    EXPECT_TRUE(Label(5)->effect().texture);
    EXPECT_EQ(Label(1)->font().pointSize(), 48);
    EXPECT_EQ(Label(5)->font().pointSize(), 48);
    EXPECT_EQ(ValueFromColor(window->background()->gradientColorStart()), 15780518);
    EXPECT_DOUBLE_EQ(window->windowOpacity(), 1.0);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(Label(1)->toolTip().isEmpty());                        // hints are off
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("js.ini"))));  // a load writes nothing
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ApplySettingsTest, EveryKindOfKeyReachesTheWindow) {
    Start(
        "[SYSTEM]\njsMode=0\nShowMode=2\nWidth=800\nHeight=600\nLeft_user=30\nTop_user=40\nTransparent=200\n"
        "CanotBemini=1\nHint=1\nGroup=1\n"
        "[Title1]\nCaption=  开幕式  \nFontSize=8\nFontName=DejaVu Serif\nFontStyle=[fsItalic]\nShadow=0\n"
        "[Title2]\nCaption=第二行\nCenter=0\n"
        "[TimeLabel]\nFontSize=100\nFontColor=255\nFontStyle=fsItalic fsBold\nTexture=0\nAngle=10\n"
        "[TIMELABEL]\nTLC0=65280\n"
        "[NoteLabel]\nFontSize=20\n"
        "[BK]\nBKC0=255\nBKC10=16711680\n"
        "[TIME1]\nTime_M_ST=7\nName=开场\n");
    EXPECT_EQ(window->geometry(), QRect(30, 40, 800, 600));
    EXPECT_NEAR(window->windowOpacity(), 200 / 255.0, 0.01);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window->action(layout::MenuId::N_mini)->isVisible());
    EXPECT_EQ(Label(1)->text(), QStringLiteral("开幕式"));  // values lose their surrounding blanks
    EXPECT_EQ(Label(1)->font().pointSize(), 16);            // raised for the screen, the file keeps 8
    EXPECT_EQ(SettingsFile(home.file(QStringLiteral("js.ini"))).ReadInteger("Title1", "FontSize", 0), 8);
    EXPECT_TRUE(Label(1)->font().italic());
    EXPECT_FALSE(Label(1)->effect().shadow);
    EXPECT_EQ(Label(5)->font().pointSize(), 100);
    EXPECT_TRUE(Label(5)->font().bold());
    EXPECT_TRUE(Label(5)->font().italic());
    EXPECT_EQ(Label(5)->effect().angle, 10);
    EXPECT_FALSE(Label(5)->effect().texture);
    EXPECT_EQ(Label(5)->fontColor(), 65280);  // the phase-0 digit colour wins over the font colour
    EXPECT_EQ(Label(3)->font().pointSize(), 20);
    EXPECT_EQ(ValueFromColor(window->background()->gradientColorStart()), 255);
    EXPECT_EQ(ValueFromColor(window->background()->gradientColorStop()), 16711680);
    EXPECT_EQ(Label(5)->text(), QStringLiteral("00:00"));  // count up
    EXPECT_EQ(Label(4)->text(), QStringLiteral("开场"));
    EXPECT_TRUE(Label(4)->isVisibleTo(window.get()));
    EXPECT_FALSE(Label(1)->toolTip().isEmpty());  // hints on
    // Title2 is not centred: it keeps its stored-or-default left within the window's bounds.
    EXPECT_GE(Label(2)->x(), 5);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ApplySettingsTest, ReloadUndoesWhatWasShownAndReturnsToStageOne) {
    Start("[TIME1]\nTime_M_ST=3\n[TIME2]\nTime_M_ST=9\n");
    window->g_Execute(2);
    EXPECT_EQ(Label(5)->text(), QStringLiteral("09:00"));
    LabelFont changed = Label(1)->labelFont();
    changed.font.setPointSize(90);
    Label(1)->setLabelFont(changed);
    Label(1)->setText(QStringLiteral("preview"));
    window->ApplySettings();
    EXPECT_EQ(Label(5)->text(), QStringLiteral("03:00"));
    EXPECT_EQ(Label(1)->text(), QStringLiteral("Quenby工作室"));
    EXPECT_EQ(Label(1)->font().pointSize(), 48);
}

// Hand-edited sizes and places that would leave the window off-screen or unmapped.
TEST_F(ApplySettingsTest, CustomWindowFromBrokenValuesEndsOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const char* values : {"Width=-100\nHeight=300\n", "Height=100000\n", "Top_user=99999\nLeft_user=99999\n"}) {
        SCOPED_TRACE(values);
        Start(QByteArray("[SYSTEM]\nShowMode=2\n") + values);
        const QRect g = window->geometry();
        EXPECT_TRUE(screen.contains(g.center())) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
        EXPECT_GE(g.width(), 160);
        EXPECT_LE(g.height(), screen.height());
        window.reset();
    }
}

TEST_F(ApplySettingsTest, NarrowCustomWindowSwitchesTheButtonBarOff) {
    Start("[SYSTEM]\nShowMode=2\nWidth=300\nHeight=200\n");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("界面太小，无法正常显示所有按钮，已取消按钮显示！"));
    EXPECT_FALSE(window->action(layout::MenuId::N_button)->isChecked());
    EXPECT_FALSE(SettingsFile(home.file(QStringLiteral("js.ini"))).ReadBool("SYSTEM", "ShowButtons", true));
    EXPECT_FALSE(window->button(QStringLiteral("cmdstart"))->isVisibleTo(window.get()));
}

}  // namespace

namespace {

TEST_F(ApplySettingsTest, PhasePictureShowsAndABrokenOneFallsBackToTheGradientWithANotice) {
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(home.file(QStringLiteral("stage.png"))));
    home.write(QStringLiteral("broken.jpg"), QByteArray("\xFF\xD8\xFF\xE0", 4) + " not really a jpeg");
    Start("[BK]\nBKBMP0=1\nBKF0=stage.png\nBKBMP7=1\nBKF7=broken.jpg\nBKC7=255\nBKC17=128\n");
    EXPECT_TRUE(window->background()->hasPicture());
    EXPECT_TRUE(window->background()->showImage());
    EXPECT_FALSE(window->balloon()->isVisible());

    window->engine().session().PhaseCode = u'7';
    window->ApplyPhaseLooks(u'7');
    EXPECT_FALSE(window->background()->showImage());
    EXPECT_EQ(ValueFromColor(window->background()->gradientColorStart()), 255);
    EXPECT_TRUE(window->balloon()->text().contains(QStringLiteral("broken.jpg")));
    EXPECT_TRUE(messages.isEmpty());  // told in a balloon, never a box that would hold the count
}

}  // namespace
