// The settings dialog over a real js.ini, offscreen, with a recording main window and answered hooks.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <variant>

#include "dialog/click_label.h"
#include "dialog/colour_panel.h"
#include "dialog/file_name_edit.h"
#include "dialog/hotkey_edit.h"
#include "dialog/open_settings.h"
#include "dialog/radio_group.h"
#include "dialog/setting_binder.h"
#include "dialog/sound_page.h"
#include "dialog/stage_time_page.h"
#include "dialog/stage_timeline.h"
#include "dialog/unt_Config.h"
#include "dialog/write_order.h"
#include "fake_config_host.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"
#include "support/key_values.h"
#include "support/temp_home.h"

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

struct Shown {
    QMessageBox::Icon icon;
    QString caption;
    QString text;
};

class ConfigDialogTest : public ::testing::Test {
  protected:
    void Open(const QByteArray& ini = {}) { OpenAt(home.file(QStringLiteral("js.ini")), ini); }
    void OpenAt(const QString& path, const QByteArray& ini = {}) {
        if (!ini.isEmpty())
            home.write(QStringLiteral("js.ini"), ini);
        settings = std::make_unique<SettingsFile>(path);
        dialog = std::make_unique<Tfrm_Config>(*settings, host, nullptr, Hooks());
    }
    DialogHooks Hooks() {
        DialogHooks h;
        h.message = [this](QMessageBox::Icon icon, const QString& caption, const QString& text,
                           QMessageBox::StandardButtons) {
            shown.push_back({icon, caption, text});
            return answer;
        };
        h.colour = [this](QWidget*, const QColor& initial) {
            askedColour = initial;
            return nextColour;
        };
        h.fontEditor = [this](QWidget*, const LabelFont& initial) {
            editedFont = initial;
            return nextFont;
        };
        h.openFile = [this](QWidget*, const QString& title, const QString&, const QString& filter) {
            askedFile = title + QStringLiteral(" | ") + filter;
            return nextFile;
        };
        return h;
    }
    template <class T = QWidget>
    T* Control(const char* name) const {
        T* w = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString Stored(const QString& section, const QString& key) const {
        return settings->ReadString(section, key, QStringLiteral("<absent>"));
    }
    QByteArray FileBytes() const { return home.read(QStringLiteral("js.ini")); }

    TempHome home;
    FakeConfigHost host;
    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<Tfrm_Config> dialog;
    std::vector<Shown> shown;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    std::optional<QColor> nextColour;
    QColor askedColour;
    std::optional<LabelFont> nextFont;
    LabelFont editedFont;
    QString nextFile;
    QString askedFile;
};

// ---- the key table, bound

TEST_F(ConfigDialogTest, EveryKeyWithAControlIsBoundAndHasItsPlaceInTheWriteOrder) {
    Open();
    EXPECT_TRUE(dialog->binder().problems().isEmpty()) << dialog->binder().problems().join(u'\n').toStdString();
    QSet<QString> bound;
    for (const SettingBinder::KeyName& k : dialog->binder().boundKeys())
        bound << (k.section + u'/' + k.key).toLower();
    QSet<QString> ordered;
    for (const write_order::Step& step : write_order::Steps()) {
        if (const auto* key = std::get_if<write_order::KeyStep>(&step))
            ordered << (key->section + u'/' + key->name).toLower();
    }
    EXPECT_EQ(bound, ordered);
    // Every row that names a control, apart from those its page moves itself, is among them.
    for (const keys::Spec& row : keys::All()) {
        if (row.control == nullptr || row.shape != keys::Shape::Single || QLatin1StringView(row.control) == u"listbox")
            continue;
        EXPECT_TRUE(bound.contains(QStringLiteral("%1/%2").arg(row.section, row.key).toLower())) << row.key;
    }
}

using test_values::NonDefault;

TEST_F(ConfigDialogTest, EveryValueSurvivesOpenAndOk) {
    Open();  // to learn the bound keys
    std::map<std::pair<QString, QString>, QString> expected;
    QMap<QString, QStringList> sections;
    int index = 0;
    for (const SettingBinder::KeyName& k : dialog->binder().boundKeys()) {
        const keys::Spec* spec = keys::Find(k.section, k.key);
        ASSERT_NE(spec, nullptr);
        const QString value = NonDefault(*spec, k.key, index++);
        expected[{k.section, k.key}] = value;
        sections[k.section] << k.key + u'=' + value;
    }
    sections[QStringLiteral("TIME1")] << QStringList{
        "Time_M_ST=12", "Time_s_ST=30", "T1=1", "Time_M_A1=2", "Time_S_A1=10",  "T2=1",     "Time_M_A2=7",
        "Time_S_A2=0",  "T3=0",         "T4=0", "T6=1",        "Time_S_djs=15", "Name=开场"};
    sections[QStringLiteral("Marquee")] << QStringList{"1=欢迎", "2=下一位‖主讲人", "MarQueeCount=2"};
    QByteArray ini;
    for (auto it = sections.begin(); it != sections.end(); ++it)
        ini += ("[" + it.key() + "]\n" + it.value().join(u'\n') + "\n").toUtf8();
    dialog.reset();
    Open(ini);
    // Everything OK writes must come from the controls.
    for (const QString& section : sections.keys())
        settings->EraseSection(section);

    dialog->btnokClick();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    for (const auto& [name, value] : expected)
        EXPECT_EQ(Stored(name.first, name.second), value)
            << name.first.toStdString() << "/" << name.second.toStdString();
    const StagePage stage = LoadStageIntoDialog(*settings, 1);
    EXPECT_EQ(stage.standardMinutes, 12);
    EXPECT_EQ(stage.standardSeconds, 30);
    EXPECT_EQ(stage.alarmTotal(1), 420);
    EXPECT_EQ(stage.finalSeconds, 15);
    EXPECT_EQ(stage.name, QStringLiteral("开场"));
    EXPECT_EQ(Stored("Marquee", "2"), QStringLiteral("下一位‖主讲人"));
    EXPECT_EQ(Stored("Marquee", "MarQueeCount"), "2");
    EXPECT_TRUE(host.calls.contains(QStringLiteral("marquee count 2")));
}

// OK without a change changes no look: an absent key is written as the window reads it; the dialog's own
// proposal only where the window computes the value (the custom window's size and place).
TEST_F(ConfigDialogTest, FreshInstallationConfirmedWritesWhatTheWindowShows) {
    Open();
    dialog->btnokClick();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    for (const SettingBinder::KeyName& k : dialog->binder().boundKeys()) {
        const keys::Spec* spec = keys::Find(k.section, k.key);
        const char* expected = spec->mainDefault != nullptr ? spec->mainDefault : spec->dialogDefault;
        EXPECT_EQ(Stored(k.section, k.key), QString::fromUtf8(expected))
            << k.section.toStdString() << "/" << k.key.toStdString();
    }
    // Where the dialog once proposed otherwise: auto-close switched on, the titles emptied, and the final
    // seconds and overtime backgrounds painted in the digits' colours of a typical face.
    EXPECT_EQ(Stored("SYSTEM", "AutoClosePPT"), "0");
    EXPECT_EQ(Stored("SYSTEM", "AutoClosePPTSecs"), "0");
    EXPECT_EQ(Stored("Title1", "Caption"), QStringLiteral("Quenby工作室"));
    EXPECT_EQ(Stored("BK", "BKC7"), "15780518");
    EXPECT_EQ(Stored("BK", "BKC17"), "-16777214");
    EXPECT_EQ(Stored("SYSTEM", "Width"), "800");
    // The stage: 5:00 and the name made of "阶段" and its number; the fonts of the labels.
    EXPECT_EQ(Stored("TIME1", "Time_M_ST"), "5");
    EXPECT_EQ(Stored("TIME1", "Name"), QStringLiteral("阶段1"));
    EXPECT_EQ(Stored("Title1", "FontName"), LabelFont{}.font.family());
    EXPECT_EQ(Stored("Marquee", "MarQueeCount"), "0");
}

TEST_F(ConfigDialogTest, ValuesOutsideTheControlsOpenAsTheNearestValidOnesAndAreSavedSo) {
    Open(
        "[SYSTEM]\njsMode=9\nShowMode=7\nTransparent=10\nAddZero=-3\nMarqueeID=5000\ndatetimeformat=qqq\n"
        "[BK]\nBKC0=abc\nColorStyle=12\n[Hotkey]\nstart=Ctrl+Nothing\npause=Alt+\n"
        "[TIME1]\nTime_M_ST=5000\nTime_S_A1=99\n");
    EXPECT_EQ(Control<RadioGroup>("RadioGroup_mode")->itemIndex(), 2);
    EXPECT_TRUE(Control<QRadioButton>("RB_user")->isChecked());
    EXPECT_EQ(Control<QSlider>("TrackBar1")->value(), 60);
    EXPECT_EQ(Control<QComboBox>("cbb_add")->currentIndex(), 0);
    EXPECT_EQ(Control<ColourPanel>("color_st1")->value(), 15780518);
    EXPECT_TRUE(Control<HotkeyEdit>("HotKey_start")->keySequence().isEmpty());
    EXPECT_EQ(Control<QComboBox>("cbb_datetimeformat")->currentText(), "qqq");
    EXPECT_EQ(Control<QSpinBox>("SE_M_ST")->value(), 1000);

    dialog->btnokClick();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    const std::pair<const char*, const char*> written[][2] = {
        {{"SYSTEM", "jsMode"}, {"2", nullptr}},       {{"SYSTEM", "ShowMode"}, {"2", nullptr}},
        {{"SYSTEM", "Transparent"}, {"60", nullptr}}, {{"SYSTEM", "AddZero"}, {"0", nullptr}},
        {{"SYSTEM", "MarqueeID"}, {"999", nullptr}},  {{"BK", "BKC0"}, {"15780518", nullptr}},
        {{"BK", "ColorStyle"}, {"9", nullptr}},       {{"Hotkey", "start"}, {"", nullptr}},
        {{"Hotkey", "pause"}, {"", nullptr}},         {{"TIME1", "Time_M_ST"}, {"1000", nullptr}},
        {{"TIME1", "Time_S_A1"}, {"59", nullptr}},
    };
    for (const auto& w : written)
        EXPECT_EQ(Stored(w[0].first, w[0].second), QString::fromLatin1(w[1].first)) << w[0].second;
}

// ---- OK refused

TEST_F(ConfigDialogTest, StageValidationKeepsTheDialogOpenAndWritesNothing) {
    Open("[TIME1]\nTime_M_ST=5\nT1=0\nT2=1\nTime_M_A2=2\n");
    const QByteArray before = FileBytes();
    dialog->show();
    Control<QLineEdit>("title1")->setText(QStringLiteral("改过"));
    dialog->btnokClick();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].icon, QMessageBox::Information);
    EXPECT_EQ(shown[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(shown[0].text, QStringLiteral("请从报警1到报警4依次勾选！"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(FileBytes(), before);
}

// A planned start that is no time of day is told at OK, the field focused, and nothing is written; empty is fine.
TEST_F(ConfigDialogTest, APlannedStartMustBeATimeOfDayOrEmpty) {
    Open();
    const QByteArray before = FileBytes();
    dialog->show();
    auto* start = Control<QLineEdit>("edt_ScheduleStart");
    for (const char* bad : {"25:00", "nine", "9"}) {
        shown.clear();
        start->setText(QString::fromLatin1(bad));
        dialog->btnokClick();
        ASSERT_EQ(shown.size(), 1u) << bad;
        EXPECT_TRUE(shown[0].text.contains(QString::fromLatin1(bad))) << shown[0].text.toStdString();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(FileBytes(), before);
    }
    shown.clear();
    start->setText(QStringLiteral(" 9:05 "));
    dialog->btnokClick();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Stored(QStringLiteral("Schedule"), QStringLiteral("Start")), QStringLiteral("9:05"));
}

TEST_F(ConfigDialogTest, RefusedWriteShowsTheErrorAndKeepsTheDialogOpen) {
    OpenAt(home.file(QStringLiteral("missing/js.ini")));
    dialog->show();
    Control<QLineEdit>("title1")->setText(QStringLiteral("保留"));
    dialog->btnokClick();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(shown[0].text, QStringLiteral("Unable to write to ") + home.file(QStringLiteral("missing/js.ini")));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Control<QLineEdit>("title1")->text(), QStringLiteral("保留"));
    EXPECT_FALSE(host.calls.contains(QStringLiteral("marquee count 0")));
}

TEST_F(ConfigDialogTest, AFailureHalfWayThroughTheSaveLeavesTheFileAsItWas) {
    // The first title's texture picture cannot be written (a folder holds its name): the keys written
    // before it must not reach the file either.
    Open("[SYSTEM]\njsMode=1\n[Title1]\nCaption=旧\n");
    const QByteArray before = FileBytes();
    QDir().mkpath(home.file(QStringLiteral("Title1.jpg")));
    LabelFont textured;
    textured.effect.texture = true;
    textured.effect.texturePicture = QImage(4, 4, QImage::Format_RGB32);
    host.fonts[ConfigLabel::Title1] = textured;
    Control<RadioGroup>("RadioGroup_mode")->setItemIndex(0);
    Control<QLineEdit>("title1")->setText(QStringLiteral("新"));
    dialog->show();
    dialog->btnokClick();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(settings->ReadInteger("SYSTEM", "jsMode", -1), 1);
}

TEST_F(ConfigDialogTest, CancelWritesNothing) {
    Open("[SYSTEM]\nHint=0\n");
    const QByteArray before = FileBytes();
    Control<QCheckBox>("cb_hint")->setChecked(true);
    dialog->show();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(FileBytes(), before);
}

// ---- the stage page

TEST_F(ConfigDialogTest, OkWithAnEmptyStageNameStoresTheStageNumber) {
    host.stage = 2;
    Open("[TIME2]\nTime_M_ST=3\n");
    EXPECT_EQ(Control<QComboBox>("cb_groups")->currentText(), "2");
    EXPECT_EQ(Control<QSpinBox>("SE_M_ST")->value(), 3);
    dialog->btnokClick();
    EXPECT_EQ(Stored("TIME2", "Name"), QStringLiteral("阶段2"));
    EXPECT_EQ(Stored("TIME1", "Name"), "<absent>");
}

TEST_F(ConfigDialogTest, StageOneCannotBeDeletedAndOthersAreErasedAtOnce) {
    Open("[TIME1]\nTime_M_ST=7\n[TIME3]\nTime_M_ST=9\nName=c\n");
    auto* del = Control<QToolButton>("btn_del_group");
    del->click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("阶段1不能被删除！"));
    dialog->stagePage().selectStage(3);
    EXPECT_EQ(Control<QSpinBox>("SE_M_ST")->value(), 9);
    del->click();
    EXPECT_FALSE(settings->SectionExists("TIME3"));
    EXPECT_EQ(dialog->stagePage().selectedStage(), 1);
    EXPECT_EQ(Control<QSpinBox>("SE_M_ST")->value(), 7);
}

