/*
 * Checks the keys catalogue, the table that gives each js.ini key its kind, the default the main
 * window uses, the default the dialog uses, whether written text is trimmed, its range and, for
 * numbered families, the digits that may follow a stem. Find matches section and key without
 * regard to case. It prefers a key's own row over a family and maps TIME1 to TIME9 onto the shared
 * TIME rows. The typed readers, writers and handles are checked against its results. Table-driven
 * cases pin defaults and look-ups, a sweep over All() checks the shape of every row, and fixture
 * tests read and write a real file in a temporary home.
 */
#include "settings/key_catalogue.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <cstring>

#include "settings/settings_file.h"
#include "support/temp_home.h"

// Readable failures for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

using keys::Kind;
using Q = QString;

QString Text(const char* utf8) {
    return utf8 ? QString::fromUtf8(utf8) : QStringLiteral("<none>");
}

// --- Defaults as the tables state them, above all where main window and dialog disagree ---

struct DefaultCase {
    const char* section;
    const char* key;
    Kind kind;
    const char* main;    // nullptr: computed at run time
    const char* dialog;  // nullptr: the dialog does not read it
    // Whether WriteText strips blanks before storing; the sweep below allows this flag only on
    // Text rows.
    bool trimmed;
};

// Rows whose two columns differ, such as AutoClosePPTSecs with 0 against 30, are the cases the
// dialog readers below must settle. BKC6, BKC7, BKC10, BKC16 and BKC17 have rows of their own
// although they also fit a numbered family.
const DefaultCase kDefaults[] = {
    {"SYSTEM", "AutoClosePPT", Kind::Boolean, "0", "1", false},
    {"SYSTEM", "AutoClosePPTSecs", Kind::Integer, "0", "30", false},
    {"SYSTEM", "EndShowDetail", Kind::Boolean, "1", "0", false},
    {"SYSTEM", "datetimeformat", Kind::Text, "d", "", true},
    {"SYSTEM", "hint_closeppt1", Kind::Text, "", "", true},
    {"SYSTEM", "hint_closeppt2", Kind::Text, "秒后将自动关闭PPT播放。", "秒后将自动关闭PPT播放", true},
    {"SYSTEM", "Width", Kind::Integer, nullptr, "800", false},
    {"SYSTEM", "Height", Kind::Integer, nullptr, "600", false},
    {"SYSTEM", "Left_user", Kind::Integer, nullptr, "0", false},
    {"SYSTEM", "Left", Kind::Integer, nullptr, nullptr, false},
    {"SYSTEM", "jsMode", Kind::Integer, "1", "1", false},
    {"SYSTEM", "ShowMode", Kind::Integer, "0", "0", false},
    {"SYSTEM", "ConnPPT", Kind::Boolean, "1", "1", false},
    {"SYSTEM", "Transparent", Kind::Integer, "255", "255", false},
    {"SYSTEM", "MarqueeID", Kind::Integer, "1", "1", false},
    {"SYSTEM", "ShowButtons", Kind::Boolean, "1", nullptr, false},
    {"SYSTEM", "LCD", Kind::Boolean, "0", nullptr, false},
    {"SYSTEM", "2Desktop", Kind::Boolean, "0", "0", false},
    {"Title1", "Caption", Kind::Text, "Quenby工作室", "", true},
    {"Title2", "Caption", Kind::Text, "顶端标题第二行", "", true},
    {"Title2", "Center", Kind::Boolean, "1", "1", false},
    {"TIMELABEL", "MaoHao", Kind::Boolean, "1", "1", false},
    {"NOTELABEL", "Text_AutoStop", Kind::Text, "时间到", "时间到", false},
    {"NOTELABEL", "Text_Stop1", Kind::Text, "实际用时", "实际用时", false},
    {"NOTELABEL", "Text_Stop2", Kind::Text, "超\u3000时：", "超\u3000时：", false},
    {"NOTELABEL", "Text_ST", Kind::Text, "", "", false},
    {"Marquee", "Height", Kind::Integer, "200", "100", false},
    {"Marquee", "Width", Kind::Integer, "200", "200", false},
    {"BK", "ColorStyle", Kind::Integer, "5", "5", false},
    {"BK", "ImageStyle", Kind::Integer, "3", "3", false},
    {"BK", "GIFFile", Kind::FileName, "", "", false},
    {"BK", "BKC0", Kind::Colour, "15780518", "15780518", false},
    {"BK", "BKC6", Kind::Colour, "15780518", "65535", false},
    {"BK", "BKC7", Kind::Colour, "15780518", "255", false},
    {"BK", "BKC10", Kind::Colour, "-16777214", "-16777214", false},
    {"BK", "BKC11", Kind::Colour, "-16777214", "15780518", false},
    {"BK", "BKC16", Kind::Colour, "-16777214", "65535", false},
    {"BK", "BKC17", Kind::Colour, "-16777214", "255", false},
    {"Hotkey", "start", Kind::Shortcut, "F5", "F5", false},
    {"Hotkey", "focus", Kind::Shortcut, "F12", "F12", false},
    {"Hotkey", "hide", Kind::Shortcut, "", "", false},
    {"TIME1", "Time_M_ST", Kind::Integer, "5", "5", false},
    {"TIME9", "Name", Kind::Text, "", "", false},
    {"TimeLabel", "FontName", Kind::Text, "宋体", nullptr, false},
    {"Marquee", "FontSize", Kind::Integer, "48", nullptr, false},
    {"Group", "FontStyle", Kind::FontStyle, "[]", nullptr, false},
    {"Title1", "Shadow", Kind::Boolean, nullptr, nullptr, false},
    {"NoteLabel", "GradualEndColor", Kind::Colour, nullptr, nullptr, false},
};

