// Which language the interface speaks, and which voice pack speaks the time.
#include <gtest/gtest.h>

#include "settings/interface_language.h"
#include "settings/settings_file.h"
#include "sound/voice_pack.h"
#include "support/temp_home.h"

namespace {

// Short aliases keep the case tables below on one line each.
constexpr auto zh = InterfaceLanguage::Chinese;
constexpr auto en = InterfaceLanguage::English;

TEST(InterfaceLanguage, TheSettingWinsOtherwiseAChineseLocaleGivesChinese) {
    struct Case {
        const char* setting;
        const char* locale;
        InterfaceLanguage expected;
    };
    // A valid setting beats the locale. An empty setting follows the locale, where zh_TW counts as
    // Chinese just like zh_CN. The setting is trimmed and matched without regard to case, as " EN
    // " and "Zh" show.
    const Case cases[] = {
        {"zh", "zh_CN", zh}, {"zh", "en_US", zh},   {"zh", "de_DE", zh},  //
        {"en", "zh_CN", en}, {"en", "en_US", en},   {"en", "de_DE", en},  //
        {"", "zh_CN", zh},   {"", "en_US", en},     {"", "de_DE", en},    //
        {"", "zh_TW", zh},   {" EN ", "zh_CN", en}, {"Zh", "de_DE", zh},
        {"fr", "zh_CN", zh}, {"fr", "de_DE", en},  // an unknown value counts as empty
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseLanguage(QString::fromLatin1(c.setting), QLocale(QString::fromLatin1(c.locale))), c.expected)
            << "Language=" << c.setting << " locale " << c.locale;
    }
}

TEST(InterfaceLanguage, TheVoicePackFollowsTheLanguageUnlessOneIsNamed) {
    struct Case {
        const char* setting;
        InterfaceLanguage language;
        const char* expected;
    };
    // An empty or blank setting picks the pack named after the language. Any other name is used as
    // given, even one such as "mine" that names neither language.
    const Case cases[] = {
        {"", zh, "zh"}, {"", en, "en"}, {" ", en, "en"}, {"zh", en, "zh"}, {"en", zh, "en"}, {"mine", zh, "mine"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseVoicePack(QString::fromLatin1(c.setting), c.language), QLatin1String(c.expected))
            << "VoicePack=" << c.setting;
    }
}

TEST(InterfaceLanguage, JsIniChoosesLanguageAndPackForBothRules) {
    TempHome home;
    SettingsFile settings(home.file(QStringLiteral("js.ini")));
    // With no Language key the expected value comes from the same locale rule, so this part holds
    // on any machine.
    const InterfaceLanguage system = ChooseLanguage(QString(), QLocale::system());
    EXPECT_EQ(InterfaceLanguageOf(settings), system);
    EXPECT_EQ(VoicePack::PackName(settings), system == zh ? u"zh" : u"en");

    // Each key lives in the SYSTEM section of js.ini and takes effect at the next read.
    settings.WriteString(QStringLiteral("SYSTEM"), QStringLiteral("Language"), QStringLiteral("en"));
    EXPECT_EQ(InterfaceLanguageOf(settings), en);
    EXPECT_EQ(VoicePack::PackName(settings), u"en");
    settings.WriteString(QStringLiteral("SYSTEM"), QStringLiteral("VoicePack"), QStringLiteral("zh"));
    EXPECT_EQ(VoicePack::PackName(settings), u"zh");  // a named pack wins

    settings.WriteString(QStringLiteral("SYSTEM"), QStringLiteral("Language"), QStringLiteral("zh"));
    // The pack name "../en" is rejected, so the pack falls back to Language=zh.
    settings.WriteString(QStringLiteral("SYSTEM"), QStringLiteral("VoicePack"), QStringLiteral("../en"));
    EXPECT_EQ(VoicePack::PackName(settings), u"zh");  // a name that climbs out counts as none
}

TEST(InterfaceLanguage, TestsRunInChinese) {
    // This passes only when the machine running the tests has a Chinese system locale. The failure
    // message prints the locale name.
    EXPECT_EQ(ChooseLanguage(QString(), QLocale::system()), zh) << QLocale::system().name().toStdString();
}

}  // namespace
