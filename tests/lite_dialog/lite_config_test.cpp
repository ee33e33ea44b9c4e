// The lite settings dialog over a real js.ini, offscreen, with a recording main window and answered hooks.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>

#include "dialog/click_label.h"
#include "dialog/colour_panel.h"
#include "dialog/file_name_edit.h"
#include "dialog/radio_group.h"
#include "dialog/setting_binder.h"
#include "lite/dialog/lite_config.h"
#include "lite/dialog/lite_open_settings.h"
#include "lite/lite_keys.h"
#include "settings/settings_file.h"
#include "support/temp_home.h"

// Google Test finds this PrintTo overload by argument lookup and uses it in failure messages, so a
// QString shows as quoted UTF-8 text instead of raw bytes.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A lite main window that records what the dialog asked of it.
class RecordingHost : public LiteSettingsCommandHost {
  public:
    // Each getter returns a public field, so a test sets the window state it wants before the
    // dialog or the settings command reads it.
    bool stayOnTop() const override { return onTop; }
    bool fullScreen() const override { return full; }
    // Each preview method only appends one formatted line through Log. A test can then compare the
    // exact sequence of requests, for example "title1 Final debate".
    void previewTitle(int title, const QString& text) override {
        Log(QStringLiteral("title%1 %2").arg(title).arg(text));
    }
    void centreTitle(int title) override { Log(QStringLiteral("centre%1").arg(title)); }
    void previewTimeColour(ColorValue colour) override { Log(QStringLiteral("time colour %1").arg(colour)); }
    void previewBackground(ColorValue colour) override { Log(QStringLiteral("background %1").arg(colour)); }
    void previewOpacity(int transparent) override { Log(QStringLiteral("opacity %1").arg(transparent)); }
    // Always hands back a default font, so the font editor hook in the fixture has a value to edit
    // and return for every label.
    std::optional<LabelFont> labelFont(ConfigLabel) const override { return LabelFont{}; }
    // The label is logged as its integer value. Clicking the note font button yields "font 3",
    // which FieldHandlers expects.
    void setLabelFont(ConfigLabel label, const LabelFont&) override { Log(QStringLiteral("font %1").arg(int(label))); }
    void setNoteText(const QString& text) override { Log(QStringLiteral("note %1").arg(text)); }
    void previewSoundFile(int tag, const QString& file) override {
        Log(QStringLiteral("play %1 %2").arg(tag).arg(file));
    }

    // The next three members are used only by the settings command wrapped around the dialog.
    // customSize and stayOnTop decide whether "on top 0" is logged.
    bool customSize() const override { return custom; }
    void setStayOnTop(bool on) override { Log(QStringLiteral("on top %1").arg(on)); }
    void setHotkeysChanged() override { Log(QStringLiteral("hotkeys changed")); }
    void applySettings() override { Log(QStringLiteral("apply")); }

    // Lines are appended in call order and the tests compare the whole list, so both the text
    // format and the order of calls are checked.
    void Log(const QString& line) { calls << line; }

    // These default to false. SettingsCommandAroundTheDialog sets them for each case, and
    // FieldHandlers sets full to stop the opacity preview.
    bool onTop = false;
    bool full = false;
    bool custom = false;
    QStringList calls;
};

// Every value away from the dialog's defaults, the fonts aside (the fake window's fonts are written).
const QByteArray kFullIni = R"([SYSTEM]
jsMode=1
LiteAutoStop=0
Hotkey=1
Hint=1
AddZero=2
Transparent=200
ShowMode=2
CanotBemini=1
Width=640
Height=480
[TIME]
Time_M_ST1=12
Time_s_ST1=30
Time_M_A11=10
Time_S_A11=15
Time_S_djs1=10
Note_ST1=go
Note_A11=hurry
Note_D1=last seconds
Note_O1=over
[TIMELABEL]
MaoHao=0
TLC0=255
TLC1=65280
TLC6=16711680
TLC7=12345
[Title1]
Caption=Final debate
Center=0
[Title2]
Caption=Round two
Center=0
[NOTELABEL]
Text_AutoStop=Done
Text_Stop1=Used
Text_Stop2=Over by
[BK]
BKC0=1
BKC1=2
BKC6=3
BKC7=4
BKF0=a.bmp
BKF1=b.bmp
BKF6=c.bmp
BKF7=d.bmp
BKBMP0=1
BKBMP1=0
BKBMP6=1
BKBMP7=1
[Flash]
F1=1
F7=1
[SOUND]
SF0=start.wav
SF1=alarm.wav
SF6=tick.wav
SF7=end.wav
[Hotkey]
start=Ctrl+F5
pause=Shift+F8
stop=Alt+S
)";