TEST(KeyCatalogue, DefaultsMatchTheTables) {
    for (const DefaultCase& c : kDefaults) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        // Sections and keys are given exactly as the tables spell them.
        const keys::Spec* spec = keys::Find(QString::fromLatin1(c.section), QString::fromLatin1(c.key));
        // ASSERT ends the whole test at the first unknown row, before spec is dereferenced.
        ASSERT_NE(spec, nullptr);
        EXPECT_EQ(spec->kind, c.kind);
        // Through Text, a row that expects nullptr passes only if the catalogue also holds nullptr
        // and not an empty string.
        EXPECT_EQ(Text(spec->mainDefault), Text(c.main));
        EXPECT_EQ(Text(spec->dialogDefault), Text(c.dialog));
        EXPECT_EQ(spec->trimmed, c.trimmed);
    }
}

TEST(KeyCatalogue, StopLabelHoldsAFullWidthBlank) {
    const keys::Spec* spec = keys::Find(u"NOTELABEL", u"Text_Stop2");
    ASSERT_NE(spec, nullptr);
    // Decoded from UTF-8, the default must be four UTF-16 units with U+3000 second, so an ASCII
    // space or two half-width blanks in its place fail.
    const QString text = QString::fromUtf8(spec->mainDefault);
    ASSERT_EQ(text.size(), 4);
    EXPECT_EQ(text[1], QChar(0x3000));
}

// --- Families, stage sections, spelling ---

struct LookupCase {
    const char* section;
    const char* key;
    const char* entryKey;  // the entry it resolves to; nullptr: unknown
    // Expected main-window default of the entry that answers; nullptr where the window computes
    // it.
    const char* main;
};

