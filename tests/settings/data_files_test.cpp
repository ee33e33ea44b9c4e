#include "settings/data_files.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "settings/settings_file.h"
#include "settings/starter_settings.h"
#include "support/temp_home.h"

namespace {

TEST(DataFolders, ProgramFolderThenExecutableThenInstalledData) {
    TempHome home;
    const QStringList folders = DataFolders();
    ASSERT_EQ(folders.size(), 3);
    EXPECT_EQ(folders[0], home.path());
    EXPECT_EQ(folders[1], QCoreApplication::applicationDirPath() + u'/');
    EXPECT_EQ(folders[2], QDir::cleanPath(QCoreApplication::applicationDirPath() + u"/../share/tickora"_qs) + u'/');
    for (const QString& f : folders)
        EXPECT_TRUE(QDir::isAbsolutePath(f)) << f.toStdString();
}

TEST(DataFolders, FirstMatchWinsAndNamesStayInside) {
    TempHome home;
    home.write(u"voice.txt"_qs, "mine");
    EXPECT_EQ(FindDataFile(u"voice.txt"_qs), home.file(u"voice.txt"_qs));
    // Found beside the executable when the program folder lacks it (the build puts the guide there).
    EXPECT_EQ(FindDataFile(u"help/index.html"_qs), QCoreApplication::applicationDirPath() + u"/help/index.html"_qs);
    for (const char* bad : {"", "../voice.txt", "help/../../x", "/etc/passwd", "a\\b"})
        EXPECT_TRUE(FindDataFile(QString::fromLatin1(bad)).isEmpty()) << bad;
    EXPECT_TRUE(FindDataFile(u"no-such-file"_qs).isEmpty());
}

class StarterTest : public ::testing::Test {
  protected:
    TempHome home;
    QString starter = home.file(u"starter.ini"_qs);

    void SetUp() override {
        home.write(u"starter.ini"_qs,
                   "; hall face\n[SYSTEM]\nTitle1Top0=48\nTitle1Top2=10\nNoteLeft0=192\nShowMode=0\nButtonScale=200\n"
                   "[TimeLabel]\nFontSize=460\nTop0=190\nCenter=1\nTLC7=255\n[Marquee]\nWidth=600\n");
    }
    int Read(const char* section, const char* key) const {
        const SettingsFile file(home.file(u"js.ini"_qs));
        return file.ReadInteger(QString::fromLatin1(section), QString::fromLatin1(key), -1);
    }
};

TEST_F(StarterTest, CopiedAndScaledToTheScreen) {
    const struct {
        QSize screen;
        int fontSize, top, titleTop, marqueeWidth, noteLeft, buttonScale;
    } cases[] = {
        {{1920, 1080}, 460, 190, 48, 600, 192, 200},
        {{1280, 720}, 307, 127, 32, 400, 128, 133},
        {{3840, 2160}, 920, 380, 96, 1200, 384, 400},
        // sizes: the narrower side decides; places: each axis its own, so the rows stay apart on 5:4
        {{1280, 1024}, 307, 180, 46, 400, 128, 133},
        {{}, 460, 190, 48, 600, 192, 200},  // no screen: as designed
    };
    for (const auto& c : cases) {
        QFile::remove(home.file(u"js.ini"_qs));
        ASSERT_TRUE(starter::CopyStarter(starter, home.path(), c.screen)) << c.screen.width();
        EXPECT_EQ(Read("TimeLabel", "FontSize"), c.fontSize) << c.screen.width();
        EXPECT_EQ(Read("TIMELABEL", "Top0"), c.top);
        EXPECT_EQ(Read("SYSTEM", "Title1Top0"), c.titleTop);
        EXPECT_EQ(Read("Marquee", "Width"), c.marqueeWidth);
        EXPECT_EQ(Read("SYSTEM", "NoteLeft0"), c.noteLeft);
        EXPECT_EQ(Read("SYSTEM", "ButtonScale"), c.buttonScale);
        // What is not a length stays as shipped.
        EXPECT_EQ(Read("TimeLabel", "TLC7"), 255);
        EXPECT_EQ(Read("SYSTEM", "ShowMode"), 0);
        EXPECT_FALSE(QFile::exists(home.file(u"js.ini.starter"_qs)));
    }
    EXPECT_TRUE(home.read(u"js.ini"_qs).startsWith("; hall face"));
}

TEST_F(StarterTest, NeverTouchesAnExistingFileAndFallsBackQuietly) {
    home.write(u"js.ini"_qs, "[Title1]\nCaption=Mine\n");
    EXPECT_FALSE(starter::CopyStarter(starter, home.path(), {1280, 720}));
    EXPECT_EQ(home.read(u"js.ini"_qs), QByteArray("[Title1]\nCaption=Mine\n"));

    QFile::remove(home.file(u"js.ini"_qs));
    EXPECT_FALSE(starter::CopyStarter(QString(), home.path(), {1920, 1080}));
    EXPECT_FALSE(starter::CopyStarter(home.file(u"missing.ini"_qs), home.path(), {1920, 1080}));
    EXPECT_FALSE(starter::CopyStarter(home.path(), home.path(), {1920, 1080}));  // a folder is no starter
    EXPECT_FALSE(QFile::exists(home.file(u"js.ini"_qs)));
}

TEST_F(StarterTest, TheVariableChoosesTheStarterAndEmptyMeansNone) {
    qputenv("TICKORA_STARTER", starter.toLocal8Bit());
    EXPECT_EQ(starter::StarterFile(), starter);
    qputenv("TICKORA_STARTER", "");
    EXPECT_TRUE(starter::StarterFile().isEmpty());
    qunsetenv("TICKORA_STARTER");
    // The build puts the shipped starter beside the executables.
    EXPECT_EQ(starter::StarterFile(), QCoreApplication::applicationDirPath() + u"/starter/js.ini"_qs);
    qputenv("TICKORA_STARTER", "");
}

}  // namespace

namespace {

// The starter shipped beside the program shows the time in the clock mode (an absent key would show the day).
TEST(ShippedStarter, TheClockModeShowsTheTime) {
    const QString shipped = FindDataFile(u"starter/js.ini"_qs);
    ASSERT_FALSE(shipped.isEmpty()) << "no starter beside the tests";
    const SettingsFile file(shipped);
    EXPECT_EQ(file.ReadString(u"SYSTEM"_qs, u"datetimeformat"_qs, u"<absent>"_qs), u"hh:nn:ss"_qs);
}

}  // namespace
