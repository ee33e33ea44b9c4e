// The lite settings load, the lite stage write, the lite key table and the exchange of one js.ini with the
// full edition.
#include <gtest/gtest.h>

#include <QStringList>
#include <type_traits>

#include "engine/timer_session.h"
#include "lite/lite_keys.h"
#include "lite/lite_settings.h"
#include "qstring_printer.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"
#include "support/temp_home.h"

namespace {

// The handles are the catalogue's types, so keys::Read/Write take them with the right value type.
static_assert(std::is_same_v<decltype(keys::lite::sys::jsMode), const keys::Key<keys::Bool, keys::Shape::Single>>);
static_assert(std::is_same_v<decltype(keys::lite::time::Time_M_ST1), const keys::Key<keys::Int, keys::Shape::Single>>);
static_assert(std::is_same_v<decltype(keys::lite::note::Over), const keys::Key<keys::Text, keys::Shape::Single>>);

class LiteSettingsTest : public ::testing::Test {
  protected:
    SettingsFile& Open(const QByteArray& ini) {
        home.write(QStringLiteral("js.ini"), ini);
        settings = std::make_unique<SettingsFile>(home.file(QStringLiteral("js.ini")));
        return *settings;
    }
    QString FileText() const { return QString::fromUtf8(home.read(QStringLiteral("js.ini"))); }

    TempHome home;
    std::unique_ptr<SettingsFile> settings;
};

TEST_F(LiteSettingsTest, TheLiteTableSpellsOnlyKeysThatDifferFromTheFullEdition) {
    QStringList shared;
    for (const keys::Spec* spec : keys::lite::All()) {
        if (keys::Find(QString::fromLatin1(spec->section), QString::fromLatin1(spec->key)) != nullptr)
            shared << QStringLiteral("%1/%2").arg(QLatin1StringView(spec->section), QLatin1StringView(spec->key));
    }
    // Both mean something else in the lite edition: a bool mode, another default caption.
    EXPECT_EQ(shared, QStringList({"SYSTEM/jsMode", "Title2/Caption"}));
    EXPECT_EQ(keys::lite::All().size(), 14u);
}

TEST_F(LiteSettingsTest, FreshFileLoadsTheDefaults) {
    LiteSession s;
    LoadLiteSession(Open(""), s);
    EXPECT_FALSE(s.CountUp);
    EXPECT_EQ(s.ShowMode, 0);
    EXPECT_TRUE(s.FlashSeparator);
    EXPECT_TRUE(s.RemainTime);
    EXPECT_TRUE(s.AutoStop);
    EXPECT_TRUE(s.CentreTime);
    EXPECT_EQ(s.MinutePad, "0");
    EXPECT_EQ(s.StandardMinutes * 60 + s.StandardSeconds, 300);
    EXPECT_EQ(s.FinalSeconds, 0);
    EXPECT_EQ(s.MinuteText + ":" + s.SecondText, "05:00");
    EXPECT_EQ(ReadLiteStage(*settings, true), LiteStage{});
    EXPECT_EQ(keys::Read(*settings, keys::lite::title2::Caption), "ZODudev Title 2");
    EXPECT_EQ(keys::Read(*settings, keys::lite::note::Over), "超　时：");
}

struct LoadCase {
    const char* ini;
    bool countUp;
    const char* pad;
    const char* ready;  // the ready display's minute and second texts
};

class LiteLoadTest : public LiteSettingsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LiteLoadTest, FullFileLoadsEveryValue) {
    const LoadCase c = GetParam();
    LiteSession s;
    LoadLiteSession(
        Open(QByteArray(c.ini) +
             "ShowMode=2\nRemainTime=0\nLiteAutoStop=0\n[TimeLabel]\nMaoHao=0\n[Timelable]\nCenter=0\n[TIME]\n"
             "Time_S_djs1=20\nTime_M_A11=2\nTime_S_A11=15\n"),
        s);
    EXPECT_EQ(s.CountUp, c.countUp);
    EXPECT_EQ(s.MinutePad, QString::fromUtf8(c.pad));
    EXPECT_EQ(s.MinuteText + ":" + s.SecondText, QString::fromUtf8(c.ready));
    EXPECT_EQ(s.ShowMode, 2);
    EXPECT_FALSE(s.FlashSeparator);
    EXPECT_FALSE(s.RemainTime);
    EXPECT_FALSE(s.AutoStop);
    EXPECT_FALSE(s.CentreTime);
    EXPECT_EQ(s.FinalSeconds, 20);
    const LiteStage stage = ReadLiteStage(*settings);
    EXPECT_EQ(stage.alarmMinutes * 60 + stage.alarmSeconds, 135);
}

// The keys are appended to [SYSTEM]; the [TIME] keys of the stage follow in the common tail.
INSTANTIATE_TEST_SUITE_P(
    Cases, LiteLoadTest,
    ::testing::Values(
        LoadCase{"[TIME]\nTime_M_ST1=3\nTime_s_ST1=7\n[SYSTEM]\njsMode=1\nAddZero=1\n", true, " ", " 0:00"},
        LoadCase{"[TIME]\nTime_M_ST1=3\nTime_s_ST1=7\n[SYSTEM]\njsMode=0\nAddZero=2\n", false, "", "3:07"},
        // Ten minutes or more: the ready display keeps the zero, the count then pads with a blank.
        LoadCase{"[TIME]\nTime_M_ST1=12\n[SYSTEM]\njsMode=1\nAddZero=0\n", true, " ", "00:00"},
        LoadCase{"[TIME]\nTime_M_ST1=12\n[SYSTEM]\njsMode=0\nAddZero=7\n", false, " ", "12:00"}));