// A key joins a family when it is the stem plus one listed digit, so BKC14 is BKC1 plus 4 while
// BKC1 is BKC plus 1, and BKC5 or BKC100 find nothing. The Marquee family has an empty stem and
// takes plain numbers such as 1 and 37, but not 0, 07 or 1a. Stage sections TIME1 to TIME9
// resolve; TIME, TIME0 and TIME10 do not.
const LookupCase kLookups[] = {
    // families resolve to their stem
    {"BK", "BKC3", "BKC", "15780518"},
    {"BK", "BKC1", "BKC", "15780518"},  // first colour of phase 1, not the second-colour stem
    {"BK", "BKC14", "BKC1", "-16777214"},
    {"BK", "BKBMP7", "BKBMP", "0"},
    {"BK", "BKF0", "BKF", ""},
    {"SOUND", "SF9", "SF", ""},
    {"SOUND", "SF5", "SF", ""},
    {"NOTELABEL", "Text_A2", "Text_A", ""},
    {"SYSTEM", "Title1Top2", "Title1Top", nullptr},
    {"SYSTEM", "GIFleft0", "GIFleft", nullptr},
    {"TIMELABEL", "Top0", "Top", nullptr},
    {"TIMELABEL", "TLC7", "TLC", "0"},
    {"TIME5", "Time_M_A3", "Time_M_A", "0"},
    {"TIME2", "T6", "T", "0"},
    {"Marquee", "37", "", ""},
    {"Marquee", "1", "", ""},
    {"Flash", "F6", "F6", "0"},
    // spellings differ only in case
    {"timelabel", "center", "Center", "1"},
    {"TimeLabel", "MAOHAO", "MaoHao", "1"},
    {"NoteLabel", "text_autostop", "Text_AutoStop", "时间到"},
    {"Sound", "sf0", "SF", ""},
    {"FLASH", "f1", "F", "0"},
    {"flash", "F7", "F", "0"},
    {"time3", "Time_s_ST", "Time_S_ST", "0"},
    {"SYSTEM", "left", "Left", nullptr},
    {"system", "left_user", "Left_user", nullptr},
    {"SYSTEM", "Grouptop2", "GroupTop", nullptr},
    {"SYSTEM", "Marqueeleft0", "MarqueeLeft", nullptr},
    {"bk", "bkc16", "BKC16", "-16777214"},
    // unknown
    {"SYSTEM", "NoSuchKey", nullptr, nullptr},
    {"Nowhere", "jsMode", nullptr, nullptr},
    {"SYSTEM", "Title1Top1", nullptr, nullptr},  // time-only mode stores no positions
    {"SYSTEM", "Title1Top", nullptr, nullptr},
    {"SYSTEM", "Top0", nullptr, nullptr},  // layout family of the time label, not of the window
    {"TIMELABEL", "Top", nullptr, nullptr},
    {"BK", "BKC5", nullptr, nullptr},
    {"BK", "BKC", nullptr, nullptr},
    {"BK", "BKC100", nullptr, nullptr},
    {"SOUND", "SF10", nullptr, nullptr},
    {"NOTELABEL", "Text_A5", nullptr, nullptr},
    {"Marquee", "0", nullptr, nullptr},
    {"Marquee", "07", nullptr, nullptr},
    {"Marquee", "", nullptr, nullptr},
    {"Marquee", "1a", nullptr, nullptr},
    {"TIME", "Time_M_ST", nullptr, nullptr},
    {"TIME0", "Time_M_ST", nullptr, nullptr},
    {"TIME10", "Time_M_ST", nullptr, nullptr},
    {"TIMEX", "Name", nullptr, nullptr},
    {"SYSTEM", "Time_M_ST", nullptr, nullptr},
    {"SYSTEM", "FontName", nullptr, nullptr},
};

TEST(KeyCatalogue, FindResolvesFamiliesCaseAndStages) {
    for (const LookupCase& c : kLookups) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        const keys::Spec* spec = keys::Find(QString::fromUtf8(c.section), QString::fromUtf8(c.key));
        if (c.entryKey == nullptr) {
            // gtest builds the streamed message only when the check fails, so spec->key is read
            // only when spec is not null.
            EXPECT_EQ(spec, nullptr) << spec->key;
            continue;
        }
        ASSERT_NE(spec, nullptr);
        // The catalogue's own spelling is reported, so a match that ignores case still names the
        // row, e.g. timelabel/center gives Center.
        EXPECT_STREQ(spec->key, c.entryKey);
        EXPECT_EQ(Text(spec->mainDefault), Text(c.main));
    }
}

TEST(KeyCatalogue, OwnEntryIsPreferredOverItsFamily) {
    // Each of these keys also fits a family (BKC6 is BKC plus 6, BKC16 is BKC1 plus 6); a null
    // suffixes field shows that the own row answered.
    for (const char* key : {"BKC6", "BKC7", "BKC10", "BKC16", "BKC17"}) {
        const keys::Spec* spec = keys::Find(u"BK", QString::fromLatin1(key));
        ASSERT_NE(spec, nullptr) << key;
        EXPECT_EQ(spec->suffixes, nullptr) << key;
        EXPECT_STREQ(spec->key, key);
    }
}

// --- Every entry well-formed ---

bool IsInteger(const char* text) {
    // QByteArray::toInt reads base 10 with an optional sign, so -16777214 passes while 0x10 does
    // not.
    bool ok = false;
    QByteArray(text).toInt(&ok);
    return ok;
}

