// The page "滚动/动态标题二" inside the settings dialog: the list as the editor keeps it, import and export
// through the dialog's hooks, and the marquee previews on the main window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <functional>

#include "dialog/marquee_page.h"
#include "dialog/unt_Config.h"
#include "display/marquee/import_export.h"
#include "display/marquee/message_text.h"
#include "fake_config_host.h"
#include "settings/settings_file.h"
#include "support/temp_home.h"

// Gives gtest a readable form for QString in failure output: the text as UTF-8 between double
// quotes.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// One message box the dialog asked for, captured by the hooks instead of being shown.
struct Shown {
    QMessageBox::Icon icon;
    QString caption;
    QString text;
};

class MarqueePageTest : public ::testing::Test {
  protected:
    // Each call writes a fresh js.ini and then builds settings before the dialog, which is
    // constructed over them and the host; list is looked up again for each new dialog.
    void Open(const QByteArray& ini) {
        home.write(QStringLiteral("js.ini"), ini);
        settings = std::make_unique<SettingsFile>(home.file(QStringLiteral("js.ini")));
        dialog = std::make_unique<Tfrm_Config>(*settings, host, nullptr, Hooks());
        list = Control<QListWidget>("listbox");
    }
    // Routes the dialog's message boxes and file dialogs into the fixture: each message is
    // recorded in shown and answered with answer, and both the open and save hooks log "title |
    // filter" in asked and return nextFile, so a test sets answer and nextFile before clicking.
    DialogHooks Hooks() {
        DialogHooks h;
        h.message = [this](QMessageBox::Icon icon, const QString& caption, const QString& text,
                           QMessageBox::StandardButtons) {
            shown.push_back({icon, caption, text});
            return answer;
        };
        const auto ask = [this](QWidget*, const QString& title, const QString&, const QString& filter) {
            asked << title + QStringLiteral(" | ") + filter;
            return nextFile;
        };
        h.openFile = ask;
        h.saveFile = ask;
        return h;
    }
    template <class T = QWidget>
    T* Control(const char* name) const {
        // Finds a control by object name and records a non-fatal failure naming it when it is
        // absent; the caller still receives the null pointer.
        T* w = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Click(const char* button) { Control<QPushButton>(button)->click(); }
    QStringList ListItems() const {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    QString Label() const { return Control<QLabel>("lbl_marquee")->text(); }
    QString Stored(const QString& key) const {
        return settings->ReadString(QStringLiteral("Marquee"), key, QStringLiteral("<absent>"));
    }
    // Keeps only host calls that contain "marquee ", which leaves out the title, font and sound
    // previews.
    QStringList MarqueePreviews() const { return host.calls.filter(QStringLiteral("marquee ")); }

    TempHome home;
    FakeConfigHost host;
    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<Tfrm_Config> dialog;
    QListWidget* list = nullptr;
    std::vector<Shown> shown;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    QString nextFile;
    QStringList asked;
};

TEST_F(MarqueePageTest, ListShowsMessagesUpToTheFirstEmptyOneAndOkSavesJustThose) {
    // Entry 3 is empty, so the list stops at "two" and entries 4 and 5 never show; OK then saves a
    // count of 2 with just those two messages.
    Open("[Marquee]\nMarQueeCount=5\n1=one\n2=two\n3=\n4=four\n5=five\n");
    dialog->show();
    EXPECT_EQ(ListItems(), (QStringList{"one", "two"}));
    // The label reads selected row, counted from 1, over the count, with 0 while no row is
    // selected.
    EXPECT_EQ(Label(), "0/2");
    EXPECT_EQ(Control<QLabel>("lbl_separator_note")->text(), QString::fromUtf8(marquee::kSeparatorLine));

    dialog->btnokClick();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Stored("1"), "one");
    EXPECT_EQ(Stored("2"), "two");
    EXPECT_EQ(Stored("MarQueeCount"), "2");
    EXPECT_EQ(Stored("4"), "four");  // beyond the count: left in the file, hidden from every reader
    EXPECT_TRUE(host.calls.contains(QStringLiteral("marquee count 2")));
}

// One step of the list test: the action to run, then the items, current row, label text and edit
// text expected after it.
struct ListStep {
    const char* what;
    std::function<void()> run;
    QStringList items;
    int row;
    QString label;
    QString edit;
};

// Each button acts on the editor; the list, its current row, the label and the edit box show what it holds.
TEST_F(MarqueePageTest, ListButtonsShowWhatTheEditorHolds) {
    Open("[Marquee]\nMarQueeCount=3\n1=a\n2=b\n3=c\n");
    dialog->show();
    QLineEdit* edit = Control<QLineEdit>("edt_Marquee");
    const auto type = [edit](const char* text) { edit->setText(QString::fromUtf8(text)); };
    // Steps run in order on shared state, each starting where the previous one left the list:
    // after "up", b sits at row 0, three clicks on down move it to row 2, and the third click, at
    // the bottom, changes nothing.
    const ListStep steps[] = {
        {"shown", [] {}, {"a", "b", "c"}, -1, "0/3", ""},
        {"select b", [this] { list->setCurrentRow(1); }, {"a", "b", "c"}, 1, "2/3", "b"},
        {"up", [this] { Click("btn_up"); }, {"b", "a", "c"}, 0, "1/3", "b"},
        {"down to the bottom and past it",
         [this] {
             for (int i = 0; i < 3; ++i)
                 Click("btn_down");
         },
         {"a", "c", "b"},
         2,
         "3/3",
         "b"},
        {"append keeps the blanks",
         [&] {
             // Text is appended exactly as typed, blanks included; the edit box empties and the
             // selection stays on row 2.
             type(" d ");
             Click("btn_Insert");
         },
         {"a", "c", "b", " d "},
         2,
         "3/4",
         ""},
        {"append of blanks does nothing",
         [&] {
             // Text made only of blanks adds nothing and stays in the edit box.
             type("  ");
             Click("btn_Insert");
         },
         {"a", "c", "b", " d "},
         2,
         "3/4",
         "  "},
        {"separator, then replace the selected",
         [&] {
             type("x");
             // The separator button appends the separator to the edit text, and btn_edit then
             // replaces the selected row with the result.
             Click("btn_separate");
             EXPECT_EQ(edit->text(), "x‖");
             Click("btn_edit");
         },
         {"a", "c", "x‖", " d "},
         2,
         "3/4",
         ""},
        {"delete", [this] { Click("btn_delete"); }, {"a", "c", " d "}, -1, "0/3", ""},
        {"clear answered No",
         [this] {
             // Clear asks before acting, and answered No it leaves the items in place.
             answer = QMessageBox::No;
             Click("BitBtn_Clear");
         },
         {"a", "c", " d "},
         -1,
         "0/0",
         ""},
        {"clear answered Yes",
         [this] {
             answer = QMessageBox::Yes;
             Click("BitBtn_Clear");
         },
         {},
         -1,
         "0/0",
         ""},
    };
    for (const ListStep& s : steps) {
        SCOPED_TRACE(s.what);
        s.run();
        EXPECT_EQ(ListItems(), s.items);
        // The page's own list and its editor's selection are checked alongside the widget, so what
        // is shown and what is kept cannot drift apart.
        EXPECT_EQ(dialog->marqueePage().messages(), s.items);
        EXPECT_EQ(list->currentRow(), s.row);
        EXPECT_EQ(dialog->marqueePage().editor().selected(), s.row);
        EXPECT_EQ(Label(), s.label);
        EXPECT_EQ(edit->text(), s.edit);
    }
    // Only the two Clear clicks asked anything, and both used the same warning caption and
    // question.
    ASSERT_EQ(shown.size(), 2u);
    for (const Shown& s : shown) {
        EXPECT_EQ(s.icon, QMessageBox::Warning);
        EXPECT_EQ(s.caption, QString::fromUtf8(marquee::kClearCaption));
        EXPECT_EQ(s.text, QString::fromUtf8(marquee::kClearQuestion));
    }
    // After the Yes answer cleared the list, OK saves a count of 0.
    dialog->btnokClick();
    EXPECT_EQ(Stored("MarQueeCount"), "0");
}

// One import: the file bytes, the expected list, and whether the list is cut to kMaxMessages with
// a warning.
struct ImportCase {
    const char* what;
    QByteArray bytes;
    QStringList items;
    bool cut;
};

TEST_F(MarqueePageTest, ImportReplacesTheListWithTheFileLines) {
    // kMaxMessages copies of "x", the expected list when the file holds one line more than that.
    const QStringList full(marquee::kMaxMessages, QStringLiteral("x"));
    // A byte order mark, CR LF endings and GBK bytes must each decode to the text a plain UTF-8
    // file would give, and a separator inside a line is kept as text.
    const ImportCase cases[] = {
        {"UTF-8", "你好\n世界‖标题\n", {"你好", "世界‖标题"}, false},
        {"UTF-8 with a byte-order mark and CR LF",
         "\xEF\xBB\xBF"
         "a\r\nb",
         {"a", "b"},
         false},
        {"GBK", "\xC4\xE3\xBA\xC3\r\nab\r\n", {"你好", "ab"}, false},
        {"more lines than a list holds", QByteArray("x\n").repeated(marquee::kMaxMessages + 1), full, true},
    };
    Open("[Marquee]\nMarQueeCount=1\n1=old\n");
    nextFile = home.file(QStringLiteral("in.txt"));
    // The same in.txt is rewritten before each click, and each import replaces the whole list,
    // starting with the single "old" entry.
    for (const ImportCase& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        home.write(QStringLiteral("in.txt"), c.bytes);
        Click("btn_imp_marquee");
        EXPECT_EQ(ListItems(), c.items);
        // An import leaves no row selected, so the label always starts with 0.
        EXPECT_EQ(Label(), QStringLiteral("0/%1").arg(c.items.size()));
        if (c.cut) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].icon, QMessageBox::Warning);
            EXPECT_EQ(shown[0].text, marquee::TruncatedNotice(marquee::kMaxMessages));
        } else {
            EXPECT_TRUE(shown.empty());
        }
    }
    // Only the first file request is checked: the import title together with the page's file
    // filter.
    EXPECT_EQ(asked.first(), QStringLiteral("导入滚动信息 | ") + QString::fromUtf8(marquee::kFileFilter));
}

