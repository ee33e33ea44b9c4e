/*
 * Tests GifView against GIFs built in memory by gif_bytes, each frame one solid colour. They cover
 * three things: stepping frames wraps back to the first after the last, animation runs only while
 * the widget is visible, and LoadGifDecoration hides the view, quietly or with a balloon text,
 * according to what the stored file name leads to. Centre reads the rendered widget, so the tests
 * check what is drawn, not just the frame counter.
 */
#include "display/gif_view.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "gif_bytes.h"
#include "settings/settings_file.h"
#include "support/temp_home.h"

namespace {

const std::vector<QColor> kFrames{Qt::red, Qt::green, Qt::blue};

// Each frame is a single colour, so the centre pixel names the frame; the alpha byte is masked off
// so the result compares with plain 0xRRGGBB constants.
QRgb Centre(GifView& view) {
    const QImage shot = view.grab().toImage();
    return shot.pixel(shot.width() / 2, shot.height() / 2) & 0xFFFFFF;
}

TEST(GifView, FramesAdvanceAndLoop) {
    TempHome home;
    home.write("deco.gif", gif_bytes::Make(QSize(40, 20), kFrames));
    GifView view;
    ASSERT_TRUE(view.load(home.file("deco.gif")));
    EXPECT_EQ(view.size(), QSize(40, 20));
    EXPECT_EQ(view.frameCount(), 3);
    EXPECT_EQ(view.frameNumber(), 0);
    EXPECT_EQ(Centre(view), 0xFF0000u);
    view.advanceFrame();
    EXPECT_EQ(view.frameNumber(), 1);
    EXPECT_EQ(Centre(view), 0x00FF00u);
    // From frame 1, two steps pass frame 2 and wrap to frame 0, since there are three frames.
    view.advanceFrame();
    view.advanceFrame();
    EXPECT_EQ(view.frameNumber(), 0);
    EXPECT_EQ(Centre(view), 0xFF0000u);
}

TEST(GifView, AnimatesOnlyWhileShown) {
    TempHome home;
    home.write("deco.gif", gif_bytes::Make(QSize(40, 20), kFrames));
    QWidget window;
    // The window owns the view as its parent, so it is not deleted here; showing the parent is
    // what makes the view visible.
    GifView* view = new GifView(&window);
    ASSERT_TRUE(view->load(home.file("deco.gif")));
    EXPECT_FALSE(view->animating());
    window.show();
    EXPECT_TRUE(view->animating());
    view->hide();
    EXPECT_FALSE(view->animating());
}

// The settings load: a missing file hides it quietly, a file that does not decode hides it with a balloon
// text, a relative name is taken from the program folder.
TEST(GifView, SettingsLoadFallsBackQuietly) {
    TempHome home;
    home.write("deco.gif", gif_bytes::Make(QSize(30, 10), kFrames));
    // The first 13 bytes are the signature and the screen descriptor, so this file has a valid
    // header but no frames.
    QByteArray broken = gif_bytes::Make(QSize(30, 10), kFrames).left(13);
    home.write("broken.gif", broken);
    // Bytes with no GIF signature at all, which is a second kind of decode failure.
    home.write("noise.gif", QByteArray(4096, '\x5A'));
    struct Row {
        const char* stored;
        bool shown;
        bool balloon;
    };
    const Row rows[] = {
        {"deco.gif", true, false},   {"", false, false},         {"missing.gif", false, false},
        {"broken.gif", false, true}, {"noise.gif", false, true},
    };
    QWidget window;
    GifView* view = new GifView(&window);
    window.show();
    SettingsFile ini(home.file("js.ini"));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored);
        // The same view and settings file are reused across rows, so each load has to undo what
        // the previous row showed; the "deco.gif" row comes first so that the later rows test
        // hiding.
        ini.WriteString("BK", "GIFFile", r.stored);
        const QString balloon = LoadGifDecoration(*view, ini, home.path());
        EXPECT_EQ(view->isVisible(), r.shown);
        EXPECT_EQ(view->hasPicture(), r.shown);
        EXPECT_EQ(!balloon.isEmpty(), r.balloon) << balloon.toStdString();
    }
    ini.WriteString("BK", "GIFFile", home.file("deco.gif"));
    // A stored absolute path ignores the program folder, so a folder that does not exist still
    // finds the file.
    EXPECT_TRUE(LoadGifDecoration(*view, ini, QStringLiteral("/nowhere/")).isEmpty());
    EXPECT_TRUE(view->isVisible());
}

}  // namespace
