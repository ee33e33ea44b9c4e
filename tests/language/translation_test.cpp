// The English translation: complete, and what the menus and buttons of both editions show.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>

#include "app/main.h"
#include "lite/lite_window.h"
#include "support/manual_clock.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"
#include "support/temp_home.h"

namespace {

bool HasChinese(const QString& text) {
    // The pattern is compiled once. It matches the CJK Unified Ideographs block, so CJK
    // punctuation on its own does not count.
    static const QRegularExpression han(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    return text.contains(han);
}

TEST(Translation, EveryMessageHasAFinishedEnglishText) {
    QFile file(QStringLiteral(TICKORA_TS_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << TICKORA_TS_FILE;
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    int messages = 0;
    // Reading stops at the end of the document or at the first parse error, and the error is
    // reported after the loop.
    while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
        if (!xml.isStartElement())
            continue;
        // Each context's name element comes before its messages, so context labels every message
        // read after it.
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"source") {
            // IncludeChildElements collects the text of nested elements instead of stopping at the
            // first child.
            source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == u"translation") {
            const QString type = xml.attributes().value(QStringLiteral("type")).toString();
            // Vanished and obsolete entries are neither checked nor counted.
            if (type == u"vanished" || type == u"obsolete")
                continue;
            ++messages;
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            const std::string where = (context + QStringLiteral(": ") + source).toStdString();
            EXPECT_NE(type, u"unfinished") << where;
            EXPECT_FALSE(text.trimmed().isEmpty()) << where;
            EXPECT_FALSE(HasChinese(text)) << where << " -> " << text.toStdString();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Requiring more than 300 messages catches a file that parses but yields almost nothing.
    EXPECT_GT(messages, 300);
}

// Object name -> text of every captioned item of the right-click menu (submenus by their titles) and of
// every push button of a window.
QMap<QString, QString> ShownTexts(QWidget& window, QMenu* menu) {
    QMap<QString, QString> texts;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        // A submenu's action is keyed by the submenu's object name.
        const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
        texts.insert(name, a->text());
        // QAction falls back to its text when no tooltip is set, so only a distinct tooltip is
        // recorded, under "<name>.toolTip".
        if (!a->toolTip().isEmpty() && a->toolTip() != a->text())
            texts.insert(name + QStringLiteral(".toolTip"), a->toolTip());
    }
    // Buttons are keyed by object name. Inserting into a QMap replaces a value, so a later button
    // with the same name overwrites an earlier one.
    for (QPushButton* b : window.findChildren<QPushButton*>())
        texts.insert(b->objectName(), b->text());
    return texts;
}

class TranslationTest : public ::testing::Test {
  protected:
    // Every Chinese text shown becomes an English one once the translator is installed.
    template <class Window>
    void ExpectEnglish() {
        QMap<QString, QString> chinese;
        {
            // Each window is destroyed at the end of its block, before the next one is built, and
            // the second one is built with the translator installed.
            Window window(clock);
            chinese = ShownTexts(window, window.popupMenu());
        }
        QTranslator english;
        ASSERT_TRUE(english.load(QStringLiteral(":/i18n/tickora_en.qm")));
        QCoreApplication::installTranslator(&english);
        QMap<QString, QString> shown;
        {
            Window window(clock);
            shown = ShownTexts(window, window.popupMenu());
        }
        QCoreApplication::removeTranslator(&english);
        int translated = 0;
        // Only items whose untranslated text contains Han characters are checked. Items that are
        // already non-Chinese are skipped.
        for (auto it = chinese.cbegin(); it != chinese.cend(); ++it) {
            if (!HasChinese(it.value()))
                continue;
            ++translated;
            // value() returns an empty string for a key that is missing from the English pass, so
            // a missing item fails the isEmpty check.
            const QString en = shown.value(it.key());
            EXPECT_FALSE(en.isEmpty()) << it.key().toStdString();
            EXPECT_FALSE(HasChinese(en)) << it.key().toStdString() << ": " << en.toStdString();
        }
        // More than 10 checked items shows the comparison covered a real set of items, not a
        // near-empty one.
        EXPECT_GT(translated, 10);
    }

    TempHome home;
    ManualClock clock;
};

TEST_F(TranslationTest, TheFullEditionsMenuAndButtonsShowEnglish) {
    ExpectEnglish<Tfrmmain>();
}

TEST_F(TranslationTest, TheLiteEditionsMenuAndButtonsShowEnglish) {
    ExpectEnglish<LiteMainWindow>();
}

// A default the face shows is English in the English interface; what the user wrote stays as written.
TEST_F(TranslationTest, ShownDefaultsFollowTheLanguageUnlessTheUserWroteTheirOwn) {
    // Text_Stop2 is written by the user, while Text_Stop1 is absent and falls back to its default.
    home.write(QStringLiteral("js.ini"), "[NOTELABEL]\nText_Stop2=加时\n");
    const SettingsFile settings(home.file(QStringLiteral("js.ini")));
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/tickora_en.qm")));
    QCoreApplication::installTranslator(&english);
    // These reads happen while the translator is installed, so any default they fall back to comes
    // back translated.
    const QString hint = keys::Read(settings, keys::sys::hint_closeppt2);
    const QString used = keys::Read(settings, keys::note::Text_Stop1);
    const QString title = keys::ReadDialog(settings, keys::title2::Caption);
    const QString own = keys::Read(settings, keys::note::Text_Stop2);
    const QString font = keys::Read(settings, keys::At(keys::label::Title1, keys::font::FontName));
    QCoreApplication::removeTranslator(&english);
    EXPECT_EQ(hint, QStringLiteral(" seconds until the slide show is closed."));
    EXPECT_EQ(used, QStringLiteral("Time used"));
    EXPECT_EQ(title, QStringLiteral("Second title line"));
    EXPECT_EQ(own, QStringLiteral("加时"));
    EXPECT_EQ(font, QStringLiteral("宋体"));  // a font name is no text to translate
    // With the translator removed, the same key reads as the Chinese default again, so translation
    // happens at each read and is not stored in settings.
    EXPECT_EQ(keys::Read(settings, keys::note::Text_Stop1), QStringLiteral("实际用时"));
}

TEST_F(TranslationTest, WithoutATranslatorTheChineseSourceTextsShow) {
    Tfrmmain window(clock);
    const QMap<QString, QString> texts = ShownTexts(window, window.popupMenu());
    // With no translator installed, the right-click menu shows the Chinese source texts unchanged.
    EXPECT_EQ(texts.value(QStringLiteral("N_start")), QStringLiteral("开始"));
    EXPECT_EQ(texts.value(QStringLiteral("N_set")), QStringLiteral("设置"));
}

}  // namespace
