// Running the room on the real main window, offscreen, with a manual clock: counting down to a time of day from
// the menu, the attention flash, the blackout and the schedule line.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "app/count_to_dialog.h"
#include "app/main.h"
#include "app/room_controls.h"
#include "display/aa_label.h"
#include "display/face/timer_face.h"
#include "settings/color_value.h"
#include "settings/settings_file.h"
#include "support/manual_clock.h"
#include "support/temp_home.h"

namespace {

// Each test builds its own main window over a temporary home and a manual clock that starts at
// 16:00, so every count-to time and schedule offset below is measured from that moment.
class RoomControlsTest : public ::testing::Test {
  protected:
    // js.ini is written before the window is built, so the window reads it as it starts; the
    // default only turns the log switch on, so the room's log lines can be checked.
    void Start(const QByteArray& ini = "[SYSTEM]\nLog=1\n") {
        home.write(QStringLiteral("js.ini"), ini);
        window = std::make_unique<Tfrmmain>(clock);
        // Every message box's text is collected here instead of shown and answered with OK, so a
        // refusal never blocks the test and its wording can be asserted.
        window->setMessageHook([this](QMessageBox::Icon, const QString&, const QString& text) {
            messages << text;
            return QMessageBox::Ok;
        });
        window->show();
    }
    QAction* Item(layout::MenuId id) const { return window->action(id); }
    QString Log() const { return window->operationLog().entries().join(u'\n'); }
    // Two half-second steps, each followed by the timer handler as a 500 ms tick would run it,
    // make one counted second: 1800 remaining becomes 1799.
    void Second() {
        for (int i = 0; i < 2; ++i) {
            clock.advance(500);
            window->Timer1Timer();
        }
    }
    // Answers the next count-to box with `text`, or cancels it for an empty one.
    void AnswerCountTo(const QString& text) {
        // Queued with a zero delay before the menu item is triggered, this runs inside the
        // dialog's modal loop; a failed ASSERT here leaves only this lambda, not the test.
        QTimer::singleShot(0, [text] {
            auto* box = qobject_cast<CountToDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            if (text.isEmpty()) {
                box->reject();
                return;
            }
            box->field()->setText(text);
            box->accept();
        });
    }
    // The face is grabbed as an image so that inversion and blackout are seen in the pixels
    // actually drawn.
    QRgb FacePixel(QPoint at) const { return window->face().grab().toImage().pixel(at); }

    TempHome home;
    ManualClock clock{QDateTime(QDate(2024, 3, 15), QTime(16, 0, 0))};
    std::unique_ptr<Tfrmmain> window;
    QStringList messages;
};

// Count-to, flash and blackout follow the time adjustment in that order, and blackout is a
// checkable item that shows its on/off state.
TEST_F(RoomControlsTest, TheMenuOffersTheRoomItemsAfterTheTimeAdjustment) {
    Start();
    const QList<QAction*> items = window->popupMenu()->actions();
    const auto at = [&](layout::MenuId id) { return items.indexOf(Item(id)); };
    EXPECT_EQ(at(layout::MenuId::N_countto), at(layout::MenuId::N_adjtime) + 1);
    EXPECT_EQ(at(layout::MenuId::N_flash), at(layout::MenuId::N_countto) + 1);
    EXPECT_EQ(at(layout::MenuId::N_blackout), at(layout::MenuId::N_flash) + 1);
    EXPECT_TRUE(Item(layout::MenuId::N_blackout)->isCheckable());
}

TEST_F(RoomControlsTest, CountingDownToATimeOfDayFromTheMenu) {
    Start();
    AnswerCountTo(QStringLiteral("16:30"));
    Item(layout::MenuId::N_countto)->trigger();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(window->room().endsAt(), QTime(16, 30));
    // From 16:00 to 16:30 is 30 × 60 = 1800 seconds, and the count is already ticking.
    EXPECT_EQ(window->engine().RemainingSeconds(), 30 * 60);
    EXPECT_TRUE(window->engine().TickEnabled());
    EXPECT_TRUE(Log().contains(QStringLiteral("倒计时到 16:30")));
    Second();
    EXPECT_EQ(window->engine().RemainingSeconds(), 30 * 60 - 1);

    // The box opens with the end being counted to; cancelling changes nothing.
    AnswerCountTo(QString());
    // An empty answer rejects the box, so the end being counted to stays at 16:30.
    Item(layout::MenuId::N_countto)->trigger();
    EXPECT_EQ(window->room().endsAt(), QTime(16, 30));

    // A time already past is refused in a box and the run goes on as it was.
    AnswerCountTo(QStringLiteral("15:59"));
    // 15:59 is one minute before the clock's 16:00, so it is refused with a message that names the
    // time.
    Item(layout::MenuId::N_countto)->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("15:59"))) << messages[0].toStdString();
    EXPECT_EQ(window->room().endsAt(), QTime(16, 30));
}