// Counts c in a NUL-terminated string; used to count the commas in a family's control list.
int CountOf(const char* text, char c) {
    int n = 0;
    for (; *text; ++text)
        n += *text == c;
    return n;
}

// A null default means computed or unread and carries no text to check.
void CheckDefault(const keys::Spec& s, const char* def) {
    if (def == nullptr)
        return;
    switch (s.kind) {
        case Kind::Boolean:
            // Boolean defaults are stored only as the digits 0 and 1.
            EXPECT_TRUE(std::strcmp(def, "0") == 0 || std::strcmp(def, "1") == 0) << def;
            break;
        case Kind::Integer:
        case Kind::Colour:
            EXPECT_TRUE(IsInteger(def)) << def;
            break;
        case Kind::FontStyle:
            // Font styles are stored as a bracketed set, such as [] or [fsBold,fsItalic].
            EXPECT_EQ(def[0], '[') << def;
            EXPECT_EQ(def[std::strlen(def) - 1], ']') << def;
            break;
        default:
            // Decoding and re-encoding must give back the same bytes; malformed UTF-8 fails
            // because fromUtf8 puts replacement characters in its place.
            EXPECT_TRUE(QString::fromUtf8(def).toUtf8() == QByteArray(def)) << "not UTF-8";
            // No text default may start or end with what QString::trimmed removes, and that
            // includes U+3000; Text_Stop2 passes because its U+3000 sits inside.
            EXPECT_EQ(QString::fromUtf8(def).trimmed(), QString::fromUtf8(def)) << def;
    }
}

// Applies to every row of All() the shape rules that the tables above cannot list one by one.
TEST(KeyCatalogue, EveryEntryIsWellFormed) {
    const auto all = keys::All();
    // A floor of 200 rows makes an empty or truncated All() fail.
    EXPECT_GT(all.size(), 200u);
    QSet<QString> names;
    for (const keys::Spec& s : all) {
        ASSERT_NE(s.section, nullptr);
        ASSERT_NE(s.key, nullptr);
        SCOPED_TRACE(std::string(s.section) + "/" + s.key);
        CheckDefault(s, s.mainDefault);
        CheckDefault(s, s.dialogDefault);
        if (s.trimmed) {
            // Trimming has meaning only for text, so a trimmed flag on any other kind fails.
            EXPECT_EQ(s.kind, Kind::Text);
        }
        if (s.dialogDefault != nullptr) {
            // A row with a dialog default must name the control the dialog reads it into.
            EXPECT_NE(s.control, nullptr) << "the dialog reads it into no control";
        }

        // Both parts are lowercased because Find ignores case, and families get a trailing '*', so
        // a family and an own row with the same spelling do not count as a duplicate.
        const QString name = QString::fromLatin1(s.section).toLower() + u'/' + QString::fromLatin1(s.key).toLower() +
                             (s.suffixes ? QStringLiteral("*") : QString());
        EXPECT_FALSE(names.contains(name)) << "listed twice";
        names.insert(name);

        if (s.suffixes == nullptr) {
            // An own entry must be reachable: nothing may shadow it.
            const QString section = std::strcmp(s.section, "TIME") == 0 ? QStringLiteral("TIME4") : s.section;
            // Comparing addresses shows that Find returns this very row and not a family or
            // another row spelled alike.
            EXPECT_EQ(keys::Find(section, QString::fromLatin1(s.key)), &s);
            continue;
        }
        const std::size_t n = std::strlen(s.suffixes);
        // An empty suffix list would give a family that matches no key.
        ASSERT_GT(n, 0u);
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_TRUE(s.suffixes[i] >= '0' && s.suffixes[i] <= '9');
            // strchr searches only the digits after position i, so each repeat is found once, from
            // its first occurrence.
            EXPECT_EQ(std::strchr(s.suffixes + i + 1, s.suffixes[i]), nullptr) << "suffix twice";
        }
        // A family names one control for all members or one per suffix, in order.
        if (s.control != nullptr && CountOf(s.control, ',') > 0) {
            // Example: suffixes "0123" with control "a,b,c,d" have three commas, and 3 + 1 equals
            // the 4 digits.
            EXPECT_EQ(std::size_t(CountOf(s.control, ',') + 1), n) << s.control;
        }
        // Each member resolves to the family or to an own entry of the same kind.
        if (*s.key == '\0')
            continue;
        // Stage families are looked up under TIME7. A member that hits an own row, such as BKC
        // plus 6 hitting BKC6, must match that row's key without regard to case and share the
        // family's kind.
        for (std::size_t i = 0; i < n; ++i) {
            const QString key = QString::fromLatin1(s.key) + QLatin1Char(s.suffixes[i]);
            const QString section = std::strcmp(s.section, "TIME") == 0 ? QStringLiteral("TIME7") : s.section;
            const keys::Spec* member = keys::Find(section, key);
            ASSERT_NE(member, nullptr) << qPrintable(key);
            EXPECT_EQ(member->kind, s.kind) << qPrintable(key);
            if (member != &s) {
                EXPECT_STRCASEEQ(member->key, qPrintable(key));
            }
        }
    }
}