// The fixture builds the dialog over a js.ini in a temporary home, with this recording host and
// hooks that answer without user input. Open must run before any other helper, because they all
// dereference dialog or settings.
class LiteConfigTest : public ::testing::Test {
  protected:
    // An empty argument writes no file, so the dialog reads whatever js.ini the home already
    // holds. Each call replaces both the SettingsFile and the dialog, which lets one test reopen
    // with new contents.
    void Open(const QByteArray& ini = {}) {
        if (!ini.isEmpty())
            home.write(QStringLiteral("js.ini"), ini);
        settings = std::make_unique<SettingsFile>(home.file(QStringLiteral("js.ini")));
        // The hooks are rebuilt on every call, but they capture this fixture, so messages and
        // colourAnswer are shared by every dialog it opens.
        dialog = std::make_unique<TfrmConfig>(*settings, host, nullptr, Hooks());
    }
    // These hooks stand in for the modal boxes, so the tests run without a user.
    DialogHooks Hooks() {
        DialogHooks h;
        // Records caption and text joined by one space and answers Ok. A test expects, for
        // example, the caption, a space, then the refusal text.
        h.message = [this](QMessageBox::Icon, const QString& caption, const QString& text,
                           QMessageBox::StandardButtons) {
            messages << caption + u' ' + text;
            return QMessageBox::Ok;
        };
        // Returns whatever the current test set. std::nullopt acts as a cancelled colour chooser.
        h.colour = [this](QWidget*, const QColor&) { return colourAnswer; };
        // Returns the font unchanged, so a font edit still reaches setLabelFont without changing
        // anything.
        h.fontEditor = [](QWidget*, const LabelFont& f) { return std::optional<LabelFont>(f); };
        // An empty file name, as if the open dialog were cancelled.
        h.openFile = [](QWidget*, const QString&, const QString&, const QString&) { return QString(); };
        return h;
    }
    // Looks up a dialog child by object name. EXPECT_NE rather than ASSERT records a missing
    // widget by name and lets the test go on, returning null.
    template <class W>
    W* Child(const char* name) const {
        W* w = dialog->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString Raw(const char* section, const char* key) const {
        return settings->ReadString(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<none>"));
    }
    // Clicking the OK button runs the dialog's own accept path, including its checks and the save.
    void Ok() { Child<QPushButton>("btnok")->click(); }

    // Members are destroyed in reverse order, so the dialog is destroyed before the settings and
    // host it was given, and the home is destroyed last.
    TempHome home;
    RecordingHost host;
    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<TfrmConfig> dialog;
    QStringList messages;
    // Starts empty, meaning a cancelled colour, until a test sets an answer.
    std::optional<QColor> colourAnswer;
};

// Runs on an absent js.ini, so only the binding itself is checked, not any values.
TEST_F(LiteConfigTest, EveryTableControlIsBound) {
    Open();
    // The binder reports its own problems, and they are printed one per line if any appear.
    EXPECT_TRUE(dialog->binder().problems().isEmpty()) << dialog->binder().problems().join(u'\n').toStdString();
    // Every row of the lite table with a control is bound, but the stage and jsMode, which the dialog moves.
    const auto bound = dialog->binder().boundKeys();
    // Rows are skipped if they have no control, or are in the TIME section, or are jsMode. The
    // dialog moves those keys itself instead of binding them.
    for (const keys::Spec* row : keys::lite::All()) {
        if (row->control == nullptr || QLatin1StringView(row->section) == "TIME" ||
            row == &keys::lite::sys::jsMode.spec)
            continue;
        // A row counts as bound only if both the section and the key match exactly one of the
        // binder's key names.
        const bool found = std::any_of(bound.begin(), bound.end(), [&](const SettingBinder::KeyName& k) {
            return k.section == QLatin1StringView(row->section) && k.key == QLatin1StringView(row->key);
        });
        EXPECT_TRUE(found) << row->section << '/' << row->key;
    }
}

// OK without changes: every line of the file stays as it was, and nothing outside the lite keys is added.
TEST_F(LiteConfigTest, OkWithoutChangesKeepsEveryValue) {
    // kFullIni sets nearly every key away from its default. A save that rewrote any of them from a
    // widget that had lost its value would show up here.
    Open(kFullIni);
    Ok();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    const QString written = QString::fromUtf8(home.read(QStringLiteral("js.ini")));
    // Splitting on '\n' leaves an empty final piece after the trailing newline, which is skipped.
    // Order and section placement are not checked, only that each line is present.
    for (const QByteArray& line : kFullIni.split('\n')) {
        if (!line.isEmpty()) {
            // The appended newline anchors the end of the value, so "Width=640" does not match a
            // longer value that starts the same way.
            EXPECT_TRUE(written.contains(QString::fromUtf8(line) + u'\n')) << line.toStdString();
        }
    }
}

// A fresh js.ini gets what the window shows for absent keys (OK changes no look); the keys the lite edition
// leaves alone stay absent.
TEST_F(LiteConfigTest, OkOnAFreshFileWritesWhatTheWindowShows) {
    Open();
    Ok();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // The second half lists keys outside the lite edition, such as phase 2 colours, stop colours
    // (BKC1x) and other hotkeys. They prove that OK writes no more than the lite table.
    const Case cases[] = {
        {"SYSTEM", "jsMode", "0"},
        {"SYSTEM", "LiteAutoStop", "1"},
        {"SYSTEM", "Transparent", "255"},
        {"SYSTEM", "ShowMode", "0"},
        {"SYSTEM", "Width", "800"},
        {"SYSTEM", "Height", "600"},
        {"TIME", "Time_M_ST1", "5"},
        {"TIME", "Time_S_ST1", "0"},
        {"TIME", "Time_M_A11", "0"},
        {"TIME", "Time_S_djs1", "0"},
        {"TIME", "Note_ST1", ""},
        {"TIMELABEL", "MaoHao", "1"},
        {"BK", "BKC0", "15780518"},
        {"BK", "BKC1", "15780518"},
        {"BK", "BKC6", "15780518"},
        {"BK", "BKC7", "15780518"},
        {"Hotkey", "start", "F5"},
        {"Hotkey", "pause", "F8"},
        {"Hotkey", "stop", "F9"},
        {"NOTELABEL", "Text_AutoStop", "时间到"},
        {"Title2", "Caption", "ZODudev Title 2"},
        {"Flash", "F7", "0"},
        {"SOUND", "SF7", ""},
        // Never written by the lite edition.
        {"BK", "BKC2", "<none>"},
        {"BK", "BKC10", "<none>"},
        {"BK", "BKC17", "<none>"},
        {"Flash", "F2", "<none>"},
        {"SOUND", "SF2", "<none>"},
        {"SOUND", "SF8", "<none>"},
        {"Hotkey", "focus", "<none>"},
        {"Hotkey", "hide", "<none>"},
        {"TIME", "Time_M_ST", "<none>"},
        {"SYSTEM", "OverTimeMode", "<none>"},
        {"SYSTEM", "TransparentWhenOnlyTime", "<none>"},
        {"Timelable", "Center", "<none>"},
        {"TIMELABEL", "Center", "<none>"},
        {"NOTELABEL", "Over", "<none>"},
    };
    // Raw reads through the same SettingsFile the dialog saved with, so each value is checked as
    // that class reads it back.
    for (const Case& c : cases)
        EXPECT_EQ(Raw(c.section, c.key), QString::fromUtf8(c.value)) << c.section << '/' << c.key;
    // Only the section TIME is written. No numbered section name appears.
    EXPECT_FALSE(settings->SectionExists(QStringLiteral("TIME1")));
    // The standard seconds are written with a small s.
    EXPECT_TRUE(home.read(QStringLiteral("js.ini")).contains("\nTime_s_ST1=0"));
}

// " 正计时" (index 0) is true, " 倒计时" (index 1) false, both ways.
TEST_F(LiteConfigTest, TimingModeRadioIsTheBoolean) {
    // shown is the radio index expected after loading, chosen is the index set before OK, and
    // written is the jsMode value expected afterwards.
    struct Case {
        QByteArray stored;
        int shown;
        int chosen;
        const char* written;
    };
    // Index 0 pairs with jsMode=1 and index 1 with jsMode=0. The third file has no jsMode at all
    // and still shows index 1.
    const Case cases[] = {
        {"[SYSTEM]\njsMode=1\n", 0, 1, "0"},
        {"[SYSTEM]\njsMode=0\n", 1, 0, "1"},
        {"[SYSTEM]\nShowMode=0\n", 1, 0, "1"},  // absent: counting down
    };
    // Each Open overwrites js.ini with the case's text, so a value saved by the previous case
    // cannot carry over.
    for (const Case& c : cases) {
        Open(c.stored);
        // RadioGroup is the project's radio group widget. Its itemIndex and setItemIndex are its
        // selected-index accessors.
        auto* mode = Child<RadioGroup>("RadioGroup_mode");
        EXPECT_EQ(mode->itemIndex(), c.shown) << c.stored.toStdString();
        mode->setItemIndex(c.chosen);
        Ok();
        EXPECT_EQ(Raw("SYSTEM", "jsMode"), QString::fromLatin1(c.written)) << c.stored.toStdString();
    }
}

// Setting both standard minutes and seconds to zero must stop the save. An unrelated edit is added
// to prove that nothing at all is written.
TEST_F(LiteConfigTest, ZeroStandardTimeIsRefusedAndNothingWritten) {
    Open(kFullIni);
    Child<QSpinBox>("SE_M_ST")->setValue(0);
    Child<QSpinBox>("SE_S_ST")->setValue(0);
    Child<QLineEdit>("title1")->setText(QStringLiteral("changed"));
    Ok();
    // Exactly one message, and the check compares the whole list, so a second warning would fail
    // the test too.
    EXPECT_EQ(messages, QStringList{QStringLiteral("提示 标准时间不能为零！")});
    // The bytes must be identical to what Open wrote, so not even a partial write is allowed.
    EXPECT_EQ(home.read(QStringLiteral("js.ini")), kFullIni);
    // The refused OK leaves the dialog open with all its edits. That is why the same dialog can be
    // saved below.
    EXPECT_NE(dialog->result(), QDialog::Accepted);

    // With a time again the same dialog saves.
    Child<QSpinBox>("SE_S_ST")->setValue(20);
    Ok();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Raw("TIME", "Time_S_ST1"), QStringLiteral("20"));
    EXPECT_EQ(Raw("Title1", "Caption"), QStringLiteral("changed"));
}

// Cancel after an edit must leave the file byte for byte as Open wrote it.
TEST_F(LiteConfigTest, CancelWritesNothing) {
    Open(kFullIni);
    Child<QLineEdit>("title1")->setText(QStringLiteral("changed"));
    Child<QPushButton>("btncancel")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // The file is compared with kFullIni itself, so a rewrite that kept the same values but
    // changed bytes would also fail.
    EXPECT_EQ(home.read(QStringLiteral("js.ini")), kFullIni);
}

// pptButton is found on the tab widget itself rather than by name. Its visibility follows the
// current page.
TEST_F(LiteConfigTest, SlideShowButtonOnlyOnTheSecondPageSetsTimeOnly) {
    Open();
    // The button starts hidden because the first page is current.
    auto* ppt = dialog->pptButton();
    EXPECT_TRUE(ppt->isHidden());
    dialog->pages()->setCurrentIndex(1);
    EXPECT_FALSE(ppt->isHidden());
    ppt->click();
    // The click selects the RB_mini radio button and checks cb_CanMinimaze. OK then stores them as
    // ShowMode 1 and CanotBemini 1.
    EXPECT_TRUE(Child<QRadioButton>("RB_mini")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>("cb_CanMinimaze")->isChecked());
    dialog->pages()->setCurrentIndex(0);
    EXPECT_TRUE(ppt->isHidden());
    Ok();
    // Going back to page 0 only hides the button. The choices it made still reach the file.
    EXPECT_EQ(Raw("SYSTEM", "ShowMode"), QStringLiteral("1"));
    EXPECT_EQ(Raw("SYSTEM", "CanotBemini"), QStringLiteral("1"));
}

// Each item plays its own field through the window; a missing or empty file only shows the message.
TEST_F(LiteConfigTest, PlayMenuPreviewsTheFieldOrReportsAMissingFile) {
    // Four bytes are enough: the test only needs a file that exists and is not empty.
    home.write(QStringLiteral("here.wav"), "RIFF");
    const QString here = home.file(QStringLiteral("here.wav"));
    const QString missing = home.file(QStringLiteral("gone.wav"));
    Open();
    struct Case {
        const char* item;
        const char* field;
        QString file;
        QString call;  // empty: the message instead
    };
    // Each menu item passes its own tag to the window (1, 2, 7 or 8) with its own field's file. A
    // missing file and an empty field both give the message and no play.
    const Case cases[] = {
        {"N_Start", "sound_st", here, QStringLiteral("play 1 ") + here},
        {"N_alarm", "sound_a1", here, QStringLiteral("play 2 ") + here},
        {"N_djs", "sound_djs", here, QStringLiteral("play 7 ") + here},
        {"N_over", "sound_over", here, QStringLiteral("play 8 ") + here},
        {"N_Start", "sound_st", missing, {}},
        {"N_over", "sound_over", QString(), {}},
    };
    const QList<QAction*> items = dialog->playMenu()->actions();
    // ASSERT stops the test if the menu has a different number of items, because the cases below
    // look items up by name.
    ASSERT_EQ(items.size(), 4);
    for (const Case& c : cases) {
        host.calls.clear();
        messages.clear();
        // Every file field is cleared first, so only the case's field holds a name. An item that
        // read another field would find it empty and show the message.
        for (FileNameEdit* f : dialog->findChildren<FileNameEdit*>())
            f->setText(QString());
        Child<FileNameEdit>(c.field)->setText(c.file);
        // The action is found by object name inside the menu and triggered directly.
        dialog->playMenu()->findChild<QAction*>(QString::fromLatin1(c.item))->trigger();
        // Exactly one of the two lists is non-empty for each case: a play call or the missing-file
        // message.
        EXPECT_EQ(host.calls, c.call.isEmpty() ? QStringList{} : QStringList{c.call}) << c.item;
        EXPECT_EQ(messages, c.call.isEmpty() ? QStringList{QStringLiteral("提示 文件不存在！")} : QStringList{})
            << c.item;
    }
}

// A colour panel asks the hook, previews on the window and is saved; a cancelled colour changes nothing.
TEST_F(LiteConfigTest, ColourPanelsGoThroughTheHooks) {
    // kFullIni supplies the colours that must survive, such as BKC7=4 for the cancelled panel.
    Open(kFullIni);
    struct Case {
        const char* panel;
        std::optional<QColor> answer;
        const char* call;  // nullptr: none
        const char* key;
        const char* value;
    };
    // The expected numbers put red in the low byte. Blue (0,0,255) becomes 16711680 and red
    // (255,0,0) becomes 255.
    const Case cases[] = {
        {"color_a11", QColor(0, 0, 255), "background 16711680", "BKC1", "16711680"},
        {"c_time_djs", QColor(255, 0, 0), "time colour 255", "TLC6", "255"},
        {"color_over1", std::nullopt, nullptr, "BKC7", "4"},
    };
    for (const Case& c : cases) {
        host.calls.clear();
        // The fixture's colour hook returns this value, so std::nullopt makes the chooser look
        // cancelled.
        colourAnswer = c.answer;
        auto* panel = Child<ColourPanel>(c.panel);
        // The dialog's handler is called directly with the panel, instead of sending a mouse
        // double click.
        dialog->ColourPanelDblClick(panel);
        EXPECT_EQ(host.calls, c.call ? QStringList{QString::fromLatin1(c.call)} : QStringList{}) << c.panel;
    }
    Ok();
    for (const Case& c : cases) {
        // The section comes from the key's first letter: TLC keys live in TIMELABEL and BKC keys
        // in BK.
        const QString section =
            QString::fromLatin1(c.key).startsWith(u'T') ? QStringLiteral("TIMELABEL") : QStringLiteral("BK");
        EXPECT_EQ(settings->ReadString(section, QString::fromLatin1(c.key), {}), QString::fromLatin1(c.value)) << c.key;
    }
}

// Each block drives one handler through its signal and checks the widgets or host calls it leaves
// behind.
TEST_F(LiteConfigTest, FieldHandlers) {
    Open(kFullIni);
    // Leaving the standard minutes limits the alarm minutes.
    Child<QSpinBox>("SE_M_ST")->setValue(7);
    emit Child<QSpinBox>("SE_M_ST")->editingFinished();
    EXPECT_EQ(Child<QSpinBox>("SE_M_A1")->value(), 7);
    EXPECT_EQ(Child<QSpinBox>("SE_M_A1")->maximum(), 7);

    // A double click on a column caption empties its four fields, and only those.
    emit Child<ClickLabel>("lbl10")->doubleClicked();
    for (const char* f : {"sound_st", "sound_a1", "sound_djs", "sound_over"})
        EXPECT_EQ(Child<FileNameEdit>(f)->text(), QString()) << f;
    EXPECT_EQ(Child<FileNameEdit>("FilenameEdt_bmp_st")->text(), QStringLiteral("a.bmp"));
    emit Child<ClickLabel>("lbl6")->doubleClicked();
    for (const char* f : {"FilenameEdt_bmp_st", "FilenameEdt_bmp_a1", "FilenameEdt_bmp_djs", "FilenameEdt_bmp_over"})
        EXPECT_EQ(Child<FileNameEdit>(f)->text(), QString()) << f;

    // The opacity previews outside full screen only; the note font shows its sample.
    host.calls.clear();
    // 120 is previewed. Once host.full is true, 130 is not, so only one opacity line appears.
    Child<QSpinBox>("se_transparent")->setValue(120);
    host.full = true;
    Child<QSpinBox>("se_transparent")->setValue(130);
    // The note font button first sets the sample text on the note, then hands the font to the
    // window. That gives two lines in that order.
    Child<QPushButton>("FlatButton_textfont")->click();
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("opacity 120"), QStringLiteral("note Hint Lable"),
                                       QStringLiteral("font 3")}));
}

