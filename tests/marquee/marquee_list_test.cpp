/*
 * Tests MarqueeList. It loads messages from a MessageSource, given a count and a starting
 * MarqueeID, then runs the menu commands, builds the hint and the Locate submenu, and reads the
 * marquee keys from js.ini. It also bounds damaged sizes and counts, and checks what
 * WriteCloseState stores. The table test follows a Face through Load and then a command string,
 * applying each returned Shown the way the window would, so each row checks the screen state
 * together with current().
 */
#include "display/marquee/marquee_list.h"

#include <gtest/gtest.h>

#include "settings/settings_file.h"
#include "support/temp_home.h"

namespace marquee {
namespace {

// Within a message, text before the first separator goes to the marquee and the rest goes to the
// second title.
const QString kSep = QString(QChar(kSeparator));

// What the window shows, followed through a load and a run of menu commands.
struct Face {
    // The start values are ones no load produces, so a row can tell whether anything was shown at
    // all.
    QString marquee = "old";
    QString title2 = "标题二";
    QString hint = "none";
    bool centred = false;
};

// An empty optional means the screen stays as it was; the centring changes only together with a
// new second title.
void Apply(Face& face, const std::optional<Shown>& shown) {
    if (!shown)
        return;
    face.marquee = shown->marqueeText;
    if (shown->title2Text) {
        face.title2 = *shown->title2Text;
        face.centred = shown->centreTitle2;
    }
}

struct Case {
    const char* what;
    QStringList messages;
    int count;
    int marqueeId;
    const char* commands;  // n next, p previous, l last, f first, 1-9 locate, a cleared with AutoNext
    int current;
    QString marquee;
    QString title2;
    QString hint;  // the number part of the hint
};

TEST(MarqueeList, NavigationTable) {
    const QString long150 = QString(150, u'x');
    // Some rows pin edge behaviour. With MarqueeID 7 of count 2, current becomes 6, nothing is
    // shown and the hint reads "6/2". An empty first message at load gives current 0. In "last
    // moves onto a missing message", current reaches 3 while text and hint stay at "m1" and "1/3",
    // because that command returns no Shown.
    const Case cases[] = {
        {"MarqueeID 3 of 5 is shown first", {"m1", "m2", "m3", "m4", "m5"}, 5, 3, "", 3, "m3", "标题二", "3/5"},
        {"MarqueeID 0 starts at the first", {"m1", "m2"}, 2, 0, "", 1, "m1", "标题二", "1/2"},
        {"a negative MarqueeID starts at the first", {"m1", "m2"}, 2, -7, "", 1, "m1", "标题二", "1/2"},
        {"the separator splits marquee and title",
         {"Welcome" + kSep + "Speaker 2"},
         1,
         1,
         "",
         1,
         "Welcome",
         "Speaker 2",
         "1/1"},
        {"a leading separator empties the marquee", {kSep + "Rest"}, 1, 1, "", 1, "", "Rest", "1/1"},
        {"only the first separator splits", {"a" + kSep + "b" + kSep + "c"}, 1, 1, "", 1, "a", "b" + kSep + "c", "1/1"},
        {"a separator alone", {kSep}, 1, 1, "", 1, "", "", "1/1"},
        {"the title part is cut to 100", {"m" + kSep + long150}, 1, 1, "", 1, "m", QString(100, u'x'), "1/1"},
        {"next stops in front of an empty message", {"m1", "", "m3"}, 3, 1, "n", 1, "m1", "标题二", "1/3"},
        {"last jumps over it", {"m1", "", "m3"}, 3, 1, "l", 3, "m3", "标题二", "3/3"},
        {"previous stops in front of it", {"m1", "", "m3"}, 3, 1, "lp", 3, "m3", "标题二", "3/3"},
        {"previous at the first does nothing", {"m1", "m2"}, 2, 1, "p", 1, "m1", "标题二", "1/2"},
        {"next at the last does nothing", {"m1", "m2"}, 2, 2, "n", 2, "m2", "标题二", "2/2"},
        {"next and previous step", {"m1", "m2", "m3"}, 3, 1, "nnp", 2, "m2", "标题二", "2/3"},
        {"first moves onto an empty message, text and hint stay", {"", "m2"}, 2, 2, "f", 1, "m2", "标题二", "2/2"},
        {"last moves onto a missing message", {"m1"}, 3, 1, "l", 3, "m1", "标题二", "1/3"},
        {"locate shows its message", {"m1", "m2", "m3"}, 3, 1, "3", 3, "m3", "标题二", "3/3"},
        {"locate beyond the count moves only the number", {"m1", "m2", "m3"}, 2, 1, "3", 3, "m1", "标题二", "1/2"},
        {"cleared with AutoNext steps on", {"m1", "m2"}, 2, 1, "a", 2, "m2", "标题二", "2/2"},
        {"cleared with AutoNext at the last changes nothing", {"m1", "m2"}, 2, 2, "a", 2, "m2", "标题二", "2/2"},
        {"MarqueeID past the count shows nothing", {"m1", "m2"}, 2, 7, "", 6, "old", "标题二", "6/2"},
        {"messages above the count are ignored", {"m1", "m2", "m3"}, 2, 2, "n", 2, "m2", "标题二", "2/2"},
        {"an empty first message shows nothing at load", {"", "m2"}, 2, 1, "", 0, "old", "标题二", "0/2"},
        {"control characters are dropped",
         {QString("a\x01\x1f"
                  "b\tc")},
         1,
         1,
         "",
         1,
         "ab c",
         "标题二",
         "1/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MarqueeList list;
        Face face;
        // Only the first c.count messages take part: in "messages above the count are ignored",
        // Next from 2 with count 2 stays at 2 even though "m3" exists.
        const MessageSource source = ListMessages(c.messages, true);
        const MarqueeLoad load = list.Load(source, c.count, c.marqueeId, true);
        // Each row uses a nonzero count with the switch on, so the load is always visible.
        ASSERT_TRUE(load.visible);
        Apply(face, load.shown);
        // The hint from Load is taken even when nothing is shown, which is how rows such as "0/2"
        // and "6/2" arise.
        face.hint = load.hint;
        for (const char* k = c.commands; *k; ++k) {
            std::optional<Shown> shown;
            switch (*k) {
                case 'n':
                    shown = list.Run(MarqueeCommand::Next, source);
                    break;
                case 'p':
                    shown = list.Run(MarqueeCommand::Previous, source);
                    break;
                case 'l':
                    shown = list.Run(MarqueeCommand::Last, source);
                    break;
                case 'f':
                    shown = list.Run(MarqueeCommand::First, source);
                    break;
                case 'a':
                    shown = list.AfterClear(source, true, true);
                    break;
                default:
                    // Digits '1' to '9' become Locate with that number; a digit past the count
                    // moves current but shows nothing.
                    shown = list.Run(MarqueeCommand::Locate, source, *k - '0');
            }
            Apply(face, shown);
            // The hint is refreshed only when a command returned a Shown, so a command that moves
            // current without showing anything leaves the old hint in place.
            if (shown)
                face.hint = list.HintText();
        }
        EXPECT_EQ(list.current(), c.current);
        EXPECT_EQ(face.marquee, c.marquee);
        EXPECT_EQ(face.title2, c.title2);
        // The hint is two fixed lines followed by current/count.
        EXPECT_EQ(face.hint, "双击到下一个\n右键更多\n" + c.hint);
    }
}

TEST(MarqueeList, MenuInItsOrder) {
    QStringList captions;
    for (const MarqueeMenuItem& item : MarqueeMenuItems())
        captions << QString::fromUtf8(item.caption);
    // The menu must keep this order of captions.
    EXPECT_EQ(captions, (QStringList{"<", ">", ">>", "<<", "定位"}));
}

TEST(MarqueeList, HiddenWithoutMessagesOrSwitch) {
    MarqueeList list;
    // A count of 0 or a false switch hides the marquee; the count is still recorded, and
    // AfterClear returns nothing when either flag is false.
    EXPECT_FALSE(list.Load(ListMessages({"m1"}), 0, 1, true).visible);
    EXPECT_FALSE(list.Load(ListMessages({"m1"}), 1, 1, false).visible);
    EXPECT_EQ(list.count(), 1);
    EXPECT_FALSE(list.AfterClear(ListMessages({"m1"}), false, true));
    EXPECT_FALSE(list.AfterClear(ListMessages({"m1"}), true, false));
}

TEST(MarqueeList, LocateItemsInMessageOrderTickTheCurrent) {
    MarqueeList list;
    // MarqueeID 2 of four messages: one Locate item per message in order, tags starting at 1, and
    // the item for the current message checked.
    const MarqueeLoad load = list.Load(ListMessages({"a", "b&c", "", QString(300, u'z')}), 4, 2, true);
    ASSERT_EQ(load.locate.size(), 4u);
    EXPECT_EQ(load.locate[0].tag, 1);
    // A single ampersand would mark a menu accelerator, so it is doubled to show literally.
    EXPECT_EQ(load.locate[1].caption, "b&&c");
    EXPECT_EQ(load.locate[2].caption, "");
    EXPECT_LT(load.locate[3].caption.size(), 100);
    EXPECT_EQ(load.checkedLocate, 2);
    EXPECT_EQ(list.CheckedLocate(1), 0);
}

// A damaged size never reaches the layout; the file keeps what was typed.
TEST(MarqueeList, SizeIsBoundedOnReadAndKeptInTheFile) {
    TempHome home;
    const struct {
        const char* width;
        const char* height;
        int expectedWidth, expectedHeight;
    } cases[] = {{"0", "-5", 10, 10}, {"999999", "99999", 7680, 4320}, {"640", "80", 640, 80}};
    for (const auto& c : cases) {
        home.write(QStringLiteral("js.ini"), QByteArray("[Marquee]\nVisible=1\nMarQueeCount=1\n1=hello\nWidth=") +
                                                 c.width + "\nHeight=" + c.height + "\n");
        const SettingsFile settings(home.file(QStringLiteral("js.ini")));
        MarqueeList list;
        const MarqueeLoad load = list.ApplySettings(settings);
        EXPECT_EQ(load.size, QSize(c.expectedWidth, c.expectedHeight)) << c.width << "x" << c.height;
        // The clamp applies only to the loaded value; the file keeps the text as typed.
        EXPECT_EQ(settings.ReadString(QStringLiteral("Marquee"), QStringLiteral("Width"), {}), QLatin1String(c.width));
    }
}

// A damaged count cannot make the load walk billions of keys.
TEST(MarqueeList, DamagedCountIsBounded) {
    MarqueeList list;
    int reads = 0;
    // The reader counts its calls, so the test can show that a stated count of two billion is not
    // walked key by key.
    const MessageSource source{[&reads](int n) {
                                   ++reads;
                                   return QString::number(n);
                               },
                               [] { return false; }};
    const MarqueeLoad load = list.Load(source, 2'000'000'000, 1, true);
    EXPECT_EQ(list.count(), kMaxMessages);
    EXPECT_EQ(load.locate.size(), static_cast<size_t>(kMaxMessages));
    EXPECT_LE(reads, kMaxMessages + 1);
    // Last stops at kMaxMessages, the clamped count, not at the stated one.
    list.N_marquee_lastClick(source);
    EXPECT_EQ(list.current(), kMaxMessages);
}

TEST(MarqueeList, SettingsLoadReadsTheMarqueeKeys) {
    TempHome home;
    // MarqueeID 2 picks the message that holds a separator, so it splits into marquee "two" and
    // title "Speaker", centred by Title2/Center; Mode 1 maps to right-to-left scrolling.
    home.write("js.ini",
               "[SYSTEM]\nMarqueeID=2\n[Title2]\nCenter=1\n[Marquee]\nVisible=1\nMarQueeCount=3\n1=one\n"
               "2=two\xE2\x80\x96Speaker\n3=three\nWidth=640\nHeight=90\nStep=3\nDelay=20\nMode=1\n");
    SettingsFile ini(home.file("js.ini"));
    MarqueeList list;
    MarqueeLoad load = list.ApplySettings(ini);
    ASSERT_TRUE(load.visible);
    EXPECT_EQ(load.size, QSize(640, 90));
    EXPECT_EQ(load.step, 3);
    EXPECT_EQ(load.delay, 20);
    EXPECT_EQ(load.scroll, ScrollMode::RightToLeft);
    ASSERT_TRUE(load.shown);
    EXPECT_EQ(*load.shown, (Shown{"two", QString("Speaker"), true}));

    // A mode out of range leaves the scroll mode as it was; the defaults apply where keys are absent.
    home.write("js.ini", "[Marquee]\nVisible=1\nMarQueeCount=1\n1=one\nMode=9\n");
    load = list.ApplySettings(ini);
    EXPECT_FALSE(load.scroll);
    EXPECT_EQ(load.size, QSize(200, 200));
    EXPECT_EQ(load.delay, 100);
    EXPECT_EQ(list.current(), 1);  // MarqueeID absent: 1
}

TEST(MarqueeList, CloseWritesMarqueeIdAndLcd) {
    TempHome home;
    home.write("js.ini",
               "[SYSTEM]\nMarqueeID=4\nLCD=0\n[Marquee]\nVisible=1\nMarQueeCount=5\n1=a\n2=b\n3=c\n4=d\n5=e\n");
    SettingsFile ini(home.file("js.ini"));
    MarqueeList list;
    list.ApplySettings(ini);
    // Next moves from 4 to 5, so close stores 5; the last argument decides what is written as LCD.
    list.N_marquee_nextClick(SettingsMessages(ini));
    WriteCloseState(ini, list, true);
    EXPECT_EQ(ini.ReadInteger("SYSTEM", "MarqueeID", 0), 5);
    EXPECT_TRUE(ini.ReadBool("SYSTEM", "LCD", false));

    // A marquee that was not shown leaves the number the dialog stored.
    ini.WriteInteger("SYSTEM", "MarqueeID", 3);
    // With the marquee hidden, close leaves the MarqueeID already stored instead of writing
    // current.
    ini.WriteBool("Marquee", "Visible", false);
    list.ApplySettings(ini);
    WriteCloseState(ini, list, false);
    EXPECT_EQ(ini.ReadInteger("SYSTEM", "MarqueeID", 0), 3);
    EXPECT_FALSE(ini.ReadBool("SYSTEM", "LCD", true));
}

TEST(MessageText, CleanKeepsPairsWhole) {
    // The pair sits across the kMaxMessageChars limit, so cutting keeps neither half: the length
    // is kMaxMessageChars - 1 and no lone high surrogate is left.
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");  // two UTF-16 units
    const QString longText = QString(kMaxMessageChars - 1, u'a') + clef;
    const QString cleaned = CleanMessage(longText);
    EXPECT_EQ(cleaned.size(), kMaxMessageChars - 1);
    EXPECT_FALSE(cleaned.back().isHighSurrogate());
    EXPECT_EQ(CleanMessage(QString(10000, u'y')).size(), kMaxMessageChars);
    // The leading byte-order mark is dropped, and the mark between a and b becomes a space.
    EXPECT_EQ(CleanMessage(QString::fromUtf8("\xEF\xBB\xBF"
                                             "a\xE2\x80\xA8"
                                             "b")),
              "a b");
}

}  // namespace
}  // namespace marquee