// A section counts as catalogued when some row is what Find returns for that section and the row's
// key. Families are tried with their last digit, so TIME9 stands in for the shared TIME rows.
TEST(KeyCatalogue, EverySectionOfTheFileIsCatalogued) {
    const char* sections[] = {"SYSTEM", "TIMELABEL", "Title1", "Title2", "NOTELABEL", "Group",
                              "BK",     "FLASH",     "SOUND",  "Hotkey", "Marquee",   "TIME9"};
    for (const char* section : sections) {
        bool any = false;
        for (const keys::Spec& s : keys::All()) {
            QString key = QString::fromLatin1(s.key);
            if (s.suffixes)
                key += QLatin1Char(s.suffixes[std::strlen(s.suffixes) - 1]);
            any = any || keys::Find(QString::fromLatin1(section), key) == &s;
        }
        EXPECT_TRUE(any) << section;
    }
    // The six label sections carry the whole font and effect set.
    for (const char* section : {"Title1", "Title2", "TimeLabel", "NoteLabel", "Group", "Marquee"}) {
        for (const char* key : {"FontSize", "FontName", "FontColor", "FontStyle", "Alpha", "Angle", "ShadowOffsetY",
                                "GradualStyle", "Texture", "TextureMode"}) {
            EXPECT_NE(keys::Find(QString::fromLatin1(section), QString::fromLatin1(key)), nullptr)
                << section << "/" << key;
        }
    }
}

// --- Reading and writing through the settings file ---

class KeyCatalogueFile : public ::testing::Test {
  protected:
    TempHome home;
    // home is declared before path, so it is built first; path is initialised from home.file and
    // would use an unbuilt member if the two were swapped.
    QString path = home.file(QStringLiteral("js.ini"));
};

TEST_F(KeyCatalogueFile, AbsentKeysReadTheirReadersDefaults) {
    // The file does not exist yet, so every read falls to a default.
    const SettingsFile settings(path);
    EXPECT_EQ(keys::MainInt(settings, u"SYSTEM", u"AutoClosePPTSecs"), 0);
    // The dialog opens an absent key as the window shows it; its own proposal only where the window computes.
    EXPECT_EQ(keys::DialogInt(settings, u"SYSTEM", u"AutoClosePPTSecs"), 0);
    // Height has no window default because the window computes it, so the dialog uses its own 600.
    EXPECT_EQ(keys::DialogInt(settings, u"SYSTEM", u"Height"), 600);
    EXPECT_FALSE(keys::MainBool(settings, u"SYSTEM", u"AutoClosePPT"));
    EXPECT_FALSE(keys::DialogBool(settings, u"SYSTEM", u"AutoClosePPT"));
    EXPECT_TRUE(keys::MainBool(settings, u"SYSTEM", u"EndShowDetail"));
    EXPECT_TRUE(keys::DialogBool(settings, u"SYSTEM", u"EndShowDetail"));
    EXPECT_EQ(keys::MainText(settings, u"SYSTEM", u"datetimeformat"), Q("d"));
    EXPECT_EQ(keys::DialogText(settings, u"SYSTEM", u"datetimeformat"), Q("d"));
    EXPECT_EQ(keys::MainText(settings, u"Title1", u"Caption"), QString::fromUtf8("Quenby工作室"));
    EXPECT_EQ(keys::MainText(settings, u"Title2", u"Caption"), QString::fromUtf8("顶端标题第二行"));
    EXPECT_EQ(keys::DialogText(settings, u"Title2", u"Caption"), QString::fromUtf8("顶端标题第二行"));
    EXPECT_EQ(keys::MainInt(settings, u"BK", u"BKC10"), -16777214);
    EXPECT_EQ(keys::DialogInt(settings, u"BK", u"BKC10"), -16777214);
    EXPECT_EQ(keys::MainInt(settings, u"BK", u"BKC16"), -16777214);
    EXPECT_EQ(keys::DialogInt(settings, u"BK", u"BKC16"), -16777214);
    // BKC13 has no own row and falls to the BKC1 family, whose window default is -16777214.
    EXPECT_EQ(keys::DialogInt(settings, u"BK", u"BKC13"), -16777214);
    // Marquee Height is 200 for the window and 100 for the dialog; the dialog opens it at 200.
    EXPECT_EQ(keys::DialogInt(settings, u"Marquee", u"Height"), 200);
    // TIME4 reaches the shared stage row Time_M_ST, whose default is 5.
    EXPECT_EQ(keys::MainInt(settings, u"TIME4", u"Time_M_ST"), 5);
    // Hotkey stop is not in the default table above; F9 comes from its catalogue row.
    EXPECT_EQ(keys::MainText(settings, u"Hotkey", u"stop"), Q("F9"));
    // FontStyle reads as [], the empty style set.
    EXPECT_EQ(keys::MainText(settings, u"TimeLabel", u"FontStyle"), Q("[]"));
}

