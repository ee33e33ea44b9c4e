#include "display/gradient_background.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "display_test_util.h"

using namespace display_test;

namespace {

const QColor kStart = Qt::red;
const QColor kStop = Qt::blue;

QColor Between(double t) {
    return QColor(static_cast<int>(255 * (1 - t) + 0.5), 0, static_cast<int>(255 * t + 0.5));
}

class GradientBackgroundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bg.resize(200, 100);
        bg.setGradientColorStart(kStart);
        bg.setGradientColorStop(kStop);
    }
    QImage Shown() { return bg.composed(); }
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QString WriteImage(const QString& name, const QImage& image) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    GradientBackground bg;
    QTemporaryDir dir;
};

QImage Solid(QSize size, const QColor& colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

}  // namespace

TEST_F(GradientBackgroundTest, EachDirectionPlacesItsColours) {
    // t at: top-left, top-right, bottom-left, bottom-right, centre, left-middle, top-middle.
    struct Case {
        int style;
        double t[7];
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0, 1, 0, 0.5}},            // big square box
        {1, {0, 0.5, 0.5, 1, 0.5, 0.25, 0.25}},  // diagonal down
        {2, {0.5, 1, 0, 0.5, 0.5, 0.25, 0.75}},  // diagonal up
        {3, {0, 0, 0, 0, 1, 0, 0}},              // horizontal box
        {4, {0, 0, 0, 0, 1, 1, 0}},              // horizontal centre
        {5, {0, 0, 1, 1, 0.5, 0.5, 0}},          // horizontal end
        {6, {0, 0, 0, 0, 1, 0, 0}},              // square box
        {7, {0, 0, 0, 0, 1, 0, 0}},              // vertical box
        {8, {0, 0, 0, 0, 1, 0, 1}},              // vertical centre
        {9, {0, 1, 0, 1, 0.5, 0, 0.5}},          // vertical end
    };
    const QPoint probes[] = {{0, 0}, {199, 0}, {0, 99}, {199, 99}, {100, 50}, {0, 50}, {100, 0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(bg.setColorStyle(c.style));
        const QImage image = Shown();
        for (int i = 0; i < 7; ++i) {
            EXPECT_LT(ColourDistance(image.pixelColor(probes[i]), Between(c.t[i])), 12)
                << "style " << c.style << " probe " << i;
        }
    }
}

TEST_F(GradientBackgroundTest, OtherStyleValuesLeaveTheSettingUnchanged) {
    EXPECT_EQ(bg.gradientDirection(), GradientDirection::VerticalEnd);
    EXPECT_EQ(bg.imageStyle(), PictureStyle::Center);
    ASSERT_TRUE(bg.setColorStyle(2));
    ASSERT_TRUE(bg.setImageStyle(3));
    for (int value : {-1, 10, 11, 1000})
        EXPECT_FALSE(bg.setColorStyle(value));
    for (int value : {-1, 5, 99})
        EXPECT_FALSE(bg.setImageStyle(value));
    EXPECT_EQ(bg.gradientDirection(), GradientDirection::DiagonalUp);
    EXPECT_EQ(bg.imageStyle(), PictureStyle::Stretch);
}

TEST_F(GradientBackgroundTest, PictureStyles) {
    const QString small = WriteImage(QStringLiteral("small.png"), Solid(QSize(20, 10), Qt::green));
    ASSERT_TRUE(bg.setPicture(small));
    EXPECT_TRUE(bg.showImage());
    bg.setColorStyle(9);
    struct Case {
        PictureStyle style;
        bool topLeft, centre, bottomRight;  // green there?
    };
    for (const Case c : {Case{PictureStyle::Center, false, true, false}, Case{PictureStyle::Clip, true, false, false},
                         Case{PictureStyle::Fill, true, true, true}, Case{PictureStyle::Stretch, true, true, true},
                         Case{PictureStyle::Tiled, true, true, true}}) {
        bg.setImageStyle(c.style);
        const QImage image = Shown();
        EXPECT_EQ(image.pixelColor(1, 1) == Qt::green, c.topLeft) << static_cast<int>(c.style);
        EXPECT_EQ(image.pixelColor(100, 50) == Qt::green, c.centre) << static_cast<int>(c.style);
        EXPECT_EQ(image.pixelColor(198, 98) == Qt::green, c.bottomRight) << static_cast<int>(c.style);
    }
    // Beside a centred picture the gradient shows.
    bg.setImageStyle(PictureStyle::Center);
    EXPECT_LT(ColourDistance(Shown().pixelColor(0, 0), kStart), 12);
    bg.setShowImage(false);
    EXPECT_NE(Shown().pixelColor(100, 50), Qt::green);
}