// A time needs hours and minutes, may have seconds and surrounding spaces, and is rejected at 24
// hours, 60 minutes, a lone hour or letters; OK is enabled exactly when time() holds a value.
TEST_F(RoomControlsTest, TheCountToBoxTakesOnlyATimeOfDay) {
    CountToDialog box(nullptr, QString());
    QPushButton* ok = box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    for (const auto& [text, valid] : std::initializer_list<std::pair<const char*, bool>>{{"", false},
                                                                                         {"16:30", true},
                                                                                         {" 9:05 ", true},
                                                                                         {"16:30:15", true},
                                                                                         {"24:00", false},
                                                                                         {"16", false},
                                                                                         {"16:60", false},
                                                                                         {"abc", false}}) {
        box.field()->setText(QString::fromLatin1(text));
        EXPECT_EQ(box.time().has_value(), valid) << text;
        EXPECT_EQ(ok->isEnabled(), valid) << text;
    }
}

TEST_F(RoomControlsTest, TheFlashInvertsTheFaceAtTwoHertzForFiveSecondsThenReturns) {
    Start();
    const QPoint corner(2, 2);
    const QRgb plain = FacePixel(corner);
    Item(layout::MenuId::N_flash)->trigger();
    EXPECT_TRUE(window->room().flashing());
    EXPECT_TRUE(Log().contains(QStringLiteral("闪烁提醒")));
    // The first entry is the state right after the trigger, which must already be inverted.
    std::vector<bool> halves{window->face().inverted()};
    // Inverting flips each channel: a plain pixel of (10, 20, 30) must read (245, 235, 225).
    EXPECT_EQ(FacePixel(corner), qRgb(255 - qRed(plain), 255 - qGreen(plain), 255 - qBlue(plain)));
    // FlashStep is called directly once per half period instead of waiting on a timer, so the test
    // runs without real time passing.
    for (int i = 0; i < RoomControls::kFlashHalves; ++i) {
        window->room().FlashStep();
        halves.push_back(window->face().inverted());
    }
    // 20 half periods of 250 ms: inverted, plain, inverted ... and plain at the end.
    for (std::size_t i = 0; i + 1 < halves.size(); ++i)
        EXPECT_EQ(halves[i], i % 2 == 0) << i;
    EXPECT_FALSE(halves.back());
    EXPECT_FALSE(window->room().flashing());
    EXPECT_EQ(FacePixel(corner), plain);
}