TEST_F(KeyCatalogueFile, StoredValuesWinOverDefaults) {
    // Sections and keys are stored in other cases (timelabel, bk, bkc16, Time3, time_s_st) and
    // must still be found.
    home.write(QStringLiteral("js.ini"),
               "[timelabel]\ncenter=0\n[SYSTEM]\nAutoClosePPTSecs=12\nEndShowDetail=0\n"
               "[Title1]\nCaption=Hello\n[bk]\nbkc16=255\n[Time3]\ntime_s_st=45\n");
    const SettingsFile settings(path);
    EXPECT_FALSE(keys::MainBool(settings, u"TIMELABEL", u"Center"));
    EXPECT_EQ(keys::DialogInt(settings, u"SYSTEM", u"AutoClosePPTSecs"), 12);
    EXPECT_FALSE(keys::MainBool(settings, u"SYSTEM", u"EndShowDetail"));
    EXPECT_EQ(keys::MainText(settings, u"Title1", u"Caption"), Q("Hello"));
    EXPECT_EQ(keys::DialogInt(settings, u"BK", u"BKC16"), 255);
    // The value stored as time_s_st under [Time3] is found through TIME3 and Time_S_ST.
    EXPECT_EQ(keys::MainInt(settings, u"TIME3", u"Time_S_ST"), 45);
}

// Caption and hint_closeppt1 are trimmed keys; Text_A1 is not.
TEST_F(KeyCatalogueFile, WriteTextTrimsOnlyTheMarkedKeys) {
    SettingsFile settings(path);
    // Starts with U+3000 and ends with an ASCII space.
    const QString full = QString::fromUtf8("\u3000标题 ");
    keys::WriteText(settings, u"Title1", u"Caption", QStringLiteral("  two words \t"));
    keys::WriteText(settings, u"SYSTEM", u"hint_closeppt1", full);
    keys::WriteText(settings, u"NOTELABEL", u"Text_A1", QStringLiteral("  as typed"));
    // The ASCII spaces and the tab are removed from both ends.
    EXPECT_EQ(settings.ReadString(Q("Title1"), Q("Caption"), {}), Q("two words"));
    // A full-width blank is text, not padding.
    EXPECT_EQ(settings.ReadString(Q("SYSTEM"), Q("hint_closeppt1"), {}), QString::fromUtf8("\u3000标题"));
    // Reading strips blanks anyway, so look at what was stored.
    EXPECT_TRUE(home.read(QStringLiteral("js.ini")).contains("=  as typed"));
}

// --- Typed handles ---

