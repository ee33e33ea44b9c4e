// The speaker's mirror as [Mirror] says, offscreen (one monitor): made, replaced and removed by the settings
// load, and a monitor that is not there told once per load.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "app/mirror_link.h"
#include "display/face/mirror_window.h"
#include "display/face/timer_face.h"
#include "display/layout/window_mode.h"
#include "settings/settings_file.h"
#include "support/temp_home.h"

namespace {

class MirrorLinkTest : public ::testing::Test {
  protected:
    MirrorLinkTest()
        : face(window, {}, {[] { return layout::CentreSwitches{}; }, [](const auto&) {}}),
          settings(home.file(QStringLiteral("js.ini"))),
          link(
              face, settings, [](QPoint) {}, [this](const QString& text) { balloons << text; }) {}
    void Load(int enabled, int monitor, int showMode) {
        settings.WriteInteger(QStringLiteral("Mirror"), QStringLiteral("Enabled"), enabled);
        settings.WriteInteger(QStringLiteral("Mirror"), QStringLiteral("Monitor"), monitor);
        settings.WriteInteger(QStringLiteral("Mirror"), QStringLiteral("ShowMode"), showMode);
        link.ApplySettingsStep();
    }

    TempHome home;
    QWidget window;
    TimerFace face;
    SettingsFile settings;
    MirrorLink link;
    QStringList balloons;
};

TEST_F(MirrorLinkTest, TheSettingsLoadMakesReplacesAndRemovesTheMirror) {
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    link.ApplySettingsStep();
    EXPECT_EQ(link.window(), nullptr) << "off by default";

    Load(1, 1, 0);
    ASSERT_NE(link.window(), nullptr);
    EXPECT_TRUE(link.window()->isVisible());
    EXPECT_EQ(link.window()->geometry(), primary);
    const MirrorWindow* full = link.window();

    Load(1, 1, 1);
    ASSERT_NE(link.window(), nullptr);
    EXPECT_TRUE(link.window()->timeOnly());
    EXPECT_TRUE(primary.contains(link.window()->geometry()));
    EXPECT_LT(link.window()->width(), primary.width());
    EXPECT_NE(link.window(), full) << "another mode is another window";

    Load(0, 1, 1);
    EXPECT_EQ(link.window(), nullptr);
    EXPECT_TRUE(balloons.isEmpty());
}

// Monitor 2 of one: no window and one balloon naming it; every later load tells again, a load that shows the
// mirror stays quiet. Values beyond the range are held to it.
TEST_F(MirrorLinkTest, AMissingMonitorIsToldOncePerLoad) {
    Load(1, 2, 0);
    EXPECT_EQ(link.window(), nullptr);
    ASSERT_EQ(balloons.size(), 1);
    EXPECT_TRUE(balloons[0].contains(u'2')) << balloons[0].toStdString();
    Load(1, 99, 0);
    ASSERT_EQ(balloons.size(), 2);
    EXPECT_TRUE(balloons[1].contains(QStringLiteral("16"))) << balloons[1].toStdString();
    Load(1, -3, 0);
    EXPECT_NE(link.window(), nullptr) << "held to monitor 1";
    EXPECT_EQ(balloons.size(), 2);
}

}  // namespace