TEST_F(ConfigDialogTest, TimerModeTurnsTheTimelineAndSaveStageRefreshesIt) {
    Open("[SYSTEM]\njsMode=1\n[TIME1]\nTime_M_ST=10\nT1=1\nTime_M_A1=2\n");
    StageTimeline* gauge = dialog->gauge();
    EXPECT_TRUE(gauge->scale().visible);
    EXPECT_DOUBLE_EQ(gauge->scale().alarm[0], 8.0);
    Control<RadioGroup>("RadioGroup_mode")->button(0)->click();  // count up
    EXPECT_DOUBLE_EQ(gauge->scale().alarm[0], 2.0);

    Control<QSpinBox>("SE_M_ST")->setValue(0);
    Control<QSpinBox>("SE_S_ST")->setValue(50);
    Control<QCheckBox>("cb_a1")->setChecked(false);
    Control<QPushButton>("btn_saveGroups")->click();
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(gauge->scale().visible);
    EXPECT_EQ(Stored("TIME1", "Time_S_ST"), "50");
    EXPECT_EQ(Stored("TIME1", "Name"), QStringLiteral("阶段1"));
}

TEST_F(ConfigDialogTest, LeavingTheMinuteFieldsLimitsTheAlarmMinutes) {
    Open("[TIME1]\nTime_M_ST=8\nTime_M_A1=3\nTime_M_A2=9\n");
    dialog->stagePage().SE_M_STExit();
    EXPECT_EQ(Control<QSpinBox>("SE_M_A2")->maximum(), 8);
    EXPECT_EQ(Control<QSpinBox>("SE_M_A2")->value(), 8);  // above the new limit: the nearest one
    dialog->stagePage().SE_M_A1Exit();
    EXPECT_EQ(Control<QSpinBox>("SE_M_A2")->minimum(), 3);
}