TEST_F(KeyCatalogueFile, HandlesReadWhatTheStringLookUpsRead) {
    // Mixed-case sections and keys, and a plain-number Marquee key, 12.
    home.write(QStringLiteral("js.ini"),
               "[SYSTEM]\nAutoClosePPTSecs=12\n[bk]\nbkc16=255\n[Time3]\ntime_s_st=45\nT6=1\n"
               "[Marquee]\n12=twelve\n[TimeLabel]\nFontSize=99\n");
    const SettingsFile settings(path);
    EXPECT_EQ(keys::Read(settings, keys::sys::AutoClosePPTSecs), 12);
    // An absent key opens in the dialog as the window shows it.
    EXPECT_EQ(keys::ReadDialog(settings, keys::sys::AutoClosePPT), false);
    EXPECT_EQ(keys::Read(settings, keys::sys::datetimeformat), Q("d"));
    EXPECT_EQ(keys::ReadDialog(settings, keys::sys::datetimeformat), Q("d"));
    EXPECT_EQ(keys::ReadDialog(settings, keys::sys::Width), 800);  // computed by the window: the dialog's own
    // Family members pick up their own row's defaults and any suffix form.
    EXPECT_EQ(keys::ReadDialog(settings, keys::At(keys::bk::BKC1, '6')), 255);
    // BKC17 is absent and takes its own row's window default, -16777214, which the dialog also
    // uses.
    EXPECT_EQ(keys::ReadDialog(settings, keys::At(keys::bk::BKC1, u'7')), -16777214);
    EXPECT_EQ(keys::Read(settings, keys::At(keys::bk::BKC1, QChar(u'7'))), -16777214);
    // BKC plus '6' hits the own row BKC6; its window default 15780518 wins over the dialog's
    // 65535.
    EXPECT_EQ(keys::ReadDialog(settings, keys::At(keys::bk::BKC, '6')), 15780518);
    // BKC3 has no own row and takes the BKC family's 15780518.
    EXPECT_EQ(keys::ReadDialog(settings, keys::At(keys::bk::BKC, '3')), 15780518);
    // At takes a char, a char16_t, a QChar or a whole QString; here "12" reaches the empty-stem
    // Marquee family.
    EXPECT_EQ(keys::Read(settings, keys::At(keys::marquee::Message, QString::number(12))), Q("twelve"));
    // Stage keys take the stage number; the dialog's spelling names the same key.
    EXPECT_EQ(keys::Read(settings, keys::At(keys::stage::Time_S_ST, 3)), 45);
    // Time_M_ST is absent in TIME3 and takes its default 5.
    EXPECT_EQ(keys::Read(settings, keys::At(keys::stage::Time_M_ST, 3)), 5);
    // T with stage 3 and digit 6 names TIME3/T6, which is stored as 1; stage 4 has no T6 and reads
    // false.
    EXPECT_TRUE(keys::Read(settings, keys::At(keys::stage::T, 3, 6)));
    EXPECT_FALSE(keys::Read(settings, keys::At(keys::stage::T, 4, 6)));
    // A label section and a font key combine into one look-up, here TimeLabel/FontSize, stored as
    // 99.
    EXPECT_EQ(keys::Read(settings, keys::At(keys::label::TimeLabel, keys::font::FontSize)), 99);
    // Title1 stores no FontName and reads the default 宋体.
    EXPECT_EQ(keys::Read(settings, keys::At(keys::label::Title1, keys::font::FontName)), QString::fromUtf8("宋体"));
    // Width has no window default, so ReadOr returns the caller's 640.
    EXPECT_EQ(keys::ReadOr(settings, keys::sys::Width, 640), 640);
}

// No default paints a phase's digits in its own background: an absent key never hides the time.
TEST_F(KeyCatalogueFile, NoDefaultDigitsVanishIntoTheirBackground) {
    const SettingsFile settings(path);
    for (const QChar phase : QStringLiteral("0123467")) {  // the phases with a look of their own
        // For each phase, the default digit colour must differ from both background colours; 5 is
        // left out because BKC5 is not in the catalogue.
        const int digits = keys::Read(settings, keys::At(keys::timelabel::TLC, phase));
        EXPECT_NE(digits, keys::Read(settings, keys::At(keys::bk::BKC, phase))) << phase.toLatin1();
        EXPECT_NE(digits, keys::Read(settings, keys::At(keys::bk::BKC1, phase))) << phase.toLatin1();
        EXPECT_NE(digits, keys::ReadDialog(settings, keys::At(keys::bk::BKC, phase))) << phase.toLatin1();
        EXPECT_NE(digits, keys::ReadDialog(settings, keys::At(keys::bk::BKC1, phase))) << phase.toLatin1();
    }
}

