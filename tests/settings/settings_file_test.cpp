/*
 * Exercises SettingsFile, an INI reader and writer, against real files in a temporary home. It
 * covers the integer, boolean and string reading rules, names matched without regard to case, and
 * in-place edits that keep every other byte. It also covers encodings and line ends, erasing
 * sections, size limits, and failures that throw SettingsWriteError. The fixture builds a
 * TempHome, a path inside it and a SettingsFile on that path; tests put raw bytes with Put and
 * compare raw bytes with Bytes, so every expectation is on exact file content. The SettingsBatch
 * test checks that writes inside a batch stay in memory until Commit.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <climits>

#include "settings/ini_document.h"
#include "support/temp_home.h"

namespace {

// Encodes through ini::EncodeGbk, so the GBK test can build a file whose bytes are not valid
// UTF-8.
QByteArray Gbk(const QString& text) {
    return ini::EncodeGbk(text);
}

// Members initialise in declaration order: home must exist before path is taken from it, and path
// before settings is built on it, so reordering these fields would read members not yet built.
class SettingsFileTest : public ::testing::Test {
  protected:
    TempHome home;
    QString path = home.file("js.ini");
    SettingsFile settings{path};

    void Put(const QByteArray& bytes) const { home.write("js.ini", bytes); }
    QByteArray Bytes() const { return home.read("js.ini"); }
};

struct IntCase {
    const char* text;
    int expected;
};

// The default 7 is the result of every malformed text and of no valid case, so a 7 shows
// rejection. Hex texts up to 32 bits are taken as a signed bit pattern ("0xFFFFFFFF" gives -1),
// but decimal "2147483648" is over INT_MAX and "0x100000000" needs 33 bits, so both are rejected.
// Outer spaces and one pair of quotes are stripped, while an inner space as in "- 5" is not.
TEST_F(SettingsFileTest, IntegerRule) {
    const IntCase cases[] = {
        {"200", 200},
        {"-5", -5},
        {"+3", 3},
        {"0xC8", 200},
        {"0XC8", 200},
        {"$C8", 200},
        {"$c8", 200},
        {"0x", 7},
        {"$", 7},
        {"0", 0},
        {"00", 0},
        {"abc", 7},
        {"", 7},
        {"12a", 7},
        {"1.5", 7},
        {"2147483647", INT_MAX},
        {"2147483648", 7},
        {"-2147483648", INT_MIN},
        {"0xFFFFFFFF", -1},
        {"0x100000000", 7},
        {"-16777214", -16777214},
        {"  42  ", 42},
        {"\"42\"", 42},
        {"'0x10'", 16},
        {"- 5", 7},
        {"0x-5", 7},
        {"٣", 7},
    };
    // All cases share one file under keys k0, k1, ..., so case i is read back as "k" plus i.
    QByteArray file = "[S]\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        file += "k" + QByteArray::number(int(i)) + "=" + cases[i].text + "\n";
    Put(file);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(settings.ReadInteger("S", "k" + QString::number(i), 7), cases[i].expected) << cases[i].text;
    }
    // A missing key and a missing section both fall back to the default.
    EXPECT_EQ(settings.ReadInteger("S", "absent", 7), 7);
    EXPECT_EQ(settings.ReadInteger("Absent", "k0", 7), 7);
}

// ReadBool reads the value as an integer: nonzero is true and 0 is false. "true", "false" and
// empty text are not integers, so they give back whatever default is passed, as the two Hint cases
// show.
TEST_F(SettingsFileTest, BooleansGoThroughIntegers) {
    Put("[SYSTEM]\nHint=true\nA=1\nB=0\nC=2\nD=-1\nE=false\nF=\n");
    const struct {
        const char* key;
        bool def;
        bool expected;
    } cases[] = {{"Hint", false, false}, {"Hint", true, true}, {"A", false, true},
                 {"B", true, false},     {"C", false, true},   {"D", false, true},
                 {"E", true, true},      {"F", false, false},  {"Missing", true, true}};
    for (const auto& c : cases)
        EXPECT_EQ(settings.ReadBool("SYSTEM", c.key, c.def), c.expected) << c.key;
    // WriteBool stores 1 or 0; A is rewritten in place and New is appended as the last line of
    // SYSTEM, which is the end of the file.
    settings.WriteBool("SYSTEM", "A", false);
    settings.WriteBool("SYSTEM", "New", true);
    EXPECT_TRUE(Bytes().contains("\nA=0\n"));
    EXPECT_TRUE(Bytes().endsWith("New=1\n"));
}

// Values lose outer spaces and tabs, and one matching pair of quotes at both ends is removed,
// keeping what is inside, including the spaces in "dq". Mismatched or lone quotes stay, and only
// the first '=' separates key from value, so "a=b" survives.
TEST_F(SettingsFileTest, ValueTextRules) {
    Put("[T]\n"
        "plain =  hello world  \n"
        "dq=\"quoted  \"\n"
        "sq='single'\n"
        "mixed=\"half'\n"
        "lone=\"\n"
        "inner=a \"b\" c\n"
        "eq=a=b\n"
        "empty=\n"
        "tabs=\t x \t\n");
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {{"plain", "hello world"}, {"dq", "quoted  "}, {"sq", "single"}, {"mixed", "\"half'"}, {"lone", "\""},
                 {"inner", "a \"b\" c"},   {"eq", "a=b"},      {"empty", ""},    {"tabs", "x"}};
    for (const auto& c : cases)
        EXPECT_EQ(settings.ReadString("T", c.key, "def"), QString::fromUtf8(c.expected));
    EXPECT_EQ(settings.ReadString("T", "missing", "def"), "def");
}

TEST_F(SettingsFileTest, ReadReturnsAtMost2047Characters) {
    settings.WriteString("M", "1", QString(5000, u'x'));
    EXPECT_EQ(settings.ReadString("M", "1", "").size(), 2047);
    // A character outside the basic plane is not cut in half.
    settings.WriteString("M", "2", QString(2046, u'x') + QString::fromUtf8("😀"));
    // 2046 x plus an emoji of two UTF-16 units makes 2048 units; cutting at 2047 would split the
    // pair, so the whole character is dropped and 2046 remain.
    EXPECT_EQ(settings.ReadString("M", "2", "").size(), 2046);
}

// Writes find the existing entries whatever their case, so no second section or key is added.
TEST_F(SettingsFileTest, NamesMatchWithoutRegardToCase) {
    Put("[timelabel]\ncenter=0\n[Sound]\nSF0=a.wav\n");
    EXPECT_FALSE(settings.ReadBool("TIMELABEL", "Center", true));
    EXPECT_FALSE(settings.ReadBool("TimeLabel", "CENTER", true));
    EXPECT_EQ(settings.ReadString("SOUND", "sf0", ""), "a.wav");
    settings.WriteBool("TIMELABEL", "Center", true);
    settings.WriteString("sound", "SF0", "b.wav");
    // One entry each: the file's spelling stays.
    EXPECT_EQ(Bytes(), "[timelabel]\ncenter=1\n[Sound]\nSF0=b.wav\n");
}

TEST_F(SettingsFileTest, HandEditIsSeenWithoutReopening) {
    Put("[SYSTEM]\nTransparent=200\n");
    EXPECT_EQ(settings.ReadInteger("SYSTEM", "Transparent", 255), 200);
    Put("[SYSTEM]\nTransparent=201\n");  // same size, very likely the same time stamp
    // This passes only if the change is noticed by more than file size and time stamp.
    EXPECT_EQ(settings.ReadInteger("SYSTEM", "Transparent", 255), 201);
    QFile::remove(path);
    // A removed file reads as defaults; the earlier value is not kept.
    EXPECT_EQ(settings.ReadInteger("SYSTEM", "Transparent", 255), 255);
    Put("[SYSTEM]\nTransparent=0xC8\n");
    EXPECT_EQ(settings.ReadInteger("SYSTEM", "Transparent", 255), 200);
    // Another program replacing the file by renaming counts as well.
    QFile::remove(home.file("other"));
    home.write("other", "[SYSTEM]\nTransparent=abc\n");
    QFile::remove(path);
    // Renaming puts a different file under the same path, and its unreadable value must give the
    // default.
    QFile::rename(home.file("other"), path);
    EXPECT_EQ(settings.ReadInteger("SYSTEM", "Transparent", 255), 255);
}

// Only the value text changes: spaces around '=', indentation, comments, blank lines and unknown
// keys stay byte for byte.
TEST_F(SettingsFileTest, WriteChangesOnlyItsLine) {
    const QByteArray before =
        "; Tickora settings\n"
        "\n"
        "[SYSTEM]\n"
        "jsMode = 1\n"
        "UnknownKey=keep me\n"
        "  ShowMode=0\n"
        "; a comment inside\n"
        "\n"
        "[BK]\n"
        "ColorStyle=5\n";
    Put(before);
    settings.WriteInteger("system", "JSMODE", 2);
    QByteArray expected = before;
    expected.replace("jsMode = 1", "jsMode = 2");
    EXPECT_EQ(Bytes(), expected);

    settings.WriteString("SYSTEM", "Log", "1");  // a new key goes after the section's last key
    // Log lands right after ShowMode, the section's last key, before the comment and blank line
    // that close SYSTEM.
    expected.replace("  ShowMode=0\n", "  ShowMode=0\nLog=1\n");
    EXPECT_EQ(Bytes(), expected);

    settings.WriteString("Hotkey", "start", "F5");  // a new section goes at the end
    expected += "[Hotkey]\nstart=F5\n";
    EXPECT_EQ(Bytes(), expected);
    EXPECT_EQ(settings.ReadString("SYSTEM", "UnknownKey", ""), "keep me");
}

// Reading a missing file only returns the default; the first write creates the file as UTF-8 with
// LF line ends and no byte order mark.
TEST_F(SettingsFileTest, NewFileIsUtf8WithLf) {
    ASSERT_FALSE(QFile::exists(path));
    EXPECT_EQ(settings.ReadString("Title1", "Caption", QStringLiteral("Quenby工作室")), QStringLiteral("Quenby工作室"));
    settings.WriteString("Title1", "Caption", QStringLiteral("顶端标题"));
    settings.WriteInteger("Title1", "Center", 1);
    EXPECT_EQ(Bytes(), QStringLiteral("[Title1]\nCaption=顶端标题\nCenter=1\n").toUtf8());
}

// The byte order mark and CRLF ends are kept, the final "y=2" that lacks a line end gets "\r\n"
// before z=4 is added, and the new section C also uses CRLF.
TEST_F(SettingsFileTest, LineEndsAndByteOrderMarkAreKept) {
    Put("\xEF\xBB\xBF[A]\r\nx=1\r\n\r\n[B]\r\ny=2");
    EXPECT_EQ(settings.ReadInteger("A", "x", 0), 1);
    EXPECT_EQ(settings.ReadInteger("B", "y", 0), 2);
    settings.WriteInteger("A", "x", 3);
    settings.WriteInteger("B", "z", 4);
    settings.WriteInteger("C", "w", 5);
    EXPECT_EQ(Bytes(), "\xEF\xBB\xBF[A]\r\nx=3\r\n\r\n[B]\r\ny=2\r\nz=4\r\n[C]\r\nw=5\r\n");

    Put("[A]\rx=1\r[B]\ry=2\r");  // old Mac line ends
    EXPECT_EQ(settings.ReadInteger("B", "y", 0), 2);
    settings.WriteInteger("A", "q", 9);
    // With lone CR line ends, the added key uses CR as well.
    EXPECT_EQ(Bytes(), "[A]\rx=1\rq=9\r[B]\ry=2\r");
}

TEST_F(SettingsFileTest, GbkFileIsReadAndWrittenAsGbk) {
    const QByteArray before =
        Gbk(QStringLiteral("; 计时器设置\r\n[NOTELABEL]\r\nText_Stop1=实际用时\r\nText_Stop2=超　时：\r\n"));
    // Guards the premise: the bytes must not be valid UTF-8, or the file would not be taken as
    // GBK.
    ASSERT_FALSE(ini::IsValidUtf8(before.constData(), before.size()));
    Put(before);
    EXPECT_EQ(settings.ReadString("NoteLabel", "Text_Stop1", ""), QStringLiteral("实际用时"));
    EXPECT_EQ(settings.ReadString("NoteLabel", "Text_Stop2", ""), QStringLiteral("超　时："));
    settings.WriteString("NOTELABEL", "Text_AutoStop", QStringLiteral("时间到"));
    settings.WriteString("NOTELABEL", "Text_Stop1", QStringLiteral("用时"));
    const QByteArray after = Bytes();
    // The existing key is replaced in place, the new key follows Text_Stop2, and the whole file
    // stays GBK with CRLF.
    EXPECT_EQ(
        after,
        Gbk(QStringLiteral(
            "; 计时器设置\r\n[NOTELABEL]\r\nText_Stop1=用时\r\nText_Stop2=超　时：\r\nText_AutoStop=时间到\r\n")));
    // A character GBK lacks survives too.
    settings.WriteString("NOTELABEL", "Text_ST", QStringLiteral("go 😀"));
    // A fresh object reads from disk, so the emoji and the older text must survive in the stored
    // bytes themselves.
    SettingsFile again(path);
    EXPECT_EQ(again.ReadString("NOTELABEL", "Text_ST", ""), QStringLiteral("go 😀"));
    EXPECT_EQ(again.ReadString("NOTELABEL", "Text_Stop2", ""), QStringLiteral("超　时："));
}

// A header counts only when a key line follows it; a comment or a line without '=' does not make a
// section exist.
TEST_F(SettingsFileTest, SectionExistsOnlyWithAKey) {
    Put("[Empty]\n; nothing\n[TIME1]\nTime_M_ST=5\n[Orphanless]\nnot a key\n");
    EXPECT_FALSE(settings.SectionExists("Empty"));
    EXPECT_TRUE(settings.SectionExists("time1"));
    EXPECT_FALSE(settings.SectionExists("Orphanless"));
    EXPECT_FALSE(settings.SectionExists("TIME2"));
}

TEST_F(SettingsFileTest, EraseSectionRemovesEveryOccurrence) {
    Put("[TIME1]\nTime_M_ST=5\n[TIME2]\nTime_M_ST=7\n; stage two\nName=B\n\n[TIME3]\nName=C\n[time2]\nT1=1\n");
    // Both [TIME2] and [time2] go, each with its keys, comment and blank line up to the next
    // header.
    settings.EraseSection("Time2");
    EXPECT_EQ(Bytes(), "[TIME1]\nTime_M_ST=5\n[TIME3]\nName=C\n");
    EXPECT_FALSE(settings.SectionExists("TIME2"));
    EXPECT_EQ(settings.ReadInteger("TIME2", "Time_M_ST", 5), 5);  // an erased stage reads as defaults

    QFile::remove(path);
    settings.EraseSection("TIME1");  // nothing to erase: no file appears
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(SettingsFileTest, ValueLineBreaksCannotInjectLines) {
    settings.WriteString("Marquee", "1", "first\r\n[SYSTEM]\nLog=1");
    EXPECT_FALSE(settings.SectionExists("SYSTEM"));
    // Each CR and LF becomes a space, so "first\r\n" gives "first" plus two spaces, and no header
    // reaches the file.
    EXPECT_EQ(settings.ReadString("Marquee", "1", ""), "first  [SYSTEM] Log=1");
}

TEST_F(SettingsFileTest, UnchangedWriteLeavesTheFileAlone) {
    Put("[A]\nx=1\n");
    // The inode stays the same only if the file was not replaced by a new one, so an equal value
    // leaves the file untouched.
    auto inode = [this] {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st.st_ino;
    };
    const auto before = inode();
    settings.WriteInteger("A", "x", 1);
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(Bytes(), "[A]\nx=1\n");
}

// Three refused paths: the parent is a regular file, the path is a directory, or the parent is
// missing. Each reads as defaults and throws a message naming the path on write, and a later read
// still shows the default.
TEST(SettingsFileErrors, RefusedWriteThrowsWithThePath) {
    TempHome home;
    home.write("plain", "a regular file");
    QDir().mkpath(home.file("dir/js.ini"));
    const QString paths[] = {home.file("plain/js.ini"), home.file("dir/js.ini"), home.file("missing/js.ini")};
    for (const QString& p : paths) {
        SettingsFile settings(p);
        EXPECT_EQ(settings.ReadInteger("SYSTEM", "jsMode", 1), 1);
        EXPECT_FALSE(settings.SectionExists("SYSTEM"));
        try {
            settings.WriteInteger("SYSTEM", "jsMode", 2);
            ADD_FAILURE() << "no error for " << p.toStdString();
        } catch (const SettingsWriteError& e) {
            EXPECT_EQ(e.message(), "Unable to write to " + p);
            EXPECT_EQ(std::string(e.what()), ("Unable to write to " + p).toStdString());
        }
        EXPECT_EQ(settings.ReadInteger("SYSTEM", "jsMode", 1), 1);  // the unwritten value is not shown
    }
    // The directory at the target path is not replaced.
    EXPECT_TRUE(QFileInfo(home.file("dir/js.ini")).isDir());
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary left
}

// The write goes through the link to real.ini, and the link itself stays.
TEST_F(SettingsFileTest, SymbolicLinkStaysALink) {
    home.write("real.ini", "[A]\nx=1\n");
    ASSERT_TRUE(QFile::link(home.file("real.ini"), path));
    settings.WriteInteger("A", "x", 2);
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(home.read("real.ini"), "[A]\nx=2\n");
}

TEST_F(SettingsFileTest, BrokenContentReadsAsAbsent) {
    static const char raw[] = "[A\nx=1\n\0\0=\0\n=novalue\nno equals sign\n[]\nk=v\n[B]]\n\0key\0=v\0\n";
    const QByteArray junk(raw, sizeof(raw) - 1);
    Put(junk);
    EXPECT_EQ(settings.ReadInteger("A", "x", 0), 1);  // a section line without ']' still names a section
    EXPECT_EQ(settings.ReadString("B]", "x", "d"), "d");
    EXPECT_EQ(settings.ReadString("A", "no equals sign", "d"), "d");
    EXPECT_EQ(settings.ReadString("B", "key", "d"), "v");  // NUL counts as a blank around names and values
    settings.WriteInteger("A", "y", 2);
    // "[A\nx=1\n" is 7 bytes, so y=2 lands right after x=1: the NUL-only line that follows is not
    // taken as a key of A.
    EXPECT_EQ(Bytes(), junk.first(7) + "y=2\n" + junk.sliced(7));

    // The fixed seed makes the random files repeatable; odd rounds turn every 0x80 byte into '='
    // to produce more key-like lines.
    QRandomGenerator rng(42);
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes(int(rng.bounded(4000)), Qt::Uninitialized);
        for (char& c : bytes)
            c = static_cast<char>(rng.bounded(256));
        if (round % 2)
            bytes.replace(char(0x80), '=');
        Put(bytes);
        (void)settings.ReadString("A", "x", "");
        (void)settings.SectionExists("B");
        settings.WriteString("Z", "k", QString::number(round));
        EXPECT_EQ(settings.ReadInteger("Z", "k", -1), round);
        // The original bytes remain a prefix, so the write only appends.
        EXPECT_TRUE(Bytes().startsWith(bytes));
    }
}

// 50 MiB made of a real header followed by random words.
TEST_F(SettingsFileTest, LargeFiles) {
    QByteArray big("[SYSTEM]\nLog=1\n");
    big.resize(50 << 20);
    QRandomGenerator rng(7);
    rng.fillRange(reinterpret_cast<quint32*>(big.data() + 16), ((50 << 20) - 16) / 4);
    Put(big);
    EXPECT_TRUE(settings.ReadBool("SYSTEM", "Log", false));
    // Rewriting 1 as 0 keeps the same length, so everything from offset 16 must stay identical.
    settings.WriteInteger("SYSTEM", "Log", 0);
    EXPECT_FALSE(settings.ReadBool("SYSTEM", "Log", true));
    EXPECT_EQ(Bytes().sliced(16), big.sliced(16));

    // Beyond any settings file: read as absent, never overwritten.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // One byte over kMaxBytes: such a file is read as absent, writing it throws, and its size is
    // unchanged.
    ASSERT_TRUE(f.resize(IniDocument::kMaxBytes + 1));
    f.close();
    EXPECT_EQ(settings.ReadInteger("SYSTEM", "Log", 5), 5);
    EXPECT_THROW(settings.WriteInteger("SYSTEM", "Log", 1), SettingsWriteError);
    EXPECT_EQ(QFileInfo(path).size(), IniDocument::kMaxBytes + 1);
}

}  // namespace

namespace {

// Reads inside a batch already see pending writes, the file is untouched until Commit, and one
// Commit writes both changes.
TEST(SettingsBatchTest, WritesReachTheFileTogether) {
    TempHome home;
    home.write("js.ini", "[A]\nx=1\n");
    SettingsFile settings(home.file("js.ini"));
    {
        SettingsBatch batch(settings);
        settings.WriteInteger("A", "x", 2);
        settings.WriteInteger("B", "y", 3);
        EXPECT_EQ(settings.ReadInteger("A", "x", 0), 2);
        EXPECT_EQ(home.read("js.ini"), "[A]\nx=1\n");
        batch.Commit();
    }
    EXPECT_EQ(home.read("js.ini"), "[A]\nx=2\n[B]\ny=3\n");
    {
        SettingsBatch batch(settings);
        settings.WriteInteger("A", "x", 9);
        settings.EraseSection("B");
    }  // dropped
    // Leaving the scope without Commit throws away both the write and the erase, in memory as well
    // as on disk.
    EXPECT_EQ(settings.ReadInteger("A", "x", 0), 2);
    EXPECT_TRUE(settings.SectionExists("B"));
    EXPECT_EQ(home.read("js.ini"), "[A]\nx=2\n[B]\ny=3\n");

    home.write("plain", "");
    SettingsFile refused(home.file("plain/js.ini"));
    SettingsBatch batch(refused);
    refused.WriteInteger("A", "x", 1);
    // Commit on a refused path throws, and the pending value is discarded, so the read gives the
    // default 0.
    EXPECT_THROW(batch.Commit(), SettingsWriteError);
    EXPECT_EQ(refused.ReadInteger("A", "x", 0), 0);
}

}  // namespace
