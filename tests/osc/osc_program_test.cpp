// The built program with OSC on, driven from outside with liblo's own tools: oscsend starts the count and
// oscdump, subscribed, hears the time left fall.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QUdpSocket>

#include "support/x11_program.h"

namespace {

quint16 FreeUdpPort() {
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

void OscSend(quint16 port, const QStringList& message) {
    QProcess send;
    send.start(QStringLiteral("oscsend"), QStringList{QStringLiteral("127.0.0.1"), QString::number(port)} + message);
    send.waitForFinished(5000);
}

// Every /tickora/remaining value oscdump printed so far.
QList<int> Remaining(const QString& dumped) {
    QList<int> values;
    static const QRegularExpression line(QStringLiteral("/tickora/remaining i (-?\\d+)"));
    for (auto it = line.globalMatch(dumped); it.hasNext();)
        values << it.next().captured(1).toInt();
    return values;
}

}  // namespace

TEST(OscProgramTest, OscsendStartsTheCountAndOscdumpHearsTheTimeFall) {
    const quint16 port = FreeUdpPort();
    const quint16 dumpPort = FreeUdpPort();
    QProcess dump;
    dump.start(QStringLiteral("oscdump"), {QStringLiteral("-L"), QString::number(dumpPort)});
    ASSERT_TRUE(dump.waitForStarted(5000)) << "oscdump (liblo-tools) is missing";
    QString dumped;
    auto wait = [&](auto done, int ms) {
        QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired()) {
            dump.waitForReadyRead(100);
            dumped += QString::fromUtf8(dump.readAllStandardOutput());
        }
        return done();
    };

    x11::Program program(QStringLiteral(TICKORA_BIN),
                         QStringLiteral("[SYSTEM]\nLog=1\n[Osc]\nEnabled=1\nPort=%1\n").arg(port).toUtf8());
    // The program needs a moment to start: subscribe until it answers.
    const QStringList subscribe{QStringLiteral("/tickora/subscribe"), QStringLiteral("i"), QString::number(dumpPort)};
    bool answered = false;
    for (int i = 0; i < 40 && !answered && !program.Ended(0); ++i) {
        OscSend(port, subscribe);
        answered = wait([&] { return dumped.contains(u"/tickora/state s \"ready\""); }, 500);
    }
    ASSERT_TRUE(answered) << "no feedback from the program: " << dumped.toStdString();
    EXPECT_EQ(Remaining(dumped).value(0), 300) << "the default five minutes";

    OscSend(port, {QStringLiteral("/tickora/start")});
    ASSERT_TRUE(wait([&] { return Remaining(dumped).contains(297); }, 8000)) << dumped.toStdString();
    EXPECT_TRUE(dumped.contains(u"/tickora/state s \"running\""));
    // Falling a second at a time, each second heard (the count and the refresh both send it).
    QList<int> values = Remaining(dumped);
    values.removeAll(300);
    for (int i = 1; i < values.size(); ++i)
        EXPECT_TRUE(values[i] == values[i - 1] || values[i] == values[i - 1] - 1) << dumped.toStdString();
    EXPECT_EQ(values.first(), 299);

    OscSend(port, {QStringLiteral("/tickora/pause")});
    EXPECT_TRUE(wait([&] { return dumped.contains(u"/tickora/state s \"paused\""); }, 3000));
    dump.kill();
    dump.waitForFinished(3000);
}
