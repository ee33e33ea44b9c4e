// The English texts fit: the main window's menu and buttons and every page of the settings dialog, rendered
// offscreen with the translator installed. Screenshots go to <temp>/tickora_english/ for a look by eye.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTranslator>
#include <iostream>

#include "app/main.h"
#include "dialog/config_host.h"
#include "dialog/fake_config_host.h"
#include "dialog/unt_Config.h"
#include "lite/dialog/lite_config.h"
#include "settings/settings_file.h"
#include "support/manual_clock.h"
#include "support/temp_home.h"

namespace {

// The folder is created on each call, and creating a folder that already exists is harmless. The
// result of mkpath is not checked, so a failure shows up only when Save cannot write the file.
QString ShotFolder() {
    const QString folder = QDir::temp().filePath(QStringLiteral("tickora_english"));
    QDir().mkpath(folder);
    return folder;
}

void Save(QWidget* w, const QString& name) {
    const QString path = ShotFolder() + u'/' + name + QStringLiteral(".png");
    // grab() renders the widget into a pixmap even offscreen. ASSERT_TRUE inside this void helper
    // ends only Save, not the test that called it.
    ASSERT_TRUE(w->grab().save(path)) << path.toStdString();
    std::cout << "screenshot: " << path.toStdString() << std::endl;
}

// Any widget that is neither a label nor a button gives an empty text, and Clipped skips empty
// texts.
QString TextOf(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    return {};
}

// Visible labels, check boxes, radio buttons and push buttons narrower than their text needs: the text is
// clipped or elided. Word-wrapped labels break their lines instead and are left out.
QStringList Clipped(QWidget* root) {
    QStringList out;
    // findChildren searches the whole tree. Widgets on tab pages that are not current are not
    // visible and are skipped, which is why ExpectPagesFit brings each page to the front before
    // calling this.
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        auto* label = qobject_cast<QLabel*>(w);
        const bool checked = label != nullptr || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
                             qobject_cast<QPushButton*>(w);
        // A label with a pixmap shows the image rather than its text, so its text width is not
        // measured.
        if (!checked || (label && (label->wordWrap() || !label->pixmap().isNull())) || TextOf(w).isEmpty())
            continue;
        // For example, a size hint of 120 on a widget 100 wide adds the line: name "text": needs
        // 120, has 100.
        if (w->sizeHint().width() > w->width())
            out << QStringLiteral("%1 \"%2\": needs %3, has %4")
                       .arg(w->objectName(), TextOf(w))
                       .arg(w->sizeHint().width())
                       .arg(w->width());
    }
    return out;
}

class EnglishLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The translator is installed before any widget is built, so the texts set up in
        // constructors already come out in English.
        ASSERT_TRUE(english.load(QStringLiteral(":/i18n/tickora_en.qm")));
        QCoreApplication::installTranslator(&english);
    }
    // Removing the translator keeps it from reaching later tests in the same process, which expect
    // the untranslated texts.
    void TearDown() override { QCoreApplication::removeTranslator(&english); }

    QTranslator english;
    TempHome home;
    ManualClock clock;
};

TEST_F(EnglishLayoutTest, TheMainWindowsMenuAndButtonsFit) {
    Tfrmmain window(clock);
    window.show();
    // Processing pending events lets the layout assign final sizes before the widths are compared.
    QApplication::processEvents();
    EXPECT_EQ(Clipped(&window), QStringList());
    Save(&window, QStringLiteral("main_window"));

    QMenu* menu = window.popupMenu();
    // The menu is shown first, because the widths returned by actionGeometry are measured from its
    // laid-out state.
    menu->popup(QPoint(0, 0));
    QApplication::processEvents();
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        // The width the text needs is measured with the menu's own font and compared with the
        // width of the action's rectangle.
        const int need = menu->fontMetrics().horizontalAdvance(a->text());
        EXPECT_LE(need, menu->actionGeometry(a).width()) << a->text().toStdString();
    }
    EXPECT_LE(menu->width(), 400) << "an unwieldy menu";
    Save(menu, QStringLiteral("main_menu"));
    menu->hide();
}

// Every page of a dialog, inner tabs included, fits; each is saved as <name>_<n>.png.
void ExpectPagesFit(QWidget& dialog, const char* tabs, const QString& name) {
    dialog.show();
    QApplication::processEvents();
    // The tab widget is looked up by object name anywhere in the dialog. ASSERT_NE ends only this
    // helper, not the test.
    auto* outer = dialog.findChild<QTabWidget*>(QString::fromLatin1(tabs));
    ASSERT_NE(outer, nullptr);
    // The counter runs across all pages. For example, a first page with 3 inner tabs and a plain
    // second page produce shots _1 to _3 and then _4.
    int shot = 0;
    for (int i = 0; i < outer->count(); ++i) {
        outer->setCurrentIndex(i);
        QApplication::processEvents();
        // A page may hold tabs of its own: each of them is looked at.
        auto* inner = outer->widget(i)->findChild<QTabWidget*>();
        // A page without inner tabs gets exactly one pass.
        for (int k = 0; k < (inner ? inner->count() : 1); ++k) {
            if (inner) {
                inner->setCurrentIndex(k);
                QApplication::processEvents();
            }
            // Clipped walks the whole dialog, but only the current outer page and its current
            // inner tab are visible.
            EXPECT_EQ(Clipped(&dialog), QStringList()) << outer->tabText(i).toStdString();
            Save(&dialog, QStringLiteral("%1_%2").arg(name).arg(++shot));
        }
    }
}

// The lite dialog's host: nothing to preview.
class QuietLiteHost : public LiteConfigHost {
  public:
    bool stayOnTop() const override { return false; }
    bool fullScreen() const override { return true; }
    void previewTitle(int, const QString&) override {}
    void centreTitle(int) override {}
    void previewTimeColour(ColorValue) override {}
    void previewBackground(ColorValue) override {}
    void previewOpacity(int) override {}
    // A default LabelFont is returned rather than nullopt, so font controls have a value to show.
    std::optional<LabelFont> labelFont(ConfigLabel) const override { return LabelFont{}; }
    void setLabelFont(ConfigLabel, const LabelFont&) override {}
    void setNoteText(const QString&) override {}
    void previewSoundFile(int, const QString&) override {}
};

TEST_F(EnglishLayoutTest, EveryPageOfTheSettingsDialogFits) {
    SettingsFile settings(home.file(QStringLiteral("js.ini")));
    RecordingConfigHost<ConfigHost> host;
    // The dialog reads js.ini from this test's TempHome, and it has no parent widget.
    Tfrm_Config dialog(settings, host, nullptr, DialogHooks{});
    ExpectPagesFit(dialog, "PageContro", QStringLiteral("settings"));
}

TEST_F(EnglishLayoutTest, EveryPageOfTheLiteSettingsDialogFits) {
    SettingsFile settings(home.file(QStringLiteral("js.ini")));
    QuietLiteHost host;
    TfrmConfig dialog(settings, host, nullptr, DialogHooks{});
    ExpectPagesFit(dialog, "PageControl1", QStringLiteral("lite_settings"));
}

}  // namespace
