// The built program on a real compositor (kwin in virtual mode with XWayland and the desktop portal, from
// scripts/wayland-session), driven from outside: it runs native with only Wayland at hand, `--action`
// reaches the running copy, its global start key works while a native window of another program has the
// focus, and its time-only window floats over a focused full-screen window. The count is read back through
// the remote view's state; what is on top, from kwin's stacking order and its screenshot.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTest>
#include <algorithm>
#include <iostream>
#include <optional>

#include "remote/http_probe.h"
#include "wayland/show_stand_in.h"
#include "wayland/wayland_session.h"

namespace {

using wayland::Platform;
using wayland::Process;
using wayland::Program;

template <class Done>
bool Within(int ms, Done done) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(100);
    return done();
}

quint16 FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// js.ini with the remote view on this port, so the test can read the timer's state. A control token is set,
// as the program shows a new one in a message box that waits for a click.
QByteArray WithRemote(quint16 port, const QByteArray& ini = {}) {
    const QByteArray hash = QCryptographicHash::hash("wayland-test-token", QCryptographicHash::Sha256).toHex();
    return ini + "\n[Remote]\nEnabled=1\nPort=" + QByteArray::number(port) + "\nTokenHash=" + hash + "\n";
}

// "stopped", "running" or "paused" as the program's remote view says; empty while it does not answer.
QString TimerState(quint16 port) {
    const http_probe::HttpReply reply =
        http_probe::Raw(port, "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    return reply.status == 200 ? reply.json()[u"state"].toString() : QString();
}

// Waits until the program answers with its timer stopped, as it starts.
::testing::AssertionResult ReadyOn(quint16 port, Program& program) {
    if (Within(15000, [&] { return !program.Running() || TimerState(port) == u"stopped"; }) && program.Running())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the program did not come up (" << program.Status().toStdString()
                                         << "): " << program.Output().toStdString();
}

// The stand-in as the active window, once kwin shows it so; nothing when it never gets there.
std::optional<wayland::Window> ActiveStandIn(Process& standIn) {
    const auto active = [&]() -> std::optional<wayland::Window> {
        for (const wayland::Window& w : wayland::Windows().value_or(QList<wayland::Window>{}))
            if (w.active && w.pid == standIn.pid())
                return w;
        return std::nullopt;
    };
    // kwin gives a new window the focus; where its focus-stealing prevention holds back, it is asked to.
    if (!Within(5000, [&] { return active().has_value(); }))
        wayland::Activate(QStringLiteral("show stand-in"));
    std::optional<wayland::Window> found;
    Within(5000, [&] { return (found = active()).has_value(); });
    return found;
}

// The share of the image's pixels in this colour.
double ShareOf(const QImage& image, QRgb colour) {
    qsizetype hits = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            hits += (image.pixel(x, y) | 0xff000000u) == (colour | 0xff000000u);
    return double(hits) / std::max(1, image.width() * image.height());
}

class WaylandProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const QString missing = wayland::SessionMissing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }
};

// With Wayland alone the program runs native: it comes up, shows a window kwin manages as a Wayland client,
// stays, and a SIGTERM (a session's logout) ends it as a normal quit does.
TEST_F(WaylandProgramTest, RunsNativeWithOnlyWaylandAndEndsOnSigterm) {
    Program program(Platform::Native, "[SYSTEM]\nShowMode=2\nWidth=640\nHeight=480\n");
    Within(3000, [&] { return !program.Running(); });
    ASSERT_TRUE(program.Running()) << "ended within 3 s (" << program.Status().toStdString()
                                   << "): " << program.Output().toStdString();
    const QList<wayland::Window> windows = wayland::WindowsOf(program.pid());
    ASSERT_FALSE(windows.isEmpty()) << "kwin shows no window of the program";
    for (const wayland::Window& w : windows)
        EXPECT_FALSE(w.x11) << "an XWayland window: " << w.caption.toStdString();

    program.Terminate();
    ASSERT_TRUE(program.Ended(5000)) << "still running 5 s after SIGTERM";
    EXPECT_TRUE(program.EndedCleanly()) << program.Status().toStdString() << ": " << program.Output().toStdString();
}

