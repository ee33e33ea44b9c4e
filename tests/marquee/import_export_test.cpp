/*
 * Tests the message-list file. Export writes UTF-8 with no byte-order mark, byte for byte what
 * SerialiseMessages gives. Import reads both UTF-8 and GBK, treats CR, LF and CRLF alike, and
 * drops a leading byte-order mark and NUL bytes. A path that cannot be opened or written gives an
 * error text naming that path. Oversized input is cut: lines to kMaxMessageChars, the list to
 * kMaxMessages, the file to kMaxImportBytes, with truncated set.
 */
#include "display/marquee/import_export.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>

#include "display/marquee/message_text.h"
#include "settings/ini_document.h"
#include "support/temp_home.h"

namespace marquee {
namespace {

// The empty entry checks that blank lines survive a round trip as empty messages rather than
// vanishing.
const QStringList kMessages{"欢迎各位嘉宾", "Next: Speaker 2\u2016第二位发言人", "", "a & b", "最后一条"};

TEST(MessageFile, RoundTripsAsUtf8) {
    TempHome home;
    ASSERT_EQ(ExportMessages(home.file("list.txt"), kMessages), "");
    EXPECT_EQ(home.read("list.txt"), SerialiseMessages(kMessages));
    EXPECT_TRUE(home.read("list.txt").startsWith("\xE6\xAC\xA2"));  // UTF-8, no byte-order mark
    const ImportResult r = ImportMessages(home.file("list.txt"));
    ASSERT_TRUE(r.messages);
    EXPECT_EQ(*r.messages, kMessages);
    EXPECT_FALSE(r.truncated);
}

// A list saved by the Windows edition: GBK with CRLF line ends.
TEST(MessageFile, ReadsGbkFromTheWindowsEdition) {
    TempHome home;
    QByteArray gbk;
    for (const QString& m : kMessages)
        gbk += ini::EncodeGbk(m) + "\r\n";
    // If the GBK bytes happened to be valid UTF-8, the import would never reach its GBK path, so
    // the test stops here instead.
    ASSERT_FALSE(ini::IsValidUtf8(gbk.data(), gbk.size()));
    home.write("windows.txt", gbk);
    const ImportResult r = ImportMessages(home.file("windows.txt"));
    ASSERT_TRUE(r.messages);
    EXPECT_EQ(*r.messages, kMessages);
}

TEST(MessageFile, LineEndsAndByteOrderMark) {
    struct Row {
        QByteArray bytes;
        QStringList lines;
    };
    // A line end closes a line rather than opening one: "\n" gives one empty message,
    // "a\r\nb\rc\n" gives three, not four, and empty input gives an empty list.
    const Row rows[] = {
        {"", {}},
        {"\n", {""}},
        {"a", {"a"}},
        {"a\r\nb\rc\n", {"a", "b", "c"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\xEF\xBB\xBF"
         "a\n",
         {"a"}},
        {QByteArray("a\0b\n", 4), {"ab"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bytes.toStdString());
        EXPECT_EQ(ParseMessageFile(row.bytes), row.lines);
    }
}

TEST(MessageFile, ImportThatCannotOpenGivesAMessage) {
    TempHome home;
    // The second path is a folder, so opening it as a file fails just as a missing file does.
    for (const QString& path : {home.file("missing.txt"), home.path()}) {
        const ImportResult r = ImportMessages(path);
        EXPECT_FALSE(r.messages);
        EXPECT_TRUE(r.error.contains(path)) << r.error.toStdString();
    }
}

TEST(MessageFile, ExportThatCannotWriteGivesAMessage) {
    TempHome home;
    const QString path = home.file("no/such/folder/list.txt");
    EXPECT_TRUE(ExportMessages(path, kMessages).contains(path));
    // A failed export leaves no partial file behind.
    EXPECT_FALSE(QFile::exists(path));
}

// Random bytes and a file far larger than any list: no crash, a bounded list of clean messages.
TEST(MessageFile, BadInputIsCut) {
    // The fixed seed makes the noise the same on each run; fillRange fills the whole 1 MiB as
    // 32-bit words.
    QRandomGenerator random(7);
    QByteArray noise(1 << 20, '\0');
    random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    for (const QString& m : ParseMessageFile(noise)) {
        EXPECT_LE(m.size(), kMaxMessageChars);
        EXPECT_FALSE(m.contains(u'\n') || m.contains(u'\r') || m.contains(QChar(0)));
    }

    TempHome home;
    QFile big(home.file("big.txt"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Each line is 5001 bytes, written until about 50 MiB, far past the import limit.
    const QByteArray line = QByteArray(5000, 'x') + "\n";
    for (qint64 written = 0; written < 50LL * 1024 * 1024; written += line.size())
        big.write(line);
    big.close();
    const ImportResult r = ImportMessages(big.fileName());
    ASSERT_TRUE(r.messages);
    EXPECT_TRUE(r.truncated);
    // Only whole lines that fit in kMaxImportBytes become messages, and each 5000-character line
    // is cut to kMaxMessageChars.
    EXPECT_EQ(r.messages->size(), kMaxImportBytes / line.size());
    EXPECT_EQ(r.messages->front().size(), kMaxMessageChars);
}

TEST(MessageFile, LineCountIsBounded) {
    bool truncated = false;
    // kMaxMessages + 50 newlines make that many empty lines; the first kMaxMessages are kept and
    // the out flag reports the cut.
    const QStringList lines = ParseMessageFile(QByteArray(kMaxMessages + 50, '\n'), &truncated);
    EXPECT_EQ(lines.size(), kMaxMessages);
    EXPECT_TRUE(truncated);
}

}  // namespace
}  // namespace marquee