TEST_F(MarqueePageTest, ImportThatCannotReadTheFileLeavesTheListAsItWas) {
    Open("[Marquee]\nMarQueeCount=2\n1=a\n2=b\n");
    // A folder with a text file's name, so opening it as a file fails.
    QDir().mkpath(home.file(QStringLiteral("folder.txt")));
    const struct {
        const char* what;
        QString path;
        bool message;
    } cases[] = {
        {"cancelled", QString(), false},
        {"missing", home.file(QStringLiteral("missing.txt")), true},
        {"a folder", home.file(QStringLiteral("folder.txt")), true},
    };
    // A row is selected first, to show that a failed or cancelled import keeps the selection as
    // well as the items.
    list->setCurrentRow(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        nextFile = c.path;
        Click("btn_imp_marquee");
        EXPECT_EQ(ListItems(), (QStringList{"a", "b"}));
        EXPECT_EQ(list->currentRow(), 1);
        EXPECT_EQ(Label(), "2/2");
        // Cancelling, an empty path, stays silent; a missing path or a folder gives one warning
        // whose text names the path.
        ASSERT_EQ(shown.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(shown[0].icon, QMessageBox::Warning);
            EXPECT_TRUE(shown[0].text.contains(c.path)) << shown[0].text.toStdString();
        }
    }
}