TEST_F(KeyCatalogueFile, HandlesWriteTheirSpellingAndTrimTheMarkedKeys) {
    SettingsFile settings(path);
    // A stage handle takes the stage number and writes to [TIME2].
    keys::Write(settings, keys::At(keys::stage::Time_S_ST, 2), 30);
    // Title1Top plus '2' is written as Title1Top2.
    keys::Write(settings, keys::At(keys::sys::Title1Top, '2'), 17);
    keys::Write(settings, keys::title1::Caption, QStringLiteral("  two words \t"));
    keys::Write(settings, keys::At(keys::note::Text_A, '1'), QStringLiteral("  as typed"));
    const QByteArray text = home.read(QStringLiteral("js.ini"));
    EXPECT_TRUE(text.contains("[TIME2]")) << text.constData();
    // The key is written as Time_s_ST, although look-ups report the row as Time_S_ST.
    EXPECT_TRUE(text.contains("Time_s_ST=30")) << text.constData();
    EXPECT_TRUE(text.contains("Title1Top2=17")) << text.constData();
    // Either line ending is accepted, so the check does not depend on the newline the settings
    // file writes.
    EXPECT_TRUE(text.contains("Caption=two words\r\n") || text.contains("Caption=two words\n")) << text.constData();
    // Text_A is not trimmed, so the leading blanks stay.
    EXPECT_TRUE(text.contains("Text_A1=  as typed")) << text.constData();
}

// Clamp pulls a value into its row's range: jsMode 7 becomes 2, Transparent 0 becomes 60 and
// MarqueeID 5000 becomes 999.
TEST(KeyCatalogue, RangesOfTheDialogClampValues) {
    struct Case {
        // A reference, so each case points at the catalogue's own row rather than at a copy.
        const keys::Spec& spec;
        int in;
        int out;
    };
    const Case cases[] = {
        {keys::sys::jsMode.spec, 7, 2},
        {keys::sys::ShowMode.spec, -1, 0},
        {keys::sys::Transparent.spec, 0, 60},
        {keys::sys::MarqueeID.spec, 5000, 999},
        {keys::stage::Time_M_ST.spec, 5000, 1000},
        {keys::marquee::Delay.spec, 0, 5},
        {keys::sys::Width.spec, -100, -100},  // no range given: unchanged
    };
    for (const Case& c : cases)
        EXPECT_EQ(keys::Clamp(c.spec, c.in), c.out) << c.spec.key;
    // The table's rows carry their ranges through the string look-up too.
    EXPECT_EQ(keys::Find(u"SYSTEM", u"OverTimeMode")->max, 3);
    // A lowercase stage section and key still reach a row whose maximum is 59.
    EXPECT_EQ(keys::Find(u"time5", u"time_s_a2")->max, 59);
}

#ifdef QT_NO_DEBUG
// Release builds return zero, false or empty for rows without a default and for unknown keys, and
// do not stop.
TEST_F(KeyCatalogueFile, ComputedDefaultsFallBackToZeroInRelease) {
    const SettingsFile settings(path);
    EXPECT_EQ(keys::MainInt(settings, u"SYSTEM", u"Width"), 0);
    EXPECT_FALSE(keys::MainBool(settings, u"Title1", u"Shadow"));
    // The dialog has no default for TimeLabel FontName even though the window's is 宋体, so the
    // dialog reads empty.
    EXPECT_EQ(keys::DialogText(settings, u"TimeLabel", u"FontName"), Q(""));
    EXPECT_EQ(keys::MainInt(settings, u"SYSTEM", u"NoSuchKey"), 0);
}
#else
// Debug builds abort; EXPECT_DEATH matches each message against the words default, catalogue and
// kind.
TEST_F(KeyCatalogueFile, ComputedDefaultsAssertInDebug) {
    const SettingsFile settings(path);
    EXPECT_DEATH(keys::MainInt(settings, u"SYSTEM", u"Width"), "default");
    EXPECT_DEATH(keys::MainInt(settings, u"SYSTEM", u"NoSuchKey"), "catalogue");
    // datetimeformat is a Text row, so reading it as an int trips the kind check.
    EXPECT_DEATH(keys::MainInt(settings, u"SYSTEM", u"datetimeformat"), "kind");
}
#endif

}  // namespace