TEST_F(RoomControlsTest, BlackoutShowsPlainBlackWhileTheCountGoesOn) {
    Start();
    // The count is started first, so the test can show that blackout does not pause it.
    window->Action_startExecute();
    Item(layout::MenuId::N_blackout)->trigger();
    EXPECT_TRUE(window->room().blackout());
    EXPECT_TRUE(Item(layout::MenuId::N_blackout)->isChecked());
    const QImage face = window->face().grab().toImage();
    // The corner, the centre and the opposite corner all have to be pure black, not only the
    // digits.
    for (const QPoint p :
         {QPoint(2, 2), QPoint(face.width() / 2, face.height() / 2), QPoint(face.width() - 3, face.height() - 3)})
        EXPECT_EQ(face.pixel(p), qRgb(0, 0, 0)) << p.x() << "," << p.y();
    const int before = *window->engine().RemainingSeconds();
    Second();
    EXPECT_EQ(*window->engine().RemainingSeconds(), before - 1);
    // Asked again to turn it on: nothing more is logged.
    window->room().SetBlackout(true);
    window->room().SetBlackout(false);
    EXPECT_FALSE(Item(layout::MenuId::N_blackout)->isChecked());
    // "黑屏" occurs once in the on line and once inside the off line "取消黑屏", so a count of two shows
    // the repeated turn-on logged nothing.
    EXPECT_EQ(Log().count(QStringLiteral("黑屏")), 2);
    EXPECT_TRUE(Log().contains(QStringLiteral("取消黑屏")));
    EXPECT_NE(window->face().grab().toImage().pixel(2, 2), qRgb(0, 0, 0));
}

// The hotkeys go through the menu items, so a second Blackout press toggles it off again.
TEST_F(RoomControlsTest, TheHotkeysClickTheFlashAndBlackoutItems) {
    Start();
    window->hotkeyHost().clickItem(HotkeyAction::Flash);
    EXPECT_TRUE(window->room().flashing());
    window->hotkeyHost().clickItem(HotkeyAction::Blackout);
    EXPECT_TRUE(window->room().blackout());
    window->hotkeyHost().clickItem(HotkeyAction::Blackout);
    EXPECT_FALSE(window->room().blackout());
}

TEST_F(RoomControlsTest, TheScheduleLineShowsBehindAheadAndOnTimeInItsColours) {
    // Planned 15:00 + 5 + 5 minutes: the programme should end at 15:10; at 16:00 it is far behind.
    Start(
        "[SYSTEM]\nLog=1\n[Schedule]\nStart=15:00\nShowOffset=1\n[TIME2]\nTime_M_ST=5\n"
        "[OffsetLabel]\nFontColor=16777215\n");
    // The schedule line is looked up by its layout id; the rest of the test depends on it
    // existing.
    AALabel* line = window->label(layout::kSchedule);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    EXPECT_TRUE(line->text().contains(QStringLiteral("落后"))) << line->text().toStdString();
    // Being behind is shown in red, (0xff, 0x40, 0x40), whatever FontColor is set to.
    EXPECT_EQ(ColorFromValue(line->fontColor()), QColor(0xff, 0x40, 0x40));
    EXPECT_EQ(window->face().view().scheduleText, line->text());

    // Time passes while the timer is ready: the line follows without a tick.
    const QString before = line->text();
    // A minute passes with no tick; calling Shown recomputes the line, and its text must change.
    clock.advance(60 * 1000);
    window->room().Shown();
    EXPECT_NE(line->text(), before);

    // The planned start is moved to 16:10, later than the clock's 16:01, so the line now reads
    // ahead, in green.
    window->settings().WriteString(QStringLiteral("Schedule"), QStringLiteral("Start"), QStringLiteral("16:10"));
    window->ApplySettings();
    EXPECT_TRUE(line->text().contains(QStringLiteral("提前"))) << line->text().toStdString();
    EXPECT_EQ(ColorFromValue(line->fontColor()), QColor(0x30, 0xd0, 0x50));

    // A start equal to the clock's 16:01 is on time, and then the configured FontColor 16777215,
    // white, is used.
    window->settings().WriteString(QStringLiteral("Schedule"), QStringLiteral("Start"), QStringLiteral("16:01"));
    window->ApplySettings();
    EXPECT_EQ(line->text(), QStringLiteral("准点"));
    EXPECT_EQ(ColorFromValue(line->fontColor()), QColor(Qt::white));

    // Switching ShowOffset off hides the line and also clears the text the face carries.
    window->settings().WriteString(QStringLiteral("Schedule"), QStringLiteral("ShowOffset"), QStringLiteral("0"));
    window->ApplySettings();
    EXPECT_FALSE(line->isVisible());
    EXPECT_TRUE(window->face().view().scheduleText.isEmpty());
}

}  // namespace
