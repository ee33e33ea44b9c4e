// The marquee, the LCD face and the GIF decoration on the real main window, offscreen, with a manual clock.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include "app/main.h"
#include "app/marquee_control.h"
#include "app/settings_command_host.h"
#include "display/aa_label.h"
#include "display/balloon_hint.h"
#include "display/gif_view.h"
#include "display/marquee_text.h"
#include "marquee/gif_bytes.h"
#include "settings/settings_file.h"
#include "support/manual_clock.h"
#include "support/temp_home.h"

namespace {

// Five messages; the third carries a dynamic second title.
const QByteArray kFiveMessages =
    "[Marquee]\nVisible=1\nMarQueeCount=5\n1=one\n2=two\n3=Welcome\xE2\x80\x96Speaker 2\n4=four\n5=five\n"
    "Step=3\nDelay=40\nWidth=600\nHeight=80\nMode=1\n";

class DecorationsTest : public ::testing::Test {
  protected:
    void Start(const QByteArray& ini = {}) {
        if (!ini.isEmpty())
            home.write(QStringLiteral("js.ini"), ini);
        window = std::make_unique<Tfrmmain>(clock);
        window->setMessageHook([this](QMessageBox::Icon, const QString&, const QString& text) {
            messages << text;
            return QMessageBox::Ok;
        });
        window->show();
    }
    MarqueeText* Marquee() const { return window->marquee().widget(); }
    QMenu* Menu() const { return window->marquee().menu(); }
    QAction* MenuItem(const char* name) const { return Menu()->findChild<QAction*>(QString::fromLatin1(name)); }
    QList<QAction*> LocateItems() const { return Menu()->findChild<QMenu*>(QStringLiteral("N_locate"))->actions(); }
    QString Stored(const char* section, const char* key) const {
        return SettingsFile(home.file(QStringLiteral("js.ini")))
            .ReadString(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<absent>"));
    }
    void Second() {
        for (int i = 0; i < 2; ++i) {
            clock.advance(500);
            window->Timer1Timer();
        }
    }

    TempHome home;
    ManualClock clock;
    std::unique_ptr<Tfrmmain> window;
    QStringList messages;
};

TEST_F(DecorationsTest, MarqueeStartsAtMarqueeIdWithItsSettingsAndSecondTitle) {
    Start(kFiveMessages + "[SYSTEM]\nMarqueeID=3\n[Title2]\nCenter=1\n");
    MarqueeText* m = Marquee();
    ASSERT_TRUE(m->isVisible());
    EXPECT_EQ(m->text(), QStringLiteral("Welcome"));
    AALabel* title2 = window->label(layout::kTitle2);
    EXPECT_EQ(title2->text(), QStringLiteral("Speaker 2"));
    EXPECT_NEAR(title2->x(), (window->width() - title2->width()) / 2, 1);
    EXPECT_EQ(m->size(), QSize(600, 80));
    EXPECT_EQ(m->step(), 3);
    EXPECT_EQ(m->delay(), 40);
    EXPECT_EQ(m->scrollMode(), marquee::ScrollMode::RightToLeft);
    EXPECT_TRUE(m->scrolling());
    EXPECT_TRUE(m->property("hintText").toString().endsWith(QStringLiteral("3/5")));
    const QList<QAction*> items = LocateItems();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[2]->text(), QStringLiteral("Welcome\u2016Speaker 2"));
    EXPECT_TRUE(items[2]->isChecked());
}

TEST_F(DecorationsTest, MenuStepsThroughTheListAndCloseStoresWhereItStands) {
    Start(kFiveMessages + "[SYSTEM]\nMarqueeID=3\nLCD=0\n");
    struct Step {
        const char* item;  // nullptr: the locate item below
        int locate;
        const char* text;
        const char* hintEnd;
    };
    const Step steps[] = {
        {"N_marquee_next", 0, "four", "4/5"}, {"N_marquee_first", 0, "one", "1/5"}, {"N_marquee_pri", 0, "one", "1/5"},
        {"N_marquee_last", 0, "five", "5/5"}, {nullptr, 2, "two", "2/5"},
    };
    for (const Step& s : steps) {
        if (s.item)
            MenuItem(s.item)->trigger();
        else
            LocateItems()[s.locate - 1]->trigger();
        EXPECT_EQ(Marquee()->text(), QString::fromUtf8(s.text)) << (s.item ? s.item : "locate");
        EXPECT_TRUE(Marquee()->property("hintText").toString().endsWith(QString::fromLatin1(s.hintEnd)));
        EXPECT_EQ(LocateItems()[window->marquee().list().current() - 1]->isChecked(), true);
    }
    // A double click goes on to the next one, as the hint says.
    QTest::mouseDClick(Marquee(), Qt::LeftButton);
    EXPECT_EQ(Marquee()->text(), QStringLiteral("Welcome"));
    ASSERT_TRUE(window->close());
    EXPECT_EQ(Stored("SYSTEM", "MarqueeID"), QStringLiteral("3"));
    EXPECT_EQ(Stored("SYSTEM", "LCD"), QStringLiteral("0"));
}

TEST_F(DecorationsTest, SecondTitleSharesTheMarqueeMenuOnlyWhileTheMarqueeIsShown) {
    for (const bool shown : {true, false}) {
        Start(shown ? kFiveMessages : QByteArray("[Marquee]\nVisible=1\nMarQueeCount=0\n"));
        EXPECT_EQ(Marquee()->isVisible(), shown);
        AALabel* title2 = window->label(layout::kTitle2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), title2->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(title2, &event);
        EXPECT_EQ(Menu()->isVisible(), shown);
        Menu()->hide();
        window.reset();
    }
}

TEST_F(DecorationsTest, ClearingAfterAStopAdvancesOnlyWithAutoNext) {
    for (const bool autoNext : {true, false}) {
        Start(kFiveMessages + "[SYSTEM]\nMarqueeID=1\n[Marquee]\nAutoNext=" + (autoNext ? "1" : "0") + "\n");
        window->Action_startExecute();
        Second();
        window->Action_stopExecute();
        window->Action_startExecute();  // "清零"
        EXPECT_EQ(Marquee()->text(), autoNext ? QStringLiteral("two") : QStringLiteral("one"));
        window.reset();
    }
}

TEST_F(DecorationsTest, TimeOnlyModeHidesTheDecorations) {
    home.write(QStringLiteral("deco.gif"), gif_bytes::Make(QSize(40, 20), {Qt::red, Qt::blue}));
    Start(kFiveMessages + "[SYSTEM]\nShowMode=1\n[BK]\nGIFFile=deco.gif\n");
    EXPECT_FALSE(Marquee()->isVisible());
    EXPECT_FALSE(window->gif()->isVisible());
}

TEST_F(DecorationsTest, GifIsShownAtItsPlaceAndABrokenOneFallsBackQuietly) {
    home.write(QStringLiteral("deco.gif"), gif_bytes::Make(QSize(40, 20), {Qt::red, Qt::blue, Qt::green}));
    home.write(QStringLiteral("broken.gif"), QByteArray("GIF89a not really"));
    struct Row {
        const char* file;
        bool shown;
        bool balloon;
    };
    const Row rows[] = {{"deco.gif", true, false}, {"missing.gif", false, false}, {"broken.gif", false, true}};
    for (const Row& r : rows) {
        Start(QByteArray("[BK]\nGIFFile=") + r.file + "\n");
        GifView* gif = window->gif();
        EXPECT_EQ(gif->isVisible(), r.shown) << r.file;
        EXPECT_EQ(window->balloon()->isVisible(), r.balloon) << r.file;
        EXPECT_TRUE(messages.isEmpty()) << r.file;
        if (r.shown) {
            EXPECT_EQ(gif->size(), QSize(40, 20));
            EXPECT_EQ(gif->pos(), QPoint(0, window->height() - 20));  // bottom left in full screen
            EXPECT_TRUE(gif->animating());
        }
        window.reset();
    }
}

TEST_F(DecorationsTest, ShownDecorationsAreDraggedInAdjustModeAndTheirPlacesSaved) {
    home.write(QStringLiteral("deco.gif"), gif_bytes::Make(QSize(40, 20), {Qt::red}));
    Start(kFiveMessages + "[BK]\nGIFFile=deco.gif\n[Marquee]\nFontSize=30\n");
    window->N_adjustClick();
    ASSERT_TRUE(window->adjustState().on());
    // Select and nudge the marquee with the keys; drag the GIF with the mouse.
    QTest::mouseClick(Marquee(), Qt::LeftButton);
    EXPECT_EQ(window->adjustState().selected(), layout::kMarquee);
    EXPECT_FALSE(Marquee()->effectTransparent()) << "the selected marquee is marked";
    const QPoint marqueeAt = Marquee()->pos();
    QTest::keyClick(window.get(), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_NE(Marquee()->pos(), marqueeAt);
    GifView* gif = window->gif();
    const QPoint gifAt = gif->pos();
    QTest::mousePress(gif, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(25, 5), gif->mapToGlobal(QPointF(25, 5)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(gif, &move);
    QTest::mouseRelease(gif, Qt::LeftButton, {}, QPoint(25, 5));
    EXPECT_EQ(gif->pos(), gifAt + QPoint(20, 0));
    window->N_adjustClick();  // leaving adjust mode saves the layout
    EXPECT_EQ(Stored("SYSTEM", "MarqueeLeft0").toInt(), Marquee()->x());
    EXPECT_EQ(Stored("SYSTEM", "MarqueeTop0").toInt(), Marquee()->y());
    EXPECT_EQ(Stored("SYSTEM", "GIFleft0").toInt(), gif->x());
    EXPECT_EQ(Stored("SYSTEM", "GIFTop0").toInt(), gif->y());
    EXPECT_EQ(Stored("Marquee", "FontSize").toInt(), Marquee()->font().pointSize());
    EXPECT_TRUE(Marquee()->effectTransparent());
}

TEST_F(DecorationsTest, LcdFaceFollowsTheTickAndIsWrittenAtClose) {
    Start("[SYSTEM]\nLCD=1\n[TimeLabel]\nFontName=Liberation Sans\nFontStyle=1\n");
    AALabel* time = window->label(layout::kTime);
    EXPECT_EQ(time->font().family(), QStringLiteral("LiquidCrystal"));
    EXPECT_FALSE(time->font().bold());
    EXPECT_TRUE(window->action(layout::MenuId::N_LCD)->isChecked());
    const QString file = home.file(QStringLiteral("liquidcr.ttf"));
    ASSERT_TRUE(QFileInfo(file).isFile());
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("LiquidCrystal")));

    window->action(layout::MenuId::N_LCD)->trigger();
    EXPECT_FALSE(window->action(layout::MenuId::N_LCD)->isChecked());
    EXPECT_EQ(time->font().family(), QStringLiteral("Liberation Sans"));
    ASSERT_TRUE(window->close());
    EXPECT_EQ(Stored("SYSTEM", "LCD"), QStringLiteral("0"));
}

TEST_F(DecorationsTest, LcdToggledInTimeOnlyModeResizesTheWindowToTheDigits) {
    Start("[SYSTEM]\nShowMode=1\n[TimeLabel]\nFontName=Liberation Serif\nFontSize=60\n");
    AALabel* time = window->label(layout::kTime);
    const QSize before = window->size();
    window->N_LCDClick();
    EXPECT_EQ(time->font().family(), QStringLiteral("LiquidCrystal"));
    EXPECT_EQ(window->size(), time->size());
    EXPECT_NE(window->size(), before);
}

TEST_F(DecorationsTest, DialogPreviewsActOnTheMarqueeAndTheLoadUndoesThem) {
    Start(kFiveMessages);
    SettingsCommandHost& host = window->settingsCommand();
    host.previewMarqueeVisible(false);
    host.previewMarqueeMode(2);
    host.previewMarqueeSize(300, 50);
    host.previewMarqueeDelay(5);
    host.previewMarqueeStep(1);
    EXPECT_FALSE(Marquee()->isVisible());
    EXPECT_EQ(Marquee()->scrollMode(), marquee::ScrollMode::None);
    EXPECT_EQ(Marquee()->size(), QSize(300, 50));
    EXPECT_EQ(Marquee()->delay(), 5);
    ASSERT_TRUE(host.labelFont(ConfigLabel::Marquee).has_value());
    window->ApplySettings();
    EXPECT_TRUE(Marquee()->isVisible());
    EXPECT_EQ(Marquee()->scrollMode(), marquee::ScrollMode::RightToLeft);
    EXPECT_EQ(Marquee()->size(), QSize(600, 80));
}

}  // namespace
