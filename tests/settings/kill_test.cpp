// A process killed at any moment of a write leaves js.ini whole: every key holds its old or its new value.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <spawn.h>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "settings/ini_document.h"
#include "settings/settings_file.h"
#include "support/temp_home.h"

// posix_spawn takes the environment explicitly, and the child gets this process's own.
extern char** environ;

namespace {

// Forty keys spread over sections S0 to S3 by k % 4, the same way the writer spreads them.
constexpr int kKeys = 40;
constexpr int kDefaultKills = 300;

// "--kills=N" on the command line runs a longer test by hand; CI keeps the default.
int KillCount() {
    for (const std::string& arg : ::testing::internal::GetArgvs()) {
        // "--kills=" has 8 characters, so the number starts at offset 8; values below 1 become 1.
        if (arg.rfind("--kills=", 0) == 0)
            return std::max(1, std::atoi(arg.c_str() + 8));
    }
    return kDefaultKills;
}
const QString kPreserved = QStringLiteral("不变的值");

// A read counts as whole only if the file parses within its size limit, the non-ASCII value is
// intact and the comment is still the first line.
QList<int> ValuesOf(const QByteArray& bytes, bool* whole) {
    const IniDocument doc = IniDocument::Parse(bytes);
    QList<int> values;
    *whole = !doc.oversized() && doc.Value(u"Keep", u"Text") == kPreserved && bytes.startsWith("; keep me\n");
    for (int k = 0; k < kKeys; ++k) {
        const auto v = doc.Value(QStringLiteral("S%1").arg(k % 4), QStringLiteral("K%1").arg(k));
        // An absent key counts as 0, the writer's starting value; text that is not an integer
        // gives -1.
        values.append(v ? ini::ParseInteger(*v).value_or(-1) : 0);
    }
    return values;
}

TEST(SettingsKill, FileSurvivesSigkillAtAnyMoment) {
    TempHome home;
    const QString path = home.file("js.ini");
    home.write("js.ini", "; keep me\n[Keep]\nText=" + kPreserved.toUtf8() + "\n");
    const QByteArray writer = KILL_WRITER_PATH;
    const QByteArray nativePath = QFile::encodeName(path);
    const QByteArray keyCount = QByteArray::number(kKeys);
    // A fixed seed makes the kill delays the same from run to run.
    QRandomGenerator rng(20240611);

    bool whole = false;
    QList<int> before = ValuesOf(home.read("js.ini"), &whole);
    ASSERT_TRUE(whole);
    long long writes = 0;
    int killedAfterWriting = 0;
    const int kills = KillCount();
    for (int kill = 0; kill < kills; ++kill) {
        char* argv[] = {const_cast<char*>(writer.constData()), const_cast<char*>(nativePath.constData()),
                        const_cast<char*>(keyCount.constData()), nullptr};
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The writer's standard output becomes the pipe's write end, and the writer sends one byte
        // there when writing starts.
        posix_spawn_file_actions_adddup2(&actions, ready[1], 1);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, writer.constData(), &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        // The kill falls at a random moment of the writing, which starts once the writer says so.
        pollfd started{ready[0], POLLIN, 0};
        // Waits up to 20 seconds for that byte.
        const bool writing = ::poll(&started, 1, 20000) == 1;
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(rng.bounded(0, 40000)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Checked only after the kill and waitpid, so a failed assert leaves no writer running.
        ASSERT_TRUE(writing) << "writer did not start at kill " << kill;
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended on its own at kill " << kill;

        const QList<int> after = ValuesOf(home.read("js.ini"), &whole);
        ASSERT_TRUE(whole) << "kill " << kill;
        // Writes go key by key: the keys form a prefix raised once more than the rest.
        const int high = *std::max_element(after.begin(), after.end());
        const int low = *std::min_element(after.begin(), after.end());
        ASSERT_LE(high - low, 1) << "kill " << kill;
        for (int k = 1; k < kKeys; ++k)
            ASSERT_LE(after[k], after[k - 1]) << "kill " << kill;
        // No key may go back, so a lost write shows up.
        for (int k = 0; k < kKeys; ++k)
            ASSERT_GE(after[k], before[k]) << "kill " << kill;
        long long progress = 0;
        for (int k = 0; k < kKeys; ++k)
            progress += after[k] - before[k];
        // Adds the raises since the last kill to the total.
        writes += progress;
        if (progress > 0)
            ++killedAfterWriting;
        // The writer resumes the round where it stopped, so the next kill is checked against this
        // state.
        before = after;
    }
    // Leftover temporaries match .js.ini.*.tmp; QDir::Hidden is needed because the names start
    // with a dot.
    const int killedTemporaries =
        int(QDir(home.path()).entryList({".js.ini.*.tmp"}, QDir::Files | QDir::Hidden).size());
    { SettingsFile reopened(path); }  // clears what killed writers left
    const int leftovers = int(QDir(home.path()).entryList({".js.ini.*.tmp"}, QDir::Files | QDir::Hidden).size());
    std::printf(
        "kills %d, of them after at least one write %d, writes completed %lld, temporary files left by kills %d, after "
        "reopening %d\n",
        kills, killedAfterWriting, writes, killedTemporaries, leftovers);
    // At least one kill must land after a completed write; otherwise the run says nothing about
    // interrupted writes.
    EXPECT_GT(killedAfterWriting, 0);
    EXPECT_EQ(leftovers, 0);
}

}  // namespace
