// The timer face on its own, offscreen: what it shows, how it lays itself out and shapes its window per mode, and
// layout adjustment, with the writes it asks for recorded instead of stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "display/aa_label.h"
#include "display/face/timer_face.h"
#include "display/face_element.h"
#include "display/gradient_background.h"
#include "support/face_apart.h"

namespace {

// A decoration as an edition makes one: a plain element of fixed size.
class Badge : public FaceElement {
  public:
    Badge(QWidget* parent, int tag) : FaceElement(parent) {
        setTag(tag);
        resize(40, 20);
        hide();
    }
};

class FaceTest : public ::testing::Test {
  protected:
    void Make(TimerFace::Parts parts = {}) {
        face = new TimerFace(
            window, parts,
            {[this] { return centre; },
             [this](const std::vector<layout::SettingWrite>& w) { writes.insert(writes.end(), w.begin(), w.end()); }});
    }
    layout::WindowModeSettings Mode(int showMode) const {
        layout::WindowModeSettings s;
        s.showMode = showMode;
        s.group = true;
        return s;
    }
    bool Wrote(const char* key) const {
        return std::any_of(writes.begin(), writes.end(),
                           [&](const layout::SettingWrite& w) { return w.key == QLatin1String(key); });
    }

    QWidget window{nullptr, Qt::FramelessWindowHint};
    TimerFace* face = nullptr;
    layout::CentreSwitches centre{false, false, false};
    std::vector<layout::SettingWrite> writes;
};

// What one face shows, another shows the same: the mirror's way of following the timer.
TEST_F(FaceTest, AViewShownOnAnotherFaceReadsTheSame) {
    Make();
    auto* marquee = new AALabel(face);  // any text element stands in for the marquee
    marquee->setTag(layout::kMarquee);
    face->addDecoration(marquee);
    marquee->show();
    FaceView v;
    v.timeText = QStringLiteral("04:59");
    v.note = QStringLiteral("倒计时");
    v.stageName = QStringLiteral("开场");
    v.title1 = QStringLiteral("Title one");
    v.title2 = QStringLiteral("Title two");
    v.digitColour = 0x0000FF;
    v.backgroundStart = 0x00FF00;
    v.backgroundStop = 0xFF0000;
    v.marqueeText = QStringLiteral("next: questions");
    face->setView(v);
    EXPECT_EQ(face->view(), v);
    EXPECT_EQ(face->label(layout::kTime)->text(), v.timeText);

    QWidget other;
    TimerFace mirror(other, {.stageLabel = false, .buttons = false, .clickThrough = false}, {});
    mirror.setView(face->view());
    FaceView expected = v;
    expected.stageName.clear();    // the mirror has no stage label
    expected.marqueeText.clear();  // nor a marquee
    EXPECT_EQ(mirror.view(), expected);
}

// Each mode shapes the window and lays the elements out at once, also before the window is shown: full screen
// takes the primary monitor with every element inside it; time only is exactly as large as the digits, whatever
// their width, with nothing else shown.
TEST_F(FaceTest, EachModeShapesTheWindowBeforeItIsShown) {
    Make();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const layout::WindowModeResult full = face->ApplyWindowMode(Mode(layout::kFullScreen));
    EXPECT_EQ(window.geometry(), screen);
    EXPECT_EQ(face->geometry(), QRect(QPoint(), screen.size()));
    EXPECT_EQ(face->background()->geometry(), face->rect());
    ASSERT_TRUE(full.buttons);
    EXPECT_EQ(face->button(FaceButton::Quit)->pos(), full.buttons->topLeft[5]);
    window.show();
    EXPECT_EQ(face::Overlaps(window), QStringList());

    face->ApplyWindowMode(Mode(layout::kTimeOnly));
    AALabel* digits = face->label(layout::kTime);
    EXPECT_EQ(window.size(), digits->size());
    EXPECT_EQ(digits->pos(), QPoint(0, 0));
    for (const int tag : {layout::kTitle1, layout::kTitle2, layout::kNote, layout::kGroup})
        EXPECT_FALSE(face->element(tag)->isVisible()) << tag;
    EXPECT_FALSE(face->button(FaceButton::Start)->isVisible());
    face->ShowTimeText(QStringLiteral("1000:00:00"));
    EXPECT_EQ(window.size(), digits->size());
    EXPECT_EQ(face->size(), digits->size());
}

// A face without the stage label lays out and stores only what it has; a decoration stays out of the stored
// layout while it is hidden.
TEST_F(FaceTest, OnlyTheElementsAFaceShowsAreStored) {
    Make({.stageLabel = false, .buttons = true, .clickThrough = true});
    auto* badge = new Badge(face, layout::kGif);
    face->addDecoration(badge);
    face->ApplyWindowMode(Mode(layout::kFullScreen));
    EXPECT_EQ(face->label(layout::kGroup), nullptr);
    layout::LayoutSnapshot s = face->Snapshot();
    EXPECT_FALSE(s.present[layout::kGroup]);
    EXPECT_FALSE(s.present[layout::kGif]) << "hidden";
    EXPECT_TRUE(s.present[layout::kNote]);
    badge->show();
    s = face->Snapshot();
    EXPECT_TRUE(s.present[layout::kGif]);
    EXPECT_EQ(s.positions[layout::kGif], badge->pos());
}

// Adjusting: the note's placeholder lasts only while adjusting, a click selects and marks an element, Ctrl with
// the arrow keys moves it and a drag carries it; leaving stores the layout and unmarks everything.
TEST_F(FaceTest, AdjustModeSelectsMovesAndStoresTheLayout) {
    Make();
    face->ApplyWindowMode(Mode(layout::kFullScreen));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    face->ShowNote(QStringLiteral("实际用时"));
    AALabel* note = face->label(layout::kNote);

    ASSERT_TRUE(face->N_adjustClick(true));
    EXPECT_NE(note->text(), QStringLiteral("实际用时"));
    QTest::mouseClick(note, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(face->adjustState().selected(), layout::kNote);
    EXPECT_FALSE(note->effectTransparent()) << "marked";
    const QPoint at = note->pos();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_TRUE(face->AdjustKeyDown(&right));
    EXPECT_EQ(note->pos(), at + QPoint(2, 0));
    QTest::mousePress(note, Qt::LeftButton, {}, QPoint(2, 2));
    QMouseEvent drag(QEvent::MouseMove, QPointF(32, 12), note->mapToGlobal(QPointF(32, 12)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(note, &drag);
    QTest::mouseRelease(note, Qt::LeftButton, {}, QPoint(32, 12));
    EXPECT_EQ(note->pos(), at + QPoint(32, 10));
    EXPECT_TRUE(writes.empty()) << "nothing stored while adjusting";

    EXPECT_FALSE(face->N_adjustClick(true));
    EXPECT_EQ(note->text(), QStringLiteral("实际用时"));
    EXPECT_TRUE(note->effectTransparent());
    EXPECT_TRUE(Wrote("NoteLeft0") && Wrote("NoteTop0") && Wrote("GroupTop0"));
    EXPECT_FALSE(Wrote("GIFTop0")) << "no GIF on this face";

    // Outside adjust mode a click selects nothing and the keys are not the face's.
    QTest::mouseClick(face->label(layout::kTime), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(face->adjustState().selected(), layout::kWindow);
    EXPECT_FALSE(face->AdjustKeyDown(&right));
}

// The test helper that checks a face's elements stay apart sees the elements inside the face.
TEST_F(FaceTest, OverlapsAreFoundInsideTheFace) {
    Make();
    face->ApplyWindowMode(Mode(layout::kFullScreen));
    window.show();
    face->label(layout::kTitle1)->setText(QStringLiteral("Title"));
    face->label(layout::kTitle2)->move(face->label(layout::kTitle1)->pos());
    EXPECT_EQ(face::Overlaps(window).size(), 1) << face::Overlaps(window).join(u'\n').toStdString();
}

}  // namespace