// ---- each handler kind once

TEST_F(ConfigDialogTest, ColourPanelsAskForAColourAndPreviewItByTheirTag) {
    Open();
    host.calls.clear();
    nextColour = QColor(255, 0, 0);
    emit Control<ColourPanel>("color_a11")->doubleClicked();
    EXPECT_EQ(askedColour, ColorFromValue(15780518));
    EXPECT_EQ(Control<ColourPanel>("color_a11")->value(), 255);
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("gradient 255 -16777214")});

    nextColour = QColor(0, 0, 255);
    emit Control<ColourPanel>("color_over2")->doubleClicked();
    emit Control<ColourPanel>("c_time_djs")->doubleClicked();
    EXPECT_EQ(host.calls.mid(1),
              (QStringList{QStringLiteral("gradient 15780518 16711680"), QStringLiteral("time colour 16711680")}));
    nextColour.reset();  // cancelled: nothing changes
    emit Control<ColourPanel>("color_st1")->doubleClicked();
    EXPECT_EQ(Control<ColourPanel>("color_st1")->value(), 15780518);
    EXPECT_EQ(host.calls.size(), 3);
}

TEST_F(ConfigDialogTest, CaptionDoubleClicksFillTheirColumns) {
    Open(
        "[Sound]\nSF0=a.wav\nSF1=b.wav\nSF7=c.wav\nSF8=p.wav\nSF9=q.wav\nSF5=s.wav\n"
        "[TIMELABEL]\nTLC0=255\n[BK]\nBKC3=100\nBKF4=x.png\n[NOTELABEL]\nText_ST=n\n");
    emit Control<ClickLabel>("lbl10")->doubleClicked();
    for (const char* cleared : {"sound_st", "sound_a1", "sound_over"})
        EXPECT_EQ(Control<FileNameEdit>(cleared)->text(), "") << cleared;
    for (const char* kept : {"sound_pause", "sound_continue", "sound_stop"})
        EXPECT_NE(Control<FileNameEdit>(kept)->text(), "") << kept;
    emit Control<ClickLabel>("Label28")->doubleClicked();
    EXPECT_EQ(Control<ColourPanel>("c_time_over")->value(), 255);
    emit Control<ClickLabel>("lbl15")->doubleClicked();
    EXPECT_EQ(Control<ColourPanel>("color_A32")->value(), 100);
    emit Control<ClickLabel>("lbl6")->doubleClicked();
    EXPECT_EQ(Control<FileNameEdit>("FilenameEdt_bmp_a4")->text(), "");
    emit Control<ClickLabel>("lbl8")->doubleClicked();
    EXPECT_EQ(Control<QLineEdit>("note_st")->text(), "");
}