TEST_F(LiteSettingsTest, StageWriteRefusesZeroAndRoundTrips) {
    SettingsFile& file = Open("[TIME]\nTime_M_ST1=4\n");
    LiteStage zero;
    zero.standardMinutes = 0;
    zero.standardSeconds = 0;
    zero.alarmSeconds = 30;
    EXPECT_FALSE(WriteLiteStage(file, zero));
    EXPECT_EQ(FileText(), "[TIME]\nTime_M_ST1=4\n");

    const LiteStage stage{12, 30, 2, 15, 20, u"开始"_qs, u"报警"_qs, u"倒数"_qs, u"超时"_qs};
    EXPECT_TRUE(WriteLiteStage(file, stage));
    EXPECT_EQ(ReadLiteStage(file), stage);
    EXPECT_EQ(ReadLiteStage(file, true), stage);
    EXPECT_TRUE(FileText().contains(u"\nTime_s_ST1=30\n"));  // the spelling the dialog writes
}

// ---- exchange with the full edition ----

TEST_F(LiteSettingsTest, OneModeKeyCountsDownInTheFullEditionAndUpInTheLite) {
    struct Row {
        const char* jsMode;
        TimerMode full;
        bool liteCountsUp;
    };
    for (const Row& row : {Row{"1", TimerMode::CountDown, true}, Row{"0", TimerMode::CountUp, false},
                           Row{"2", TimerMode::SystemTime, true}}) {
        SettingsFile& file = Open("[SYSTEM]\njsMode=" + QByteArray(row.jsMode) + "\n");
        TimerSession full;
        LoadSessionSettings(file, full);
        LiteSession lite;
        LoadLiteSession(file, lite);
        EXPECT_EQ(full.TimerMode, row.full) << row.jsMode;
        EXPECT_EQ(lite.CountUp, row.liteCountsUp) << row.jsMode;
    }
}

const QByteArray kFullEditionFile =
    "[SYSTEM]\njsMode=2\nOverTimeMode=3\nLog=1\nAutoAdjust=1\n"
    "[NOTELABEL]\nText_ST=标准\nText_Over=超时了\n"
    "[TIME1]\nTime_M_ST=8\nTime_s_ST=0\nT1=1\nTime_M_A1=3\nName=开幕\n"
    "[TIME2]\nTime_M_ST=2\nName=提问\n"
    "[Marquee]\nVisible=1\nMarQueeCount=2\n1=欢迎‖第二行\n2=再见\n";

TEST_F(LiteSettingsTest, LiteWritesLeaveTheFullEditionsKeysAlone) {
    SettingsFile& file = Open(kFullEditionFile);
    keys::Write(file, keys::lite::sys::jsMode, true);
    keys::Write(file, keys::lite::sys::LiteAutoStop, false);
    ASSERT_TRUE(WriteLiteStage(file, LiteStage{1, 30, 0, 45, 10, u"开始"_qs, {}, {}, {}}));

    // Every line but the shared mode key is still there, in its order.
    const QStringList after = FileText().split(u'\n');
    qsizetype at = 0;
    for (const QString& line : QString::fromUtf8(kFullEditionFile).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u"jsMode="))
            continue;
        const qsizetype found = after.indexOf(line, at);
        EXPECT_GE(found, 0) << line.toStdString();
        at = std::max(at, found);
    }
    // The full edition reads its own values; the lite's bool 1 is its count down; the lite box is unknown to it.
    TimerSession full;
    LoadSessionSettings(file, full);
    EXPECT_EQ(full.TimerMode, TimerMode::CountDown);
    EXPECT_EQ(full.OverTimeMode, OvertimeAction::NextStage);
    EXPECT_EQ(keys::Find(u"SYSTEM", u"LiteAutoStop"), nullptr);
    EXPECT_EQ(keys::Read(file, keys::At(keys::stage::Time_M_ST, 1)), 8);
    EXPECT_EQ(keys::Read(file, keys::note::Text_Over), "超时了");
}

TEST_F(LiteSettingsTest, FullEditionWritesLeaveTheLitesKeysAlone) {
    SettingsFile& file = Open(
        "[SYSTEM]\njsMode=0\nLiteAutoStop=0\n[TIME]\nTime_M_ST1=2\nTime_s_ST1=45\n"
        "Note_O1=超时\n");
    // What the full edition's dialog writes for its stage 1 and its general keys.
    keys::Write(file, keys::At(keys::stage::Time_M_ST, 1), 9);
    keys::Write(file, keys::At(keys::stage::Time_S_ST, 1), 0);
    keys::Write(file, keys::sys::OverTimeMode, 1);
    keys::Write(file, keys::note::Text_Over, u"超时了"_qs);
    keys::Write(file, keys::sys::jsMode, 1);

    LiteSession lite;
    LoadLiteSession(file, lite);
    EXPECT_TRUE(lite.CountUp);  // the full edition's count down reads as count up here
    EXPECT_FALSE(lite.AutoStop);
    EXPECT_EQ(lite.StandardMinutes * 60 + lite.StandardSeconds, 165);
    EXPECT_EQ(LitePhaseNote(file, u'7'), "超时");
}

}  // namespace
