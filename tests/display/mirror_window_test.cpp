// The speaker's mirror beside a timer face, offscreen: it follows the face at once, covers itself as the face
// does, sizes its digits for its own monitor and leaves every click but the right one alone.
#include <gtest/gtest.h>

#include <tuple>

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <functional>
#include <optional>

#include "display/aa_label.h"
#include "display/face/mirror_window.h"
#include "display/face/timer_face.h"
#include "display/layout/window_mode.h"
#include "support/face_apart.h"

namespace {

class MirrorWindowTest : public ::testing::Test {
  protected:
    MirrorWindowTest() : source(window, {}, {[] { return layout::CentreSwitches{}; }, [](const auto&) {}}) {
        LabelFont digits = source.label(layout::kTime)->labelFont();
        digits.font.setFamily(QStringLiteral("DejaVu Serif"));
        digits.font.setPointSize(48);
        digits.effect.shadow = true;
        source.label(layout::kTime)->setLabelFont(digits);
        source.ApplyWindowMode({});
    }
    std::unique_ptr<MirrorWindow> Make(int showMode, QRect monitor) {
        auto m = std::make_unique<MirrorWindow>(source, showMode, [this](QPoint at) { menuAt = at; });
        m->Place(monitor);
        return m;
    }

    QWidget window{nullptr, Qt::FramelessWindowHint};
    TimerFace source;
    std::optional<QPoint> menuAt;
};

// Every change of the source is on the mirror before control returns: no event loop turn in between.
TEST_F(MirrorWindowTest, FollowsEveryChangeOfTheSourceAtOnce) {
    auto mirror = Make(layout::kFullScreen, QRect(0, 0, 1280, 720));
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"digits", [&] { source.ShowTimeText(QStringLiteral("12:34")); }},
        {"note", [&] { source.ShowNote(QStringLiteral("还剩五分钟")); }},
        {"stage", [&] { source.ShowStageName(QStringLiteral("第二阶段")); }},
        {"colour", [&] { source.setDigitColour(0x0000FF); }},
        {"background", [&] { source.setGradientColours(0x112233, 0x445566); }},
        {"schedule", [&] { source.ShowSchedule(QStringLiteral("+02:00"), 0x00FF00); }},
        {"inverted", [&] { source.setInverted(true); }},
        {"blackout", [&] { source.setBlackout(true); }},
        {"cover off",
         [&] {
             source.setBlackout(false);
             source.setInverted(false);
         }},
    };
    for (const auto& c : changes) {
        c.change();
        FaceView expected = source.view();
        expected.title1 = mirror->face().view().title1;  // the mirror shows no titles; they may be anything
        expected.title2 = mirror->face().view().title2;
        EXPECT_EQ(mirror->face().view(), expected) << c.what;
    }
    EXPECT_EQ(mirror->face().label(layout::kTime)->text(), QStringLiteral("12:34"));
    EXPECT_EQ(mirror->face().label(layout::kGroup)->text(), QStringLiteral("第二阶段"));
    // Its screen-high digits keep their bands; the main face keeps none, for its memory.
    EXPECT_TRUE(mirror->face().label(layout::kTime)->keptBands());
    EXPECT_FALSE(source.label(layout::kTime)->keptBands());
}

// Given the steady time, the mirror keeps its colon while the source blinks, and follows every other text.
TEST_F(MirrorWindowTest, KeepsItsColonSteadyWhileTheSourceBlinks) {
    auto mirror = Make(layout::kFullScreen, QRect(0, 0, 1280, 720));
    QString steady = QStringLiteral("04:59");
    mirror->setSteadyTime([&] { return steady; });
    const auto digits = [&] { return mirror->face().label(layout::kTime)->text(); };
    for (const auto& [shown, now, expected] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"04:59", "04:59", "04:59"},
             {"04 59", "04:59", "04:59"},  // the blink's blank
             {"04 58", "04:58", "04:58"},
             {"2024-03-15 09:00", "2024-03-15 09:00", "2024-03-15 09:00"},  // a blank of the clock's own
             {"12:00", "04:58", "12:00"},                                   // a preview the count does not show
         }) {
        steady = QString::fromLatin1(now);
        source.ShowTimeText(QString::fromLatin1(shown));
        EXPECT_EQ(digits(), QString::fromLatin1(expected)) << shown;
    }
}

// What the mirror draws under a cover: a blackout is black all over, an inverted flash turns the background's
// colour into its inverse, as on the source.
TEST_F(MirrorWindowTest, DrawsTheSourcesCover) {
    auto mirror = Make(layout::kFullScreen, QRect(0, 0, 640, 360));
    source.showGradient(0x204060, 0x204060);  // one colour all over: any corner pixel tells
    const auto corner = [&] { return mirror->grab().toImage().pixelColor(3, 3); };
    EXPECT_EQ(corner(), QColor(0x60, 0x40, 0x20)) << "BGR value, as the settings store colours";
    source.setInverted(true);
    EXPECT_EQ(corner(), QColor(0xFF - 0x60, 0xFF - 0x40, 0xFF - 0x20));
    source.setBlackout(true);
    const QImage shot = mirror->grab().toImage();
    int lit = 0;
    for (int y = 0; y < shot.height(); y += 7)
        for (int x = 0; x < shot.width(); x += 7)
            lit += shot.pixel(x, y) != qRgb(0, 0, 0);
    EXPECT_EQ(lit, 0) << "blackout";
    source.setBlackout(false);
    source.setInverted(false);
    EXPECT_EQ(corner(), QColor(0x60, 0x40, 0x20));
}

