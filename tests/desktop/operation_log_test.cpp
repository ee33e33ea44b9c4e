#include <gtest/gtest.h>

#include <QDir>

#include "desktop/operation_log.h"
#include "support/temp_home.h"

namespace {

const QDate kDay(2024, 3, 5);

OperationLog FixedStampLog() {
    return OperationLog([] { return QStringLiteral("2024/3/5 14:03:07"); });
}

TEST(OperationLog, EntriesCarryTheStampAndStayOneLine) {
    OperationLog log = FixedStampLog();
    log.LogLine(QStringLiteral("开始计时,标准时间：05:00"));
    log.LogLine(QStringLiteral("打开文件: /tmp/a\nb.odp"));
    EXPECT_EQ(log.entries(), (QStringList{QStringLiteral("2024/3/5 14:03:07: 开始计时,标准时间：05:00"),
                                          QStringLiteral("2024/3/5 14:03:07: 打开文件: /tmp/a b.odp")}));
}

TEST(OperationLog, FileNameAndBanner) {
    EXPECT_EQ(OperationLog::FileName(kDay), QStringLiteral("20240305.log"));
    EXPECT_EQ(OperationLog::FileName(QDate(2023, 12, 31).addDays(1)), QStringLiteral("20240101.log"));
    EXPECT_EQ(OperationLog::Banner(), QStringLiteral("------Tickora---https://tickora.app-------"));
}

TEST(OperationLog, BlockIsAppendedWithCrLfInUtf8) {
    TempHome home;
    home.write(QStringLiteral("20240305.log"), "earlier run\r\n");
    OperationLog log = FixedStampLog();
    log.LogLine(QStringLiteral("开始计时,标准时间：00:00"));
    log.LogLine(QStringLiteral("停止计时."));
    log.LogLine(QStringLiteral("实际用时:03:07"));

    const QByteArray rule(44, '-');
    const QByteArray block = "\r\n------Tickora---https://tickora.app-------\r\n" + rule +
                             "\r\n"
                             "2024/3/5 14:03:07: " +
                             QStringLiteral("开始计时,标准时间：00:00").toUtf8() +
                             "\r\n"
                             "2024/3/5 14:03:07: " +
                             QStringLiteral("停止计时.").toUtf8() +
                             "\r\n"
                             "2024/3/5 14:03:07: " +
                             QStringLiteral("实际用时:03:07").toUtf8() + "\r\n";

    ASSERT_TRUE(log.WriteFile(home.path(), kDay).ok);
    EXPECT_EQ(home.read(QStringLiteral("20240305.log")), "earlier run\r\n" + block);
    // A second run of the same day adds a second block.
    ASSERT_TRUE(log.WriteFile(home.path(), kDay).ok);
    EXPECT_EQ(home.read(QStringLiteral("20240305.log")), "earlier run\r\n" + block + block);
}

TEST(OperationLog, EmptyBufferStillWritesTheHeader) {
    TempHome home;
    OperationLog log = FixedStampLog();
    ASSERT_TRUE(log.WriteFile(home.path().chopped(1), kDay).ok) << "folder without a trailing separator";
    EXPECT_EQ(home.read(QStringLiteral("20240305.log")),
              "\r\n------Tickora---https://tickora.app-------\r\n" + QByteArray(44, '-') + "\r\n");
}

TEST(OperationLog, UnwritableFolderGivesAnErrorAndDoesNotThrow) {
    TempHome home;
    // A file where the folder should be refuses the log even to root.
    home.write(QStringLiteral("not-a-folder"), "x");
    OperationLog log = FixedStampLog();
    log.LogLine(QStringLiteral("停止计时."));
    LogWriteResult result;
    EXPECT_NO_THROW(result = log.WriteFile(home.file(QStringLiteral("not-a-folder")), kDay));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("20240305.log"))) << result.error.toStdString();
}

// The check before the run's entries exist: it tells an unwritable place apart and leaves files alone.
TEST(OperationLog, CheckWritableChangesNothing) {
    struct Case {
        const char* what;
        const char* existing;  // the day's file as it stands, nullptr for none
        bool dayFileIsAFolder;
        bool folderIsAFile;
        bool ok;
    };
    const Case cases[] = {
        {"missing file in a writable folder", nullptr, false, false, true},
        {"earlier run of the day", "earlier run\r\n", false, false, true},
        {"a folder where the file should be", nullptr, true, false, false},
        {"a file where the folder should be", nullptr, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempHome home;
        QString folder = home.path();
        if (c.existing)
            home.write(QStringLiteral("20240305.log"), c.existing);
        if (c.dayFileIsAFolder)
            QDir(home.path()).mkdir(QStringLiteral("20240305.log"));
        if (c.folderIsAFile) {
            home.write(QStringLiteral("not-a-folder"), "x");
            folder = home.file(QStringLiteral("not-a-folder"));
        }
        const QStringList before = QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const LogWriteResult r = OperationLog::CheckWritable(folder, kDay);
        EXPECT_EQ(r.ok, c.ok) << r.error.toStdString();
        if (!c.ok) {
            EXPECT_TRUE(r.error.contains(QStringLiteral("20240305.log"))) << r.error.toStdString();
        }
        EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        if (c.existing) {
            EXPECT_EQ(home.read(QStringLiteral("20240305.log")), QByteArray(c.existing));
        }
    }
}

}  // namespace
