// The channel of `tickora --action NAME` and the choice of the display platform, in process: a real local
// socket in a private runtime folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <future>

#include "desktop/action_channel.h"
#include "desktop/display_platform.h"

namespace {

TEST(DisplayPlatform, X11WhereItExistsNativeWaylandWhereOnlyItDoesTheUsersChoiceKept) {
    const struct {
        const char* qpa;
        const char* display;
        const char* wayland;
        const char* chosen;
    } cases[] = {
        {"", ":0", "", "xcb"},               // a plain X11 session
        {"", ":0", "wayland-0", "xcb"},      // Wayland with XWayland: X11 gives placing and stacking
        {"", "", "wayland-0", "wayland"},    // no XWayland
        {"wayland", ":0", "wayland-0", ""},  // the user's or the session's choice stands
        {"offscreen", "", "", ""},
        {"", "", "", ""},  // nothing to open: Qt says so, the guard turns it into one line and exit 1
    };
    for (const auto& c : cases) {
        const display_platform::Environment env{c.qpa, c.display, c.wayland};
        EXPECT_EQ(display_platform::PlatformFor(env), QByteArray(c.chosen)) << c.qpa << c.display << c.wayland;
    }
}

TEST(ActionChannel, TheCommandLineNamesItsAction) {
    const struct {
        std::vector<const char*> argv;
        bool asked;
        const char* name;
    } cases[] = {
        {{"tickora", "--action", "start"}, true, "start"},
        {{"tickora", "--action=adjust=-30"}, true, "adjust=-30"},
        {{"tickora", "--action"}, true, ""},
        {{"tickora", "--paths"}, false, ""},
    };
    for (const auto& c : cases) {
        std::vector<char*> argv;
        for (const char* a : c.argv)
            argv.push_back(const_cast<char*>(a));
        QString name;
        EXPECT_EQ(action_channel::ActionRequested(int(argv.size()), argv.data(), &name), c.asked);
        EXPECT_EQ(name, QString::fromLatin1(c.name));
    }
}

class ActionChannelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        previous = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", previous); }

    // The client's side runs on its own thread while this one serves.
    int Send(const QString& name, QString* message) {
        auto sent = std::async(std::launch::async, [&] { return action_channel::Send(u"test"_qs, name, message); });
        while (sent.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            QCoreApplication::processEvents();
        return sent.get();
    }

    QTemporaryDir runtime;
    QByteArray previous;
};

TEST_F(ActionChannelTest, AnActionIsRunOrRefusedWithItsReason) {
    QStringList ran;
    action_channel::Server server(u"test"_qs, [&](const QString& name) {
        ran << name;
        return name == QLatin1String("start") ? QString() : u"not now"_qs;
    });
    ASSERT_TRUE(server.listening()) << server.error().toStdString();
    // Owner only: nobody else on the machine may drive the timer.
    EXPECT_EQ(QFileInfo(action_channel::SocketPath(u"test"_qs)).permissions() &
                  (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions());

    QString message;
    EXPECT_EQ(Send(u"start"_qs, &message), 0);
    EXPECT_EQ(Send(u"stop"_qs, &message), 1);
    EXPECT_EQ(message, u"error: not now"_qs);
    EXPECT_EQ(Send(QString(600, u'x'), &message), 1) << "an oversized name never reaches the program";
    EXPECT_EQ(ran, (QStringList{u"start"_qs, u"stop"_qs}));
}

TEST_F(ActionChannelTest, NoInstanceASecondInstanceAndALeftOverSocket) {
    QString message;
    EXPECT_EQ(action_channel::Send(u"test"_qs, u"start"_qs, &message), 1);
    EXPECT_FALSE(message.isEmpty());

    {
        action_channel::Server first(u"test"_qs, [](const QString&) { return QString(); });
        ASSERT_TRUE(first.listening());
        action_channel::Server second(u"test"_qs, [](const QString&) { return u"second"_qs; });
        EXPECT_FALSE(second.listening()) << "a live instance keeps its channel";
        EXPECT_EQ(Send(u"start"_qs, &message), 0) << message.toStdString();
    }
    // A crashed instance leaves its socket file behind: the next one takes the name over.
    QLocalServer crashed;
    crashed.setSocketOptions(QLocalServer::UserAccessOption);
    ASSERT_TRUE(crashed.listen(action_channel::SocketPath(u"test"_qs)));
    crashed.close();
    QFile leftOver(action_channel::SocketPath(u"test"_qs));
    if (!leftOver.exists()) {  // close() removed it: make the stale file by hand
        ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
        leftOver.close();
    }
    action_channel::Server next(u"test"_qs, [](const QString&) { return QString(); });
    EXPECT_TRUE(next.listening()) << next.error().toStdString();
    EXPECT_EQ(Send(u"start"_qs, &message), 0);
}

}  // namespace