// The digits are the source's font and effects at the largest size that fits between the monitor's margins,
// whatever the monitor; a larger monitor gets larger digits. Full screen keeps the other labels clear of them.
TEST_F(MirrorWindowTest, DigitsTakeTheLargestSizeTheirMonitorHolds) {
    source.ShowTimeText(QStringLiteral("08:15"));
    source.ShowNote(QStringLiteral("请准备总结"));
    source.ShowStageName(QStringLiteral("主题发言"));
    source.ShowSchedule(QStringLiteral("-01:30"), 0xFFFFFF);
    int lastPoints = 0;
    for (const QRect monitor : {QRect(1920, 0, 1280, 720), QRect(1920, 0, 1920, 1080), QRect(0, 1080, 3840, 2160)}) {
        SCOPED_TRACE(monitor.width());
        auto mirror = Make(layout::kFullScreen, monitor);
        mirror->show();
        AALabel* digits = mirror->face().label(layout::kTime);
        const AALabel* from = source.label(layout::kTime);
        EXPECT_EQ(digits->font().family(), from->font().family());
        EXPECT_EQ(digits->effect(), from->effect());
        EXPECT_EQ(mirror->geometry(), monitor);
        const int margin = monitor.width() / 40;
        const QRect d = digits->geometry();
        EXPECT_GE(d.left(), margin);
        EXPECT_LE(d.right(), monitor.width() - margin);
        EXPECT_LE(std::abs(d.center().x() - monitor.width() / 2), 1) << "centred";
        // The largest: one more step would not fit its box (the width, or the digits' share of the height).
        const bool wide = d.width() >= (monitor.width() - 2 * margin) * 9 / 10;
        const bool tall = d.height() >= monitor.height() * 6 / 10 * 9 / 10;
        EXPECT_TRUE(wide || tall) << d.width() << "x" << d.height();
        EXPECT_GT(digits->shownPointSize(), lastPoints);
        lastPoints = digits->shownPointSize();
        EXPECT_EQ(face::Overlaps(*mirror), QStringList());
    }
}

// Time only: a window just the digits' size, centred on its monitor, also when the digits grow wider.
TEST_F(MirrorWindowTest, TimeOnlyIsTheDigitsCentredOnTheMonitor) {
    const QRect monitor(1920, 0, 1920, 1080);
    auto mirror = Make(layout::kTimeOnly, monitor);
    source.ShowSchedule(QStringLiteral("+00:30"), 0xFFFFFF);
    for (const char* time : {"05:00", "-100:00:00"}) {
        source.ShowTimeText(QString::fromLatin1(time));
        const AALabel* digits = mirror->face().label(layout::kTime);
        EXPECT_EQ(mirror->size(), digits->size()) << time;
        EXPECT_LE(std::abs(mirror->geometry().center().x() - monitor.center().x()), 1) << time;
        EXPECT_LE(std::abs(mirror->geometry().center().y() - monitor.center().y()), 1) << time;
        EXPECT_LE(mirror->width(), monitor.width()) << time;
        EXPECT_FALSE(mirror->face().label(layout::kSchedule)->isVisibleTo(mirror.get())) << time;
    }
}

// A right click asks the owner for the menu at that point; double clicks and drags change nothing. The window
// asks for no focus (whether the window manager keeps to that is seen on X11).
TEST_F(MirrorWindowTest, OnlyTheRightClickDoesAnything) {
    for (const int mode : {layout::kFullScreen, layout::kTimeOnly}) {
        SCOPED_TRACE(mode);
        menuAt.reset();
        auto mirror = Make(mode, QGuiApplication::primaryScreen()->geometry());
        mirror->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mirror.get()));
        EXPECT_TRUE(mirror->windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus);
        QWindow* w = mirror->windowHandle();
        const QPoint onDigits = mirror->face().label(layout::kTime)->geometry().center();

        QSignalSpy timeDbl(&mirror->face(), &TimerFace::timeDoubleClicked);
        QSignalSpy backgroundDbl(&mirror->face(), &TimerFace::backgroundDoubleClicked);
        const QPoint before = mirror->pos();
        for (const QPoint at : {onDigits, QPoint(2, 2)}) {
            QTest::mouseDClick(w, Qt::LeftButton, {}, at);
            QTest::mousePress(w, Qt::LeftButton, {}, at);
            for (int step = 1; step <= 4; ++step)
                QTest::mouseMove(w, at + step * QPoint(15, 10));
            QTest::mouseRelease(w, Qt::LeftButton, {}, at + QPoint(60, 40));
        }
        EXPECT_EQ(timeDbl.count() + backgroundDbl.count(), 0);
        EXPECT_EQ(mirror->pos(), before);
        EXPECT_FALSE(mirror->face().adjustState().on());
        EXPECT_FALSE(menuAt.has_value());

        QTest::mouseClick(w, Qt::RightButton, {}, onDigits);
        ASSERT_TRUE(menuAt.has_value());
        EXPECT_EQ(*menuAt, mirror->mapToGlobal(onDigits));
    }
}

}  // namespace