// The command: stay-on-top is dropped in custom-size mode only; a changed hotkey box is passed on; the
// settings load follows OK and Cancel.
TEST_F(LiteConfigTest, SettingsCommandAroundTheDialog) {
    // touchHotkeys clicks the hotkey check box inside the running dialog. The calls list is the
    // whole expected record for that run.
    struct Case {
        bool onTop;
        bool custom;
        bool touchHotkeys;
        QStringList calls;
    };
    // Case 1: on top and custom size, so stay-on-top is turned off. Case 2: not custom, so nothing
    // happens. Case 3: a changed hotkey box reports before apply.
    const Case cases[] = {
        {true, true, false, {QStringLiteral("on top 0"), QStringLiteral("apply")}},
        {true, false, false, {QStringLiteral("apply")}},
        {false, true, true, {QStringLiteral("hotkeys changed"), QStringLiteral("apply")}},
    };
    // LiteAction_setExecute builds its own dialog. Open is called here only to create the
    // SettingsFile it needs.
    Open();
    for (const Case& c : cases) {
        host.calls.clear();
        host.onTop = c.onTop;
        host.custom = c.custom;
        bool dialogOnTop = false;
        // The lambda takes the place of running the dialog modally. It inspects and changes the
        // live dialog, then returns Rejected without user input.
        const int result = LiteAction_setExecute(*settings, host, nullptr, Hooks(), [&](TfrmConfig& d) {
            // The dialog's stay-on-top flag mirrors the host's state read when the command starts.
            dialogOnTop = d.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            if (c.touchHotkeys)
                d.findChild<QCheckBox*>(QStringLiteral("cb_hotkey"))->click();
            return int(QDialog::Rejected);
        });
        // The command passes the dialog's result through unchanged.
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_EQ(dialogOnTop, c.onTop);
        // "apply" appears in every case even though each dialog was cancelled. The settings load
        // runs after both OK and Cancel.
        EXPECT_EQ(host.calls, c.calls);
    }
}

}  // namespace