TEST_F(MarqueePageTest, ExportWritesOneLinePerMessageAndImportReadsThemBack) {
    Open("[Marquee]\nMarQueeCount=3\n1=欢迎\n2=下一位‖主讲人\n3=Speaker 3\n");
    const QStringList messages{"欢迎", "下一位‖主讲人", "Speaker 3"};
    nextFile = home.file(QStringLiteral("out.txt"));
    // Export writes each message on its own line in UTF-8, with a line end after the last one as
    // well.
    Click("btn_exp_marquee");
    EXPECT_EQ(asked, QStringList{QStringLiteral("导出滚动信息 | ") + QString::fromUtf8(marquee::kFileFilter)});
    EXPECT_EQ(home.read(QStringLiteral("out.txt")), QStringLiteral("欢迎\n下一位‖主讲人\nSpeaker 3\n").toUtf8());
    EXPECT_TRUE(shown.empty());

    answer = QMessageBox::Yes;
    Click("BitBtn_Clear");
    ASSERT_TRUE(ListItems().isEmpty());
    // nextFile still names out.txt, so the import reads back the file just written.
    Click("btn_imp_marquee");
    EXPECT_EQ(ListItems(), messages);

    shown.clear();
    // No folder on this path exists, so export cannot create the file and must warn without
    // changing the list.
    nextFile = home.file(QStringLiteral("no/such/folder/out.txt"));
    Click("btn_exp_marquee");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(shown[0].text.contains(nextFile)) << shown[0].text.toStdString();
    EXPECT_EQ(ListItems(), messages);
}