TEST_F(GradientBackgroundTest, UndecodablePicturesFallBackToTheGradient) {
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        Solid(QSize(64, 64), Qt::green).save(&buffer, "JPEG");
    }
    QByteArray noise(4096, Qt::Uninitialized);
    QRandomGenerator random(42);
    for (char& ch : noise)
        ch = static_cast<char>(random.bounded(256));
    const QByteArray emf = QByteArray::fromHex("01000000") + noise.left(200);  // EMR_HEADER record
    const QByteArray wmf = QByteArray::fromHex("d7cdc69a") + noise.left(200);  // placeable metafile
    const QByteArray pcx = QByteArray::fromHex("0a050108") + noise.left(200);
    const QByteArray ani = QByteArray(
                               "RIFF\x20\x00\x00\x00"
                               "ACON",
                               12) +
                           noise.left(200);
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"truncated.jpg", jpeg.left(jpeg.size() / 3)},
        {"noise.bmp", noise},
        {"picture.emf", emf},
        {"picture.wmf", wmf},
        {"picture.pcx", pcx},
        {"cursor.ani", ani},
        {"empty.png", QByteArray()},
    };
    const QString good = WriteImage(QStringLiteral("good.png"), Solid(QSize(8, 8), Qt::green));
    bg.setImageStyle(PictureStyle::Stretch);
    for (const auto& f : files) {
        ASSERT_TRUE(bg.setPicture(good));
        ASSERT_EQ(Shown().pixelColor(0, 0), Qt::green);
        EXPECT_FALSE(bg.setPicture(Write(QString::fromLatin1(f.name), f.bytes))) << f.name;
        EXPECT_FALSE(bg.hasPicture()) << f.name;
        EXPECT_FALSE(bg.showImage()) << f.name;
        EXPECT_TRUE(bg.showGradient()) << f.name;
        EXPECT_LT(ColourDistance(Shown().pixelColor(0, 0), kStart), 12) << f.name;
    }
    EXPECT_FALSE(bg.setPicture(dir.filePath(QStringLiteral("missing.jpg"))));
    EXPECT_FALSE(bg.setPicture(QString()));
}

TEST_F(GradientBackgroundTest, HugePictureIsDecodedBoundedAndScaledOncePerSize) {
    // A 12000 x 12000 grey photo-sized JPEG (plain grey compresses to under 2 MB).
    const QString path = dir.filePath(QStringLiteral("huge.jpg"));
    {
        QImage grey(12000, 12000, QImage::Format_Grayscale8);
        grey.fill(128);
        ASSERT_TRUE(grey.save(path, "JPEG", 50));
    }
    ASSERT_TRUE(bg.setPicture(path));
    EXPECT_LE(qint64(bg.pictureSize().width()) * bg.pictureSize().height(), GradientBackground::kMaxPicturePixels);
    EXPECT_EQ(bg.pictureSize().width(), bg.pictureSize().height());

    bg.setImageStyle(PictureStyle::Stretch);
    bg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bg));
    const int before = bg.composeCount();
    bg.repaint();
    bg.repaint();
    bg.update(QRect(0, 0, 20, 20));
    bg.repaint(QRect(10, 10, 20, 20));
    EXPECT_EQ(before, 1) << "composed for the first paint";
    EXPECT_EQ(bg.composeCount(), before) << "repaints copy from the cache";
    EXPECT_LT(ColourDistance(Shown().pixelColor(100, 50), QColor(128, 128, 128)), 6);
    bg.resize(300, 150);
    bg.repaint();
    bg.repaint();
    EXPECT_EQ(bg.composeCount(), before + 1) << "once per size";
}