TEST_F(ConfigDialogTest, FontButtonsEditTheLabelAtOnceAndCancelChangesNothing) {
    Open("[TimeLabel]\nFontName=LCD\n");
    host.calls.clear();
    Control<QPushButton>("btn_font_1")->click();  // cancelled
    EXPECT_TRUE(host.calls.isEmpty());

    LabelFont chosen;
    chosen.font.setFamily(QStringLiteral("Serif"));
    nextFont = chosen;
    Control<QPushButton>("FlatButton_textfont")->click();
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("note 提示文字"), QStringLiteral("font 3 Serif")}));
    Control<QPushButton>("btn_font_timelabel")->click();
    EXPECT_EQ(editedFont.font.family(), QStringLiteral("LCD"));  // the stored name, not the label's
    dialog->btnokClick();
    EXPECT_EQ(Stored("NoteLabel", "FontName"), QStringLiteral("Serif"));
}

TEST_F(ConfigDialogTest, HotkeyEditsAndTheirSwitchSetHotkeysChanged) {
    Open();
    EXPECT_FALSE(dialog->HotkeysChanged());
    auto* start = Control<HotkeyEdit>("HotKey_start");
    EXPECT_EQ(ShortcutToText(start->shortcut()), "F5");
    QTest::keyClick(start, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(dialog->HotkeysChanged());
    // A key js.ini has no name for is refused once the edit settles; the last combination is kept.
    auto* stop = Control<HotkeyEdit>("HotKey_stop");
    QTest::keyClick(stop, Qt::Key_A);
    QTest::keyClick(stop, Qt::Key_B);
    emit stop->editingFinished();
    EXPECT_EQ(stop->keySequence(), QKeySequence(QStringLiteral("B")));
    QTest::keyClick(stop, Qt::Key_Exclam, Qt::ShiftModifier);
    emit stop->editingFinished();
    EXPECT_EQ(ShortcutToText(stop->shortcut()), "B");
    dialog->btnokClick();
    EXPECT_EQ(Stored("Hotkey", "start"), "Ctrl+Alt+K");
    EXPECT_EQ(Stored("Hotkey", "stop"), "B");

    dialog.reset();
    Open();
    Control<QCheckBox>("cb_hotkey")->click();
    EXPECT_TRUE(dialog->HotkeysChanged());
}

TEST_F(ConfigDialogTest, PreviewsActOnTheMainWindow) {
    Open("[Title1]\nCenter=1\nCaption=\n[Title2]\nCenter=0\nCaption=\n");
    host.calls.clear();
    QTest::keyClicks(Control<QLineEdit>("title1"), "A");
    QTest::keyClicks(Control<QLineEdit>("title2"), "B");
    Control<QCheckBox>("cb_Center_Title2")->click();
    Control<QSlider>("TrackBar1")->setValue(200);
    Control<QComboBox>("cb_color_style")->setCurrentIndex(2);
    emit Control<QComboBox>("cb_color_style")->activated(2);
    EXPECT_EQ(host.calls, (QStringList{"title1 A", "centre1", "title2 B", "centre2", "opacity 200", "color style 2"}));

    host.full = true;  // full screen: the opacity stays
    host.calls.clear();
    Control<QSlider>("TrackBar1")->setValue(100);
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(ConfigDialogTest, DateTimePatternIsShownWhenLeftInSystemTimeMode) {
    Open("[SYSTEM]\njsMode=2\n");
    host.calls.clear();
    auto* pattern = Control<QComboBox>("cbb_datetimeformat");
    pattern->setEditText(QStringLiteral("hh:nn"));
    emit pattern->lineEdit()->editingFinished();
    EXPECT_EQ(host.calls, (QStringList{"stop tick", "date time hh:nn"}));
}

TEST_F(ConfigDialogTest, SlideShowPresetAndTheOvertimeCaptions) {
    Open();
    EXPECT_TRUE(Control<QPushButton>("btn_ppt")->isVisibleTo(dialog.get()));
    Control<QPushButton>("btn_ppt")->click();
    EXPECT_TRUE(Control<QRadioButton>("RB_mini")->isChecked());
    for (const char* box : {"cb_CanMinimaze", "cb_Transparent", "cb_ConnPPT"})
        EXPECT_TRUE(Control<QCheckBox>(box)->isChecked()) << box;
    emit Control<ClickLabel>("lbl_reset")->clicked();
    EXPECT_EQ(Control<RadioGroup>("RzRadioGroup_OvertimeMode")->itemIndex(), 2);
    emit Control<ClickLabel>("lbl_NextGroup")->clicked();
    EXPECT_EQ(Control<RadioGroup>("RzRadioGroup_OvertimeMode")->itemIndex(), 3);
    dialog->outerPages()->setCurrentIndex(2);
    EXPECT_FALSE(Control<QPushButton>("btn_ppt")->isVisibleTo(dialog.get()));
}

TEST_F(ConfigDialogTest, SoundTestPlaysTheFileOrSpeaksTheSampleAsTheUnsavedModesSay) {
    Open("[SYSTEM]\nRemainTime=1\n[Sound]\nSF0=/x/start.wav\nSF9=/x/go.wav\n");
    host.calls.clear();
    QMenu* menu = dialog->soundPage().testMenu();
    ASSERT_EQ(menu->actions().size(), 10);
    EXPECT_EQ(menu->actions().last()->text(), QStringLiteral("停止声音文件"));
    menu->actions()[0]->trigger();
    Control<RadioGroup>("Soundmode_a")->setItemIndex(1);
    Control<RadioGroup>("RG_BSmode")->setItemIndex(0);
    menu->actions()[2]->trigger();  // alarm 2
    menu->actions()[8]->trigger();  // continue
    EXPECT_EQ(host.calls, (QStringList{"play 1 /x/start.wav", "speak 2 elapsed", "play 10 /x/go.wav"}));
}

TEST_F(ConfigDialogTest, FilePickersHoldTheChosenPath) {
    host.onTop = true;  // the dialog stays on top: it steps aside for the open dialog
    Open();
    dialog->show();
    nextFile = QStringLiteral("/pictures/sky.jpg");
    bool visibleWhileChoosing = true;
    Control<FileNameEdit>("FilenameEdt_bmp_a2")
        ->setChooser([&](QWidget*, const QString&, const QString&, const QString&) {
            visibleWhileChoosing = dialog->isVisible();
            return nextFile;
        });
    Control<FileNameEdit>("FilenameEdt_bmp_a2")->browse();
    EXPECT_FALSE(visibleWhileChoosing);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Control<FileNameEdit>("FilenameEdt_bmp_a2")->text(), nextFile);
    Control<FileNameEdit>("FilenameEdt_bmp_a3")->browse();
    EXPECT_TRUE(askedFile.startsWith(QStringLiteral("请选择背景文件 | Image Files(")));
    nextFile.clear();  // cancelled
    Control<FileNameEdit>("sound_djs")->browse();
    EXPECT_EQ(askedFile, QStringLiteral("请选择要播放的文件 | 声音文件 (*.wav *.WAV *.mid *.MID *.midi *.MIDI *.mp3 "
                                        "*.MP3 *.wma *.WMA)"));
    EXPECT_EQ(Control<FileNameEdit>("sound_djs")->text(), "");
}

TEST_F(ConfigDialogTest, MarqueeListStopsAtTheFirstEmptyMessageAndShorterListsKeepTheRest) {
    Open("[Marquee]\nMarQueeCount=5\n1=a\n2=b\n3=\n4=d\n5=e\n");
    auto* list = Control<QListWidget>("listbox");
    ASSERT_EQ(list->count(), 2);
    list->setCurrentRow(0);
    Control<QPushButton>("btn_delete")->click();
    dialog->btnokClick();
    EXPECT_EQ(Stored("Marquee", "1"), "b");
    EXPECT_EQ(Stored("Marquee", "2"), "b");
    EXPECT_EQ(Stored("Marquee", "4"), "d");
    EXPECT_EQ(Stored("Marquee", "MarQueeCount"), "1");
}

// ---- the command "设置"

class CommandHost : public RecordingConfigHost<SettingsCommandHost> {
  public:
    void setStayOnTop(bool on) override {
        onTop = on;
        Log(QStringLiteral("on top %1").arg(on));
    }
    bool lcdOn() const override { return lcd; }
    void clickLcd() override {
        lcd = !lcd;
        Log(QStringLiteral("lcd %1").arg(lcd));
    }
    void setHotkeysChanged() override { Log(QStringLiteral("hotkeys changed")); }
    void applySettings() override { Log(QStringLiteral("apply")); }

    bool lcd = false;
};

TEST(SettingsCommandTest, OpeningSequenceAroundTheDialog) {
    TempHome home;
    SettingsFile settings(home.file(QStringLiteral("js.ini")));
    CommandHost host;
    host.onTop = true;
    host.lcd = true;
    bool dialogOnTop = false;
    const int result = Action_setExecute(settings, host, nullptr, DialogHooks{}, [&](Tfrm_Config& dialog) {
        dialogOnTop = dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        host.Log(QStringLiteral("dialog"));
        dialog.findChild<QCheckBox*>(QStringLiteral("cb_hotkey"))->click();
        dialog.btnokClick();
        return dialog.result();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(dialogOnTop);
    EXPECT_EQ(host.calls, (QStringList{"on top 0", "lcd 0", "stop tick", "dialog", "marquee count 0", "hotkeys changed",
                                       "apply", "lcd 1"}));

    // The LCD face off and no hotkey touched: nothing of that happens.
    host.calls.clear();
    host.lcd = false;
    host.onTop = false;
    Action_setExecute(settings, host, nullptr, DialogHooks{}, [](Tfrm_Config& dialog) {
        dialog.btncancelClick();
        return dialog.result();
    });
    EXPECT_EQ(host.calls, (QStringList{"stop tick", "apply"}));
}

}  // namespace