// `tickora --action start` from a terminal or a script starts the count of the copy already running, which
// ever way that copy reaches the display.
TEST_F(WaylandProgramTest, ActionStartStartsTheRunningProgramsCount) {
    for (const Platform platform : {Platform::Native, Platform::XWayland}) {
        SCOPED_TRACE(wayland::Name(platform));
        const quint16 port = FreePort();
        Program program(platform, WithRemote(port));
        ASSERT_TRUE(ReadyOn(port, program));

        Process action(platform, QStringLiteral(TICKORA_BIN), {QStringLiteral("--action"), QStringLiteral("start")});
        ASSERT_TRUE(action.Ended(10000)) << "tickora --action start did not return";
        EXPECT_TRUE(action.EndedCleanly()) << action.Status().toStdString() << ": " << action.Output().toStdString();
        EXPECT_TRUE(Within(5000, [&] { return TimerState(port) == u"running"; }))
            << "state " << TimerState(port).toStdString() << "; program: " << program.Output().toStdString();
        EXPECT_TRUE(program.Running()) << "the running copy ended: " << program.Status().toStdString();
    }
}

// A speaker's slide show has the focus: the configured start key, pressed on the keyboard, still starts the
// count through the desktop's global shortcuts, whether the program runs native or through XWayland.
TEST_F(WaylandProgramTest, StartKeyStartsTheCountWhileANativeWindowHasTheFocus) {
    if (wayland::GlobalShortcutsVersion() == 0)
        GTEST_SKIP() << "the session's portal offers no GlobalShortcuts";
    struct Case {
        Platform platform;
        QByteArray shortcut;  // as js.ini writes it
        QStringList keys;     // as fake_key presses it
    };
    const Case cases[] = {
        {Platform::Native, "F5", {QStringLiteral("f5")}},
        {Platform::XWayland, "F5", {QStringLiteral("f5")}},
        {Platform::Native, "Ctrl+Shift+S", {QStringLiteral("ctrl"), QStringLiteral("shift"), QStringLiteral("s")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(wayland::Name(c.platform)) + ", " + c.shortcut.toStdString());
        wayland::ForgetEndedProgramsShortcuts();
        const quint16 port = FreePort();
        Program program(c.platform, WithRemote(port, "[SYSTEM]\nHotkey=1\n[Hotkey]\nstart=" + c.shortcut + "\n"));
        ASSERT_TRUE(ReadyOn(port, program));

        QProcessEnvironment native;
        native.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        Process standIn(Platform::Native, QStringLiteral(STAND_IN_BIN), {}, native);
        auto standInActive = [&] {
            const QStringList lines = standIn.Output().split(u'\n');
            for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
                if (*line == u"active" || *line == u"inactive")
                    return *line == u"active";
            }
            return false;
        };
        // kwin gives a new window the focus; where its focus-stealing prevention holds back, it is asked to.
        if (!Within(5000, standInActive))
            wayland::Activate(QStringLiteral("show stand-in"));
        ASSERT_TRUE(Within(5000, standInActive))
            << "the stand-in did not get the focus: " << standIn.Output().toStdString();
        bool nativeStandInActive = false;
        for (const wayland::Window& w : wayland::Windows().value_or(QList<wayland::Window>{}))
            nativeStandInActive |= w.active && w.caption == u"show stand-in" && !w.x11;
        ASSERT_TRUE(nativeStandInActive) << "kwin does not show the native stand-in as the active window";

        // The program may still be binding its keys with the portal: a start key pressed again while the
        // count runs starts it again, so a second press cannot hide a fault.
        bool running = false;
        QString error;
        for (int press = 0; press < 3 && !running; ++press) {
            ASSERT_TRUE(wayland::PressKeys(c.keys, &error)) << error.toStdString();
            running = Within(1500, [&] { return TimerState(port) == u"running"; });
        }
        EXPECT_TRUE(running) << "state " << TimerState(port).toStdString()
                             << "; the stand-in saw: " << standIn.Output().toStdString()
                             << "; program: " << program.Output().toStdString();
        EXPECT_TRUE(standInActive()) << "the key press took the focus from the stand-in";
    }
}