// The control to focus, the key to press on it, and the single host call that one press must log.
struct PreviewCase {
    const char* control;
    int key;
    QString logged;
};

// Each user change previews once; filling the controls, at opening or again later, previews nothing.
TEST_F(MarqueePageTest, SettingsPreviewOnceForEachUserChangeAndNeverWhileLoading) {
    const QByteArray ini =
        "[Marquee]\nVisible=1\nMode=1\nWidth=300\nHeight=90\nDelay=20\nStep=2\n[SYSTEM]\nMarqueeID=3\n";
    // Filling the controls from the ini must log no marquee preview.
    Open(ini);
    EXPECT_EQ(MarqueePreviews(), QStringList{});
    ASSERT_EQ(Control<QSpinBox>("edt_width_marquee")->value(), 300);

    // Each press moves one control by one step: width 300 up to 301, then height 90 down to 89, so
    // each size log also carries the other dimension's current value; the MarqueeID press logs the
    // size again, still 301 and 89.
    const PreviewCase cases[] = {
        {"CB_ShowMarquee", Qt::Key_Space, "marquee visible 0"},
        {"cb_MarqueeMode", Qt::Key_Down, "marquee mode 2"},
        {"edt_width_marquee", Qt::Key_Up, "marquee size 301 90"},
        {"edt_height_marquee", Qt::Key_Down, "marquee size 301 89"},
        {"edt_delay", Qt::Key_Up, "marquee delay 21"},
        {"edt_step", Qt::Key_Down, "marquee step 1"},
        {"edt_MarqueeID", Qt::Key_Up, "marquee size 301 89"},
    };
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.control);
        // Cleared before each press, and compared whole rather than filtered, so no other call may
        // fire alongside the expected one.
        host.calls.clear();
        QWidget* control = Control(c.control);
        QTest::keyClick(control, Qt::Key(c.key));
        EXPECT_EQ(host.calls, QStringList{c.logged});
    }

    host.calls.clear();
    // Reloading over the edited controls puts the width back to the file's 300, since nothing was
    // saved, and still logs no marquee preview.
    dialog->LoadDialogSettings();
    EXPECT_EQ(Control<QSpinBox>("edt_width_marquee")->value(), 300);
    EXPECT_EQ(MarqueePreviews(), QStringList{});
}

}  // namespace
