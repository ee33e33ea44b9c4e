/*
 * Tests the phase looks against a real js.ini in a temporary program folder, through the recording
 * fake window. Each Rig is one window: its SettingsFile reads the folder's js.ini, and PhaseLooks
 * drives the fake host. The tests cover the key-name table, the look and note applied on entering
 * each phase, the flash timer driven by Timer2Timer ticks, the background style numbers, the colon
 * width check, and picture loading. Expectations are exact call lists, so both the order of calls
 * and the values are checked.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <ostream>

#include "display/looks/background_style.h"
#include "display/looks/look_keys.h"
#include "display/looks/phase_looks.h"
#include "looks/fake_phase_look_host.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"
#include "support/temp_home.h"

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using looks::GradientDirection;
using looks::ImageStyle;
using looks::PhaseLooks;

constexpr ColorValue kSky = 15780518;       // hex F0CAA6
constexpr ColorValue kCaption = -16777214;  // clActiveCaption
// Phases with colour keys of their own. Phases 5, 8 and 9 have none.
const QString kShownPhases = QStringLiteral("0123467");

// Gradient and Colours build the same text the fake host logs, so expected lists can be written
// with numbers.
QString Gradient(ColorValue start, ColorValue stop) {
    return QStringLiteral("gradient %1 %2").arg(start).arg(stop);
}
QString Colours(ColorValue start, ColorValue stop) {
    return QStringLiteral("colours %1 %2").arg(start).arg(stop);
}

// One main window: a private program folder with its js.ini, the fake widgets and the looks.
struct Rig {
    // An empty argument writes no js.ini, so the looks read every key at its default.
    explicit Rig(const QByteArray& ini = {}) {
        if (!ini.isEmpty())
            home.write(QStringLiteral("js.ini"), ini);
    }
    // Encodes a small, fully valid PNG in memory, so a test can place a picture that QImage will
    // decode.
    QByteArray Png() const {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    // Phases are single digit characters. These wrappers turn a char into QLatin1Char for the
    // looks.
    void Enter(char phase, char previous) { looks.EnterPhase(QLatin1Char(phase), QLatin1Char(previous)); }
    void Apply(char phase) { looks.ApplyPhaseLooks(QLatin1Char(phase)); }
    // Count matches whole call lines, while CountStarting matches by prefix so any numbers can
    // follow.
    int Count(const QString& call) const { return static_cast<int>(host.calls.count(call)); }
    int CountStarting(const QString& prefix) const {
        int n = 0;
        for (const QString& c : host.calls)
            n += c.startsWith(prefix) ? 1 : 0;
        return n;
    }

    // The members initialise in declaration order. The settings take home's js.ini path, and looks
    // then binds to settings and host, so this order must stay.
    TempHome home;
    SettingsFile settings{home.file(QStringLiteral("js.ini"))};
    FakePhaseLookHost host;
    PhaseLooks looks{settings, host};
};

// ---- the look table ----

TEST(LookTable, KeyNamesAppendThePhaseDigit) {
    // Most looks keys are a prefix plus the phase digit. The stop colour adds a 1 first, so phase
    // 7's stop key is BKC17.
    EXPECT_EQ(looks::LookKeyName(looks::LookKey::StartColour, QLatin1Char('1')), "BKC1");
    EXPECT_EQ(looks::LookKeyName(looks::LookKey::StopColour, QLatin1Char('7')), "BKC17");
    EXPECT_EQ(looks::LookKeyName(looks::LookKey::PictureFile, QLatin1Char('6')), "BKF6");
    EXPECT_EQ(looks::LookKeyName(looks::LookKey::TimeColour, QLatin1Char('0')), "TLC0");
    EXPECT_EQ(looks::LookKeyName(looks::LookKey::Flash, QLatin1Char('4')), "F4");
}

TEST(LookTable, AgreesWithTheKeyCatalogue) {
    // Names and the main window's defaults live in the catalogue too; the flash's 255 is ours alone.
    for (const looks::LookKeySpec& spec : looks::LookKeys()) {
        // Flash keys are checked only for phases 1, 2, 3, 4 and 7. The other looks keys are
        // checked for every shown phase.
        const QString phases = spec.id == looks::LookKey::Flash ? QStringLiteral("12347") : kShownPhases;
        for (QChar p : phases) {
            const QString key = looks::LookKeyName(spec.id, p);
            SCOPED_TRACE(key.toStdString());
            const keys::Spec* entry = keys::Find(QString::fromLatin1(spec.section), key);
            ASSERT_NE(entry, nullptr);
            // Defaults are compared only when both tables have one, because the flash's default
            // exists only in the look table.
            if (spec.lookDefault && entry->mainDefault) {
                EXPECT_STREQ(spec.lookDefault, entry->mainDefault);
            }
        }
    }
    for (QChar p : kShownPhases)
        EXPECT_NE(keys::Find(u"NOTELABEL", *looks::NoteKeyFor(p)), nullptr);
    // Reading from a path that does not exist gives the catalogue defaults, which must equal the
    // looks' own ColorStyle and ImageStyle defaults.
    EXPECT_EQ(keys::MainInt(SettingsFile(QStringLiteral("/nonexistent/js.ini")), u"BK", u"ColorStyle"),
              looks::ColorStyleDefault());
    EXPECT_EQ(keys::MainInt(SettingsFile(QStringLiteral("/nonexistent/js.ini")), u"BK", u"ImageStyle"),
              looks::ImageStyleDefault());
    EXPECT_NE(keys::Find(u"TimeLabel", u"MaoHao"), nullptr);
}

// Each phase on a missing js.ini produces the same three calls, in the order digits, gradient,
// buttons.
TEST(LookTable, WithoutKeysEveryPhaseShowsBlackDigitsOnSkyToCaption) {
    Rig rig;
    for (QChar p : kShownPhases) {
        SCOPED_TRACE(p.toLatin1());
        rig.Apply(p.toLatin1());
        // take clears the log, so every phase is checked on its own calls only.
        EXPECT_EQ(rig.host.take(),
                  QStringList({QStringLiteral("digits 0"), Gradient(kSky, kCaption), QStringLiteral("buttons")}));
    }
}

// All ten digits are read, including phases without looks keys. None of them flashes, and both
// colours default to 255.
TEST(LookTable, WithoutKeysTheFlashReadsRedAndNoFlag) {
    Rig rig;
    for (QChar p : QStringLiteral("0123456789")) {
        SCOPED_TRACE(p.toLatin1());
        const looks::FlashLook flash = looks::ReadFlashLook(rig.settings, p);
        EXPECT_FALSE(flash.flash);
        EXPECT_FALSE(flash.picture);
        // The flash's own default start and stop are 255, not the sky and caption colours that the
        // shown look uses.
        EXPECT_EQ(flash.start, 255);
        EXPECT_EQ(flash.stop, 255);
    }
}

// Every value encodes its phase. Phase 1 expects digits 1001 and the gradient 2001 to 3001, so
// reading a neighbour's key would show up as a wrong number.
TEST(LookTable, EachPhaseReadsItsOwnKeysAndNoOther) {
    // Start keys "BKC" + p and stop keys "BKC1" + p must not be confused ("BKC1" is alarm 1's start).
    QByteArray ini = "[TIMELABEL]\n";
    for (QChar p : kShownPhases)
        ini += QStringLiteral("TLC%1=%2\n").arg(p).arg(1000 + p.digitValue()).toLatin1();
    ini += "[BK]\n";
    for (QChar p : kShownPhases) {
        // Each iteration writes the start key BKC plus p and the stop key BKC1 plus p. Phase 1's
        // start, BKC1=2001, sits next to phase 0's stop key, BKC10.
        ini += QStringLiteral("BKC%1=%2\nBKC1%1=%3\n")
                   .arg(p)
                   .arg(2000 + p.digitValue())
                   .arg(3000 + p.digitValue())
                   .toLatin1();
    }
    // The section is written in capitals while the looks read Flash. F3 still takes effect, so
    // section names are matched without regard to case.
    ini += "[FLASH]\nF3=1\n";
    Rig rig(ini);
    for (QChar p : kShownPhases) {
        SCOPED_TRACE(p.toLatin1());
        const int d = p.digitValue();
        rig.Apply(p.toLatin1());
        // take returns only this phase's calls, so each phase's digits and gradient are checked in
        // isolation.
        EXPECT_EQ(rig.host.take(), QStringList({QStringLiteral("digits %1").arg(1000 + d), Gradient(2000 + d, 3000 + d),
                                                QStringLiteral("buttons")}));
        const looks::FlashLook flash = looks::ReadFlashLook(rig.settings, p);
        EXPECT_EQ(flash.flash, p == QLatin1Char('3'));
        EXPECT_EQ(flash.start, 2000 + d);
        EXPECT_EQ(flash.stop, 3000 + d);
    }
    // Phase "5" has no keys of its own and borrows none.
    rig.Apply('5');
    EXPECT_EQ(rig.host.take(),
              QStringList({QStringLiteral("digits 0"), Gradient(kSky, kCaption), QStringLiteral("buttons")}));
}

// The second Apply must read 12345 again from the settings, not reuse the 10 read the first time.
TEST(LookTable, NothingIsCachedBetweenPhases) {
    Rig rig("[BK]\nBKC1=10\n");
    rig.Apply('1');
    // The names are written in lower case and are still read back as BK/BKC1, so key lookup
    // ignores case as well.
    rig.settings.WriteInteger(QStringLiteral("bk"), QStringLiteral("bkc1"), 12345);
    rig.Apply('1');
    EXPECT_EQ(rig.CountStarting(QStringLiteral("gradient 10 ")), 1);
    EXPECT_EQ(rig.CountStarting(QStringLiteral("gradient 12345 ")), 1);
}

// With the colour key on, the key colour must differ from the digits, or the digits would vanish
// with the background.
TEST(LookTable, AKeyedOutBackgroundNeverMatchesTheDigits) {
    Rig rig("[TIMELABEL]\nTLC7=65535\n");  // hex 00FFFF
    rig.host.colourKeyed = true;
    rig.Apply('7');
    // Digits 65535 (hex 00FFFF) get the key 16711680 (hex FF0000), which shares no channel with
    // them. Only the first two calls are compared.
    EXPECT_EQ(rig.host.calls.mid(0, 2), QStringList({QStringLiteral("digits 65535"), QStringLiteral("key 16711680")}));

    // A second Rig without the colour key shows that the key call happens only when usesColourKey
    // is true.
    Rig plain("[TIMELABEL]\nTLC7=65535\n");
    plain.Apply('7');
    EXPECT_EQ(plain.CountStarting(QStringLiteral("key ")), 0);
}

// ---- EnterPhase ----

const QByteArray kNotes =
    "[NOTELABEL]\nText_ST=standard\nText_A1=alarm 1\nText_A2=alarm 2\nText_A3=alarm 3\nText_A4=alarm 4\n"
    "Text_Dumiao=final\nText_Over=over\n";

// Entering phase 0 from phase 0 sets only the note, with no digits, gradient or buttons.
TEST(EnterPhase, StandardPhaseSetsTheNoteOnly) {
    Rig rig(kNotes);
    rig.Enter('0', '0');
    EXPECT_EQ(rig.host.calls, QStringList({QStringLiteral("note standard")}));
}

// For any other phase the look comes first and the note last.
TEST(EnterPhase, LookThenNote) {
    Rig rig(kNotes);
    rig.Enter('1', '0');
    EXPECT_EQ(rig.host.calls, QStringList({QStringLiteral("digits 0"), Gradient(kSky, kCaption),
                                           QStringLiteral("buttons"), QStringLiteral("note alarm 1")}));
}

// Phases 5, 8 and 9 have no note key, so the "before" text set below must survive.
TEST(EnterPhase, NoteByPhaseCode) {
    const struct {
        char phase;
        const char* note;  // nullptr: the note keeps its text
    } cases[] = {{'0', "standard"}, {'1', "alarm 1"}, {'2', "alarm 2"}, {'3', "alarm 3"}, {'4', "alarm 4"},
                 {'5', nullptr},    {'6', "final"},   {'7', "over"},    {'8', nullptr},   {'9', nullptr}};
    // A fresh Rig per phase keeps one case's note from leaking into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        Rig rig(kNotes);
        rig.host.note = QStringLiteral("before");
        rig.Enter(c.phase, '0');
        EXPECT_EQ(rig.host.note, c.note ? QString::fromUtf8(c.note) : QStringLiteral("before"));
    }
}

// Time-only mode applies the digits and gradient but skips both the buttons and the note.
TEST(EnterPhase, TimeOnlyModeSetsNoNoteAndRepaintsNoButtons) {
    Rig rig(kNotes);
    rig.host.timeOnly = true;
    rig.Enter('6', '1');
    EXPECT_EQ(rig.host.calls, QStringList({QStringLiteral("digits 0"), Gradient(kSky, kCaption)}));
}

// Entering 7 from 6 applies the same look, then the note. kNotes supplies "over" from Text_Over.
TEST(EnterPhase, TimeUpShowsTheOvertimeLookAndNote) {
    // The overtime action, and with it the time-up note, is the engine's.
    Rig rig(kNotes);
    rig.Enter('7', '6');
    EXPECT_EQ(rig.host.calls, QStringList({QStringLiteral("digits 0"), Gradient(kSky, kCaption),
                                           QStringLiteral("buttons"), QStringLiteral("note over")}));
}

// ---- the flash ----

const QByteArray kTwoPairs =
    "[BK]\nBKC0=100\nBKC10=101\nBKC1=200\nBKC11=201\nBKC2=300\nBKC12=301\n[FLASH]\nF1=1\nF2=1\n";

// Equality is defaulted so vectors of shown pairs can be compared in one check.
struct Pair {
    ColorValue start, stop;
    bool operator==(const Pair&) const = default;
};

// Each Timer2Timer call stands for one timeout of the flash timer. The pair is read from the fake
// after every tick.
std::vector<Pair> Ticks(Rig& rig, int n) {
    std::vector<Pair> shown;
    for (int i = 0; i < n; ++i) {
        rig.looks.Timer2Timer();
        shown.push_back({rig.host.start, rig.host.stop});
    }
    return shown;
}

// kTwoPairs gives phase 0 the pair 100/101, phase 1 200/201 and phase 2 300/301, and sets the
// flash flags on phases 1 and 2.
TEST(Flash, AlarmAlternatesWithThePreviousPairAndEndsOnItsOwn) {
    Rig rig(kTwoPairs);
    rig.Enter('1', '0');
    // The timer starts after the look and before the note. The note is empty because kTwoPairs has
    // no NOTELABEL section.
    EXPECT_EQ(rig.host.take(), QStringList({QStringLiteral("digits 0"), Gradient(200, 201), QStringLiteral("buttons"),
                                            QStringLiteral("timer start"), QStringLiteral("note ")}));
    std::vector<Pair> shown;
    std::vector<bool> running;
    for (int i = 0; i < 4; ++i) {
        shown.push_back(Ticks(rig, 1).front());
        running.push_back(rig.host.timerRunning);
    }
    // Four ticks alternate between the previous phase's pair and phase 1's own, so the fourth tick
    // leaves phase 1's pair showing.
    EXPECT_EQ(shown, (std::vector<Pair>{{100, 101}, {200, 201}, {100, 101}, {200, 201}}));
    // The timer is stopped on the fourth tick, so it is still running after each of the first
    // three.
    EXPECT_EQ(running, (std::vector<bool>{true, true, true, false}));
    // After the flash ends, the counter reads four again.
    EXPECT_EQ(rig.looks.flash().ticksLeft(), 4);
    EXPECT_FALSE(rig.looks.flash().running());

    // A timeout still queued after the timer stopped changes nothing.
    rig.host.calls.clear();
    // A stray tick after the stop must produce no call at all.
    rig.looks.Timer2Timer();
    EXPECT_TRUE(rig.host.calls.isEmpty());
}

// With no BK keys, entering shows the sky gradient. Both pairs of the flash read the red default,
// 255, so every tick shows 255/255.
TEST(Flash, WithoutBackgroundKeysTheFlashTurnsRedAndEndsRed) {
    Rig rig("[FLASH]\nF1=1\n");
    rig.Enter('1', '0');
    EXPECT_EQ(rig.host.start, kSky);
    EXPECT_EQ(Ticks(rig, 4), (std::vector<Pair>(4, Pair{255, 255})));
    EXPECT_FALSE(rig.host.timerRunning);
}

// Both phases start at 100. Each of the four ticks then shows the old pair, 100/101, and the flash
// ends on it, not on 100/201.
TEST(Flash, EqualStartColoursEndOnTheOldPair) {
    // The tick compares start colours only.
    Rig rig("[BK]\nBKC0=100\nBKC10=101\nBKC1=100\nBKC11=201\n[FLASH]\nF1=1\n");
    rig.Enter('1', '0');
    EXPECT_EQ(Ticks(rig, 4), (std::vector<Pair>(4, Pair{100, 101})));
    EXPECT_FALSE(rig.host.timerRunning);
}

// A flag on the previous phase (0) or on the entered phase (1) is enough to stop the flash. No
// picture file is needed.
TEST(Flash, NoFlashWhenEitherPhaseHasThePictureFlag) {
    for (const char* flag : {"BKBMP0=1", "BKBMP1=1"}) {
        SCOPED_TRACE(flag);
        // The added [BK] section repeats the section name, and the BKBMP flag is still read.
        Rig rig(kTwoPairs + "[BK]\n" + flag + "\n");  // no picture file: only the flag counts
        rig.Enter('1', '0');
        EXPECT_EQ(rig.Count(QStringLiteral("timer start")), 0);
        EXPECT_FALSE(rig.looks.flash().running());
    }
}

// Phases 7 and 6 have no flag in kTwoPairs, so neither starts the timer.
TEST(Flash, OnlyPhasesWithTheirFlagFlash) {
    Rig rig(kTwoPairs);
    rig.Enter('7', '1');
    rig.Enter('6', '1');
    EXPECT_EQ(rig.Count(QStringLiteral("timer start")), 0);
}

// A phase entered during a flash neither restarts the timer nor resets the count; it only swaps
// the pairs.
TEST(Flash, ARunningFlashOnlyRefreshesItsColours) {
    Rig rig(kTwoPairs);
    rig.Enter('1', '0');
    EXPECT_EQ(Ticks(rig, 1), (std::vector<Pair>{{100, 101}}));
    // After one tick, three are left. The flash now alternates between phase 1's pair and phase
    // 2's.
    rig.Enter('2', '1');
    EXPECT_EQ(rig.looks.flash().ticksLeft(), 3);
    EXPECT_EQ(rig.Count(QStringLiteral("timer start")), 1);
    // The next three ticks show 200/201, then 300/301, then 300/301.
    EXPECT_EQ(Ticks(rig, 3), (std::vector<Pair>{{200, 201}, {300, 301}, {300, 301}}));
    // The last tick shows the old pair, stops the timer and puts the new pair back.
    EXPECT_EQ(rig.host.calls.mid(rig.host.calls.size() - 3),
              QStringList({Colours(200, 201), QStringLiteral("timer stop"), Colours(300, 301)}));
    EXPECT_FALSE(rig.host.timerRunning);
}

// The pair captured when the flash began still decides how it ends.
TEST(Flash, AResetDuringTheFlashStillEndsOnTheCapturedPair) {
    Rig rig(kTwoPairs);
    rig.Enter('1', '0');
    Ticks(rig, 2);
    // Applying phase 0 directly paints 100/101, but it does not stop the flash.
    rig.Apply('0');  // reset: the standard look
    EXPECT_EQ(rig.host.start, 100);
    Ticks(rig, 2);
    // Two more ticks end the flash on phase 1's pair, 200/201, not on the phase 0 look applied in
    // between.
    EXPECT_EQ((Pair{rig.host.start, rig.host.stop}), (Pair{200, 201}));
    EXPECT_FALSE(rig.host.timerRunning);
}

// ---- background style ----

TEST(BackgroundStyle, TablesFollowTheDialogListsAndIgnoreOtherValues) {
    // The stored integers index the style lists. 0 to 9 map to gradient directions and 0 to 4 to
    // image styles. Values outside give std::nullopt.
    EXPECT_EQ(looks::GradientDirectionFor(0), GradientDirection::gdBigSquareBox);
    EXPECT_EQ(looks::GradientDirectionFor(1), GradientDirection::gdDiagonalDown);
    EXPECT_EQ(looks::GradientDirectionFor(4), GradientDirection::gdHorizontalCenter);
    EXPECT_EQ(looks::GradientDirectionFor(5), GradientDirection::gdHorizontalEnd);
    EXPECT_EQ(looks::GradientDirectionFor(9), GradientDirection::gdVerticalEnd);
    // Values past either end, including negatives, map to no direction.
    EXPECT_EQ(looks::GradientDirectionFor(10), std::nullopt);
    EXPECT_EQ(looks::GradientDirectionFor(-1), std::nullopt);
    EXPECT_EQ(looks::ImageStyleFor(0), ImageStyle::isCenter);
    EXPECT_EQ(looks::ImageStyleFor(3), ImageStyle::isStretch);
    EXPECT_EQ(looks::ImageStyleFor(4), ImageStyle::isTiled);
    EXPECT_EQ(looks::ImageStyleFor(5), std::nullopt);
    EXPECT_EQ(looks::ImageStyleFor(-1), std::nullopt);
}

// With no keys, the defaults are horizontal-end and stretch. ColorStyle 2 maps to diagonal-up and
// ImageStyle 4 to tiled.
TEST(BackgroundStyle, AppliedFromBk) {
    Rig defaults;
    defaults.looks.ApplyBackgroundStyle();
    EXPECT_EQ(defaults.host.calls,
              QStringList({QStringLiteral("direction %1").arg(static_cast<int>(GradientDirection::gdHorizontalEnd)),
                           QStringLiteral("image style %1").arg(static_cast<int>(ImageStyle::isStretch))}));

    Rig set("[BK]\nColorStyle=2\nImageStyle=4\n");
    set.looks.ApplyBackgroundStyle();
    EXPECT_EQ(set.host.calls,
              QStringList({QStringLiteral("direction %1").arg(static_cast<int>(GradientDirection::gdDiagonalUp)),
                           QStringLiteral("image style %1").arg(static_cast<int>(ImageStyle::isTiled))}));

    // With both values outside the tables, neither setter is called.
    Rig outside("[BK]\nColorStyle=10\nImageStyle=5\n");
    outside.looks.ApplyBackgroundStyle();
    EXPECT_TRUE(outside.host.calls.isEmpty());
}

// ---- CheckColonWidth ----

TEST(CheckColonWidth, Cases) {
    // The start-up load checks the separator before it switches the hints on: [SYSTEM] Hint decides.
    const struct {
        const char* name;
        bool startUp, blinking;
        int blank, colon;
        const char* hint;  // [SYSTEM] Hint; nullptr: absent
        bool measured, turnedOff, balloon;
    } cases[] = {
        {"equal widths keep blinking", true, true, 20, 20, "1", true, false, false},
        {"different widths, no hints", true, true, 20, 12, nullptr, true, true, false},
        {"different widths, hints off", true, true, 20, 12, "0", true, true, false},
        {"different widths, hints", true, true, 20, 12, "1", true, true, true},
        {"a later load does nothing", false, true, 20, 12, "1", false, false, false},
        {"blinking already off", true, false, 20, 12, "1", false, false, false},
    };
    // Measuring happens only at start-up while blinking is on. Unequal widths turn blinking off
    // and save 0, and a balloon follows only when Hint is 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(c.hint ? QByteArray("[SYSTEM]\nHint=") + c.hint + "\n" : QByteArray());
        rig.host.startUp = c.startUp;
        rig.host.blinking = c.blinking;
        rig.host.widths = {{QStringLiteral(" "), c.blank}, {QStringLiteral(":"), c.colon}};
        // The widths come from the fake's map: blank 20 against colon 12 counts as unequal.
        rig.looks.CheckColonWidth();
        // Both strings are measured once each, or neither is.
        EXPECT_EQ(rig.Count(QStringLiteral("measure ' '")) + rig.Count(QStringLiteral("measure ':'")),
                  c.measured ? 2 : 0);
        EXPECT_EQ(rig.host.blinking, c.blinking && !c.turnedOff);
        // A fresh SettingsFile is used for rereading, so the 0 must be on disk, not just cached in
        // the Rig's instance.
        const SettingsFile reread(rig.home.file(QStringLiteral("js.ini")));
        EXPECT_EQ(reread.ReadString(QStringLiteral("TimeLabel"), QStringLiteral("maohao"), QStringLiteral("absent")),
                  c.turnedOff ? QStringLiteral("0") : QStringLiteral("absent"));
        // The text and the 4500 ms timeout are compared exactly.
        EXPECT_EQ(rig.Count(QStringLiteral(
                      "balloon Quenby提示：|您所选择的字体,其空格与冒号的宽度不相等，已取消分隔符闪动！|4500")),
                  c.balloon ? 1 : 0);
    }
}

// ---- pictures ----

TEST(Pictures, APictureFlagWithoutAFileShowsThePhaseGradientSilently) {
    // The file named does not exist, so showPicture fails and the phase's own gradient, 10 to 20,
    // is shown. No balloon appears.
    Rig rig("[BK]\nBKBMP2=1\nBKF2=missing.jpg\nBKC2=10\nBKC12=20\n");
    rig.Apply('2');
    EXPECT_EQ(rig.host.calls, QStringList({QStringLiteral("digits 0"), Gradient(10, 20), QStringLiteral("buttons")}));
}

// Phase 2 has the flag but no BKF2 name, and phase 3 names a folder. Both fall back to the
// gradient without telling the user.
TEST(Pictures, AnEmptyOrFolderNameIsNoPicture) {
    Rig rig("[BK]\nBKBMP2=1\nBKC2=10\nBKC12=20\nBKBMP3=1\nBKF3=folder.png\n");
    // A directory with a picture's name cannot be decoded as an image.
    QDir(rig.home.path()).mkdir(QStringLiteral("folder.png"));
    rig.Apply('2');
    rig.Apply('3');
    EXPECT_EQ(rig.CountStarting(QStringLiteral("gradient")), 2);
    EXPECT_EQ(rig.CountStarting(QStringLiteral("balloon")), 0);
}

// A bare name resolves against the program folder, while a full path is used as written.
TEST(Pictures, ABareNameIsTakenFromTheProgramFolderAndAPathAsWritten) {
    QTemporaryDir elsewhere;
    const QString full = elsewhere.path() + QStringLiteral("/far.png");
    // The full path of the far picture goes straight into the key's value.
    Rig rig("[BK]\nBKBMP3=1\nBKF3=near.png\nBKBMP4=1\nBKF4=" + full.toUtf8() + "\n");
    rig.home.write(QStringLiteral("near.png"), rig.Png());
    QFile far(full);
    ASSERT_TRUE(far.open(QIODevice::WriteOnly));
    far.write(rig.Png());
    far.close();

    rig.Apply('3');
    rig.Apply('4');
    EXPECT_EQ(rig.host.calls,
              QStringList({QStringLiteral("digits 0"), QStringLiteral("picture ") + rig.home.file("near.png"),
                           QStringLiteral("buttons"), QStringLiteral("digits 0"), QStringLiteral("picture ") + full,
                           QStringLiteral("buttons")}));
}

// Each file exists, so the fallback comes from decoding failing, not from a missing file.
TEST(Pictures, AnUndecodablePictureShowsTheGradientAndTellsTheUser) {
    QByteArray jpeg;
    {
        // The scope ends the buffer before the bytes are cut to 24, which leaves only the start of
        // a JPEG.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::green);
        image.save(&buffer, "JPG");
    }
    const struct {
        const char* file;
        QByteArray bytes;
    } cases[] = {
        {"noise.bmp", QByteArray(4096, '\x5a')},
        {"cut.jpg", jpeg.left(24)},
        {"empty.png", QByteArray()},
        {"drawing.wmf", QByteArray("\xd7\xcd\xc6\x9a\0\0\0\0", 8)},
    };
    // The cases are random bytes, a truncated JPEG, an empty file, and eight fixed bytes. Each Rig
    // is fresh, so every case may show its one balloon.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Rig rig(QByteArray("[BK]\nBKBMP1=1\nBKC1=10\nBKC11=20\nBKF1=") + c.file + "\n");
        rig.home.write(QString::fromLatin1(c.file), c.bytes);
        rig.Apply('1');
        // The balloon comes after the gradient and before the buttons. It shows the full path with
        // native separators and a 6000 ms timeout.
        EXPECT_EQ(rig.host.calls,
                  QStringList({QStringLiteral("digits 0"), Gradient(10, 20),
                               QStringLiteral("balloon 提示|无法读取背景图片，已改用渐变背景：%1|6000")
                                   .arg(QDir::toNativeSeparators(rig.home.file(QString::fromLatin1(c.file)))),
                               QStringLiteral("buttons")}));
        EXPECT_FALSE(rig.host.pictureShown);
    }
}

// Phases 1 and 2 name the same bad file, and phase 1 is applied twice. Only one balloon appears
// until the next load.
TEST(Pictures, TheUserIsToldOncePerSettingsLoad) {
    Rig rig("[BK]\nBKBMP1=1\nBKF1=bad.bmp\nBKBMP2=1\nBKF2=bad.bmp\n");
    rig.home.write(QStringLiteral("bad.bmp"), "not a picture");
    rig.looks.ApplyBackgroundStyle();
    rig.Apply('1');
    rig.Apply('2');
    rig.Apply('1');
    EXPECT_EQ(rig.CountStarting(QStringLiteral("balloon")), 1);
    // Another ApplyBackgroundStyle counts as a new settings load and allows one more balloon.
    rig.looks.ApplyBackgroundStyle();  // the next settings load
    rig.Apply('1');
    EXPECT_EQ(rig.CountStarting(QStringLiteral("balloon")), 2);
}

// The failed picture shows its balloon, and entering phase 7 still goes on to set the note.
TEST(Pictures, ABadPictureNeverStopsThePhaseEntry) {
    Rig rig(kNotes + "[BK]\nBKBMP7=1\nBKF7=bad.bmp\n");
    rig.home.write(QStringLiteral("bad.bmp"), "not a picture");
    rig.Enter('7', '0');
    EXPECT_EQ(rig.CountStarting(QStringLiteral("balloon")), 1);
    EXPECT_EQ(rig.host.note, QStringLiteral("over"));
}

}  // namespace