// Time only and kept on top, the digits float over a focused full-screen window (a slide show), an X11 one or
// a native one, where kwin puts such a window above every "keep above" one.
TEST_F(WaylandProgramTest, TheTimeOnlyWindowStaysAboveAFocusedFullScreenWindow) {
    constexpr QRgb kMagenta = 0xffff00ff;  // a ground neither the stand-in nor the desktop shows
    const QByteArray ini =
        "[SYSTEM]\nShowMode=1\nCanotBemini=1\nLeft=300\nTop=300\n[BK]\nBKC0=16711935\nBKC10=16711935\n"
        "[TimeLabel]\nFontSize=60\n";
    for (const Platform show : {Platform::XWayland, Platform::Native}) {
        SCOPED_TRACE(std::string("the show ") + wayland::Name(show));
        Program program(Platform::XWayland, ini);
        QList<wayland::Window> timer;
        ASSERT_TRUE(Within(15000, [&] { return !(timer = wayland::WindowsOf(program.pid())).isEmpty(); }))
            << "kwin shows no window of the program (" << program.Status().toStdString()
            << "): " << program.Output().toStdString();
        QRect place = timer.first().frame;

        QProcessEnvironment platform;
        platform.insert(QStringLiteral("QT_QPA_PLATFORM"),
                        show == Platform::Native ? QStringLiteral("wayland") : QStringLiteral("xcb"));
        Process standIn(show, QStringLiteral(STAND_IN_BIN), {QStringLiteral("--full-screen")}, platform);
        const std::optional<wayland::Window> active = ActiveStandIn(standIn);
        ASSERT_TRUE(active) << "the stand-in did not get the focus: " << standIn.Output().toStdString();
        ASSERT_TRUE(active->fullScreen && active->frame.contains(place)) << "the stand-in is not over the timer";

        // Bottom to top: the timer's window comes after the stand-in. Where it is then is where to look.
        const auto timerOnTop = [&] {
            const QList<wayland::Window> stack = wayland::Windows().value_or(QList<wayland::Window>{});
            qsizetype standInAt = -1;
            qsizetype timerAt = -1;
            for (qsizetype i = 0; i < stack.size(); ++i) {
                if (stack[i].pid == standIn.pid())
                    standInAt = i;
                if (stack[i].pid == program.pid())
                    timerAt = i;
            }
            if (timerAt >= 0)
                place = stack[timerAt].frame;
            return standInAt >= 0 && timerAt > standInAt;
        };
        EXPECT_TRUE(Within(3000, timerOnTop)) << "kwin stacks the full-screen stand-in above the timer";

        QString why;
        const std::optional<QImage> shot = wayland::Screenshot(place, &why);
        if (!shot) {
            std::cout << "pixels not checked, kwin gives no screenshot: " << why.toStdString() << std::endl;
            continue;
        }
        EXPECT_GT(ShareOf(*shot, kMagenta), 0.3) << "the stand-in covers the digits";
        // The stand-in shows beside the timer: the digits were seen over it, not over an empty desktop.
        const QRect beside(place.right() + 20, place.top(), 20, 20);
        const std::optional<QImage> ground = wayland::Screenshot(beside, &why);
        ASSERT_TRUE(ground) << why.toStdString();
        EXPECT_GT(ShareOf(*ground, wayland::kStandInColour), 0.9) << "the stand-in does not show beside the timer";
    }
}

}  // namespace
