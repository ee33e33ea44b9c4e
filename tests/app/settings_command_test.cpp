// The command "设置" on the real main window, offscreen: the dialog is opened through the menu item and
// driven while it is modal; what it saved and what it only previewed is read back from the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "app/main.h"
#include "app/settings_command_host.h"
#include "dialog/font_labels.h"
#include "dialog/setting_binder.h"
#include "dialog/unt_Config.h"
#include "display/aa_label.h"
#include "settings/settings_file.h"
#include "support/key_values.h"
#include "support/manual_clock.h"
#include "support/temp_home.h"

namespace {

// Like the room fixture, but with the default clock and no js.ini unless a test supplies one.
class SettingsCommandTest : public ::testing::Test {
  protected:
    // An empty argument writes no file, so the window starts from whatever the temporary home
    // holds.
    void Start(const QByteArray& ini = {}) {
        if (!ini.isEmpty())
            home.write(QStringLiteral("js.ini"), ini);
        window = std::make_unique<Tfrmmain>(clock);
        window->setMessageHook([this](QMessageBox::Icon, const QString&, const QString& text) {
            messages << text;
            return QMessageBox::Ok;
        });
        window->show();
    }
    // Triggers "设置" and runs `step` on the dialog once it is open; false when no dialog opened.
    // hooks: answers for the font, colour and file dialogs (the command is then run directly).
    bool WithDialog(const std::function<void(Tfrm_Config&)>& step, std::optional<DialogHooks> hooks = {}) {
        bool ran = false;
        QTimer find;  // dies with this call: it never fires into a later test
        find.setSingleShot(true);
        QObject::connect(&find, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<Tfrm_Config*>(QApplication::activeModalWidget());
            // Another modal widget, or none, is left alone and the step is not run.
            if (!dialog)
                return;
            ran = true;
            step(*dialog);
            // A step that left the dialog open, for example after a refused OK, is cancelled so
            // that the modal call can return.
            if (dialog->isVisible())
                dialog->btncancelClick();  // a failed check must not leave the test waiting
        });
        find.start(0);
        // With hooks the command is executed directly, so the font, colour and file dialogs are
        // answered by the hooks instead of opening.
        if (hooks)
            window->settingsCommand().Execute(*hooks);
        else
            window->action(layout::MenuId::N_set)->trigger();
        return ran;
    }
    // Selecting everything first makes the typed text replace the field's content; real key events
    // make the dialog's edit handlers run, and those handlers drive the live preview.
    static void Type(Tfrm_Config& dialog, const char* edit, const QString& text) {
        auto* e = dialog.findChild<QLineEdit*>(QString::fromLatin1(edit));
        ASSERT_NE(e, nullptr) << edit;
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    static void Press(Tfrm_Config& dialog, const char* button) {
        auto* b = dialog.findChild<QAbstractButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    // The file is re-read through a fresh SettingsFile, so only what was saved counts; "<absent>"
    // tells a missing key apart from an empty one.
    QString Stored(const char* section, const char* key) const {
        return SettingsFile(home.file(QStringLiteral("js.ini")))
            .ReadString(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<absent>"));
    }
    QString Title1() const { return window->label(1)->text(); }
    QString TimeText() const { return window->label(5)->text(); }
    bool Enabled(layout::MenuId id) const { return window->action(id)->isEnabled(); }

    TempHome home;
    ManualClock clock;
    std::unique_ptr<Tfrmmain> window;
    QStringList messages;
};

TEST_F(SettingsCommandTest, OkKeepsTheNewTitleOnTheWindowAndInTheFile) {
    Start("[Title1]\nCaption=旧标题\n");
    QString shownWhileOpen;
    ASSERT_TRUE(WithDialog([&](Tfrm_Config& d) {
        Type(d, "title1", QStringLiteral("New title"));
        // Read before OK is pressed, this shows the title is previewed while it is being typed.
        shownWhileOpen = Title1();
        Press(d, "btnok");
    }));
    EXPECT_EQ(shownWhileOpen, QStringLiteral("New title"));
    EXPECT_EQ(Title1(), QStringLiteral("New title"));
    EXPECT_EQ(Stored("Title1", "Caption"), QStringLiteral("New title"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_F(SettingsCommandTest, CancelUndoesThePreviewAndShowsStageOne) {
    Start("[Title1]\nCaption=旧标题\n[TIME1]\nTime_M_ST=3\n[TIME2]\nTime_M_ST=9\n");
    // Stage 2 is selected, so its 9 minutes show as 09:00 before the dialog opens.
    window->g_Execute(2);
    ASSERT_EQ(TimeText(), QStringLiteral("09:00"));
    QString shownWhileOpen;
    ASSERT_TRUE(WithDialog([&](Tfrm_Config& d) {
        Type(d, "title1", QStringLiteral("Preview"));
        shownWhileOpen = Title1();
        Press(d, "btncancel");
    }));
    EXPECT_EQ(shownWhileOpen, QStringLiteral("Preview"));
    EXPECT_EQ(Title1(), QStringLiteral("旧标题"));
    EXPECT_EQ(Stored("Title1", "Caption"), QStringLiteral("旧标题"));
    // After cancel the time shows stage one's 03:00, not the 09:00 of the stage that was selected
    // before.
    EXPECT_EQ(TimeText(), QStringLiteral("03:00"));
}

TEST_F(SettingsCommandTest, TheDialogsMessagesGoThroughTheWindowsHook) {
    // Alarm 2 is ticked while alarm 1 is not, so OK is refused; the dialog stays open and is then
    // cancelled.
    Start("[TIME1]\nTime_M_ST=5\nT1=0\nT2=1\nTime_M_A2=2\n");
    bool openAfterRefusal = false;
    ASSERT_TRUE(WithDialog([&](Tfrm_Config& d) {
        Press(d, "btnok");
        openAfterRefusal = d.isVisible();
        Press(d, "btncancel");
    }));
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(messages, QStringList{QStringLiteral("请从报警1到报警4依次勾选！")});
}

// While the dialog is open a global hotkey clicks the menu items: they must not start a count under it.
TEST_F(SettingsCommandTest, OnlyAReadyTimerOpensTheDialogAndNoCountStartsUnderIt) {
    Start();
    bool startOffWhileOpen = false;
    ASSERT_TRUE(WithDialog([&](Tfrm_Config& d) {
        // Start is read as disabled while the dialog is open, before the hotkey below tries it.
        startOffWhileOpen = !Enabled(layout::MenuId::N_start);
        // The hotkey clicks the disabled Start item, and the engine must still be Ready
        // afterwards.
        window->hotkeyHost().clickItem(HotkeyAction::Start);
        Press(d, "btncancel");
    }));
    EXPECT_TRUE(startOffWhileOpen);
    EXPECT_EQ(window->engine().state(), TimerEngine::State::Ready);
    EXPECT_TRUE(Enabled(layout::MenuId::N_start));
    EXPECT_TRUE(Enabled(layout::MenuId::N_set));

    // Once a count runs, the settings item goes off, and neither the menu nor a direct call opens
    // the dialog.
    window->Action_startExecute();
    EXPECT_FALSE(Enabled(layout::MenuId::N_set));
    EXPECT_FALSE(WithDialog([](Tfrm_Config&) {}));
    window->Action_setExecute();  // called directly it refuses as well
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    window->Action_stopExecute();
    EXPECT_FALSE(Enabled(layout::MenuId::N_set));  // stays off after Stop; Clear enables it
    // Pressing start on the stopped timer turns the settings item back on and lets the dialog
    // open, so this press leaves the timer ready instead of counting.
    window->Action_startExecute();
    EXPECT_TRUE(Enabled(layout::MenuId::N_set));
    EXPECT_TRUE(WithDialog([&](Tfrm_Config& d) { Press(d, "btncancel"); }));
}

TEST_F(SettingsCommandTest, SystemClockStopsWhileOpenAndRunsAgainAfter) {
    // jsMode=2 ticks from start-up; the tick is off while the dialog is open and back on after it
    // closes.
    Start("[SYSTEM]\njsMode=2\n");
    ASSERT_TRUE(window->engine().TickEnabled());
    bool tickingWhileOpen = true;
    ASSERT_TRUE(WithDialog([&](Tfrm_Config& d) {
        tickingWhileOpen = window->engine().TickEnabled();
        Press(d, "btncancel");
    }));
    EXPECT_FALSE(tickingWhileOpen);
    EXPECT_TRUE(window->engine().TickEnabled());
}

TEST_F(SettingsCommandTest, AStayOnTopWindowStepsBackWhileTheDialogStaysOnTop) {
    // ShowMode=2 with CanotBemini=1 starts the window on top; during the dialog only the dialog
    // keeps that flag.
    Start("[SYSTEM]\nShowMode=2\nCanotBemini=1\nWidth=800\nHeight=600\n");
    ASSERT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    bool windowOnTop = true;
    bool dialogOnTop = false;
    ASSERT_TRUE(WithDialog([&](Tfrm_Config& d) {
        windowOnTop = window->windowFlags() & Qt::WindowStaysOnTopHint;
        dialogOnTop = d.windowFlags() & Qt::WindowStaysOnTopHint;
        Press(d, "btncancel");
    }));
    EXPECT_FALSE(windowOnTop);
    EXPECT_TRUE(dialogOnTop);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    // After its flags change back, the window must be shown again and still quit the application
    // when closed.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->testAttribute(Qt::WA_QuitOnClose));
}

TEST_F(SettingsCommandTest, TheHotkeySwitchMarksTheHotkeysChanged) {
    Start();
    ASSERT_TRUE(WithDialog([&](Tfrm_Config& d) {
        // Toggling the hotkey box and pressing OK both stores Hotkey=1 and marks the hotkeys as
        // changed for the window.
        Press(d, "cb_hotkey");
        Press(d, "btnok");
    }));
    EXPECT_TRUE(window->hotkeys().HotkeysChanged());
    EXPECT_EQ(Stored("SYSTEM", "Hotkey"), QStringLiteral("1"));
}

}  // namespace

namespace {

TEST_F(SettingsCommandTest, AFontChosenInTheDialogIsUndoneByCancelAndKeptByOk) {
    Start("[Title1]\nFontSize=30\n");
    DialogHooks hooks;
    // The font hook stands in for the font dialog and returns the label's font at 90 points.
    hooks.fontEditor = [](QWidget*, const LabelFont& initial) -> std::optional<LabelFont> {
        LabelFont chosen = initial;
        chosen.font.setPointSize(90);
        return chosen;
    };
    struct Case {
        const char* closing;
        int shownAfter;
        const char* storedAfter;
    };
    // Cancel runs first, so the OK pass starts again from the file's unchanged 30 points.
    for (const Case& c : {Case{"btncancel", 30, "30"}, Case{"btnok", 90, "90"}}) {
        SCOPED_TRACE(c.closing);
        int sizeWhileOpen = 0;
        ASSERT_TRUE(WithDialog(
            [&](Tfrm_Config& d) {
                Press(d, "btn_font_1");
                sizeWhileOpen = window->label(1)->font().pointSize();
                Press(d, c.closing);
            },
            hooks));
        // In both passes the 90-point font is already on the label while the dialog is open.
        EXPECT_EQ(sizeWhileOpen, 90);
        EXPECT_EQ(window->label(1)->font().pointSize(), c.shownAfter);
        EXPECT_EQ(Stored("Title1", "FontSize"), QString::fromLatin1(c.storedAfter));
    }
}

// The LCD face is off while the dialog is open and comes back only if it was on.
TEST_F(SettingsCommandTest, TheLcdFaceStepsAsideForTheDialogAndReturnsAsItWas) {
    // Each pass builds a fresh window from its own file and destroys it at the end, so the second
    // pass is not affected by the first.
    for (const bool on : {true, false}) {
        Start(on ? "[SYSTEM]\nLCD=1\n" : "[SYSTEM]\nLCD=0\n");
        QString familyWhileOpen;
        ASSERT_TRUE(WithDialog([&](Tfrm_Config&) { familyWhileOpen = window->label(5)->font().family(); }));
        // Whether or not the LCD face was on, the time label does not use it while the dialog is
        // open.
        EXPECT_NE(familyWhileOpen, QStringLiteral("LiquidCrystal"));
        EXPECT_EQ(window->label(5)->font().family() == QStringLiteral("LiquidCrystal"), on);
        EXPECT_EQ(window->action(layout::MenuId::N_LCD)->isChecked(), on);
        window.reset();
    }
}

}  // namespace

namespace {

// Every key the dialog writes, set to a value other than its default, with the parts that can be switched
// off (marquee, LCD face, GIF, slide-show link, remote access, hotkeys) all off or all on. OK without a
// touch must leave the file as it was: a part switched off keeps what the user set while it was on.
class DialogKeepsTheFileTest : public SettingsCommandTest, public ::testing::WithParamInterface<bool> {
  protected:
    QByteArray FullIni(bool partsOn) {
        QMap<QString, QStringList> sections;
        int index = 0;
        // The keys the dialog binds, learnt from a dialog opened on an empty file.
        Start();
        std::vector<SettingBinder::KeyName> bound;
        EXPECT_TRUE(WithDialog([&](Tfrm_Config& d) {
            bound = d.binder().boundKeys();
            Press(d, "btncancel");
        }));
        window.reset();
        for (const SettingBinder::KeyName& k : bound) {
            // Each bound key must have a spec; NonDefault gets a running index so that keys of the
            // same kind receive different values.
            const keys::Spec* spec = keys::Find(k.section, k.key);
            EXPECT_NE(spec, nullptr);
            if (spec != nullptr)
                sections[k.section] << k.key + u'=' + test_values::NonDefault(*spec, k.key, index++);
        }
        // Any earlier line for the key is dropped before the new one is added, so each key appears
        // once and the last value set wins.
        const auto set = [&](const QString& section, const QString& key, const QString& value) {
            QStringList& lines = sections[section];
            lines.erase(
                std::remove_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(key + u'='); }),
                lines.end());
            lines << key + u'=' + value;
        };
        const QString on = partsOn ? QStringLiteral("1") : QStringLiteral("0");
        set(QStringLiteral("Marquee"), QStringLiteral("Visible"), on);
        set(QStringLiteral("SYSTEM"), QStringLiteral("LCD"), on);
        set(QStringLiteral("SYSTEM"), QStringLiteral("ConnPPT"), on);
        set(QStringLiteral("SYSTEM"), QStringLiteral("Hotkey"), on);
        set(QStringLiteral("Remote"), QStringLiteral("Enabled"), on);
        set(QStringLiteral("Remote"), QStringLiteral("Listen"), QStringLiteral("127.0.0.1"));
        set(QStringLiteral("Remote"), QStringLiteral("Port"),
            QString::number(20000 + QCoreApplication::applicationPid() % 20000));
        set(QStringLiteral("Remote"), QStringLiteral("TokenHash"), QString(64, u'a'));
        set(QStringLiteral("BK"), QStringLiteral("GIFFile"), partsOn ? QStringLiteral("/none/spin.gif") : QString());
        set(QStringLiteral("SYSTEM"), QStringLiteral("ShowMode"), QStringLiteral("2"));  // the link follows shows
        // Every label's font, including the hidden marquee's, and bold italic digits under the LCD face.
        int label = 0;
        // Labels are counted from 1, so the second label gets size 22, colour 0x204060 and angle
        // 2, and no two labels share their values.
        for (const FontLabel& f : kFontLabels) {
            const QString section = QString::fromLatin1(f.section.section);
            ++label;
            sections[section] << QStringList{QStringLiteral("FontSize=%1").arg(20 + label),
                                             QStringLiteral("FontName=Liberation Serif"),
                                             QStringLiteral("FontColor=%1").arg(0x102030 * label),
                                             QStringLiteral("FontStyle=[fsBold,fsItalic]"),
                                             QStringLiteral("Alpha=90"),
                                             QStringLiteral("Blur=5"),
                                             QStringLiteral("Noise=3"),
                                             QStringLiteral("Spray=2"),
                                             QStringLiteral("Angle=%1").arg(label),
                                             QStringLiteral("Outline=1"),
                                             QStringLiteral("HorzMirror=0"),
                                             QStringLiteral("VertMirror=0"),
                                             QStringLiteral("Shadow=1"),
                                             QStringLiteral("ShadowAlpha=60"),
                                             QStringLiteral("ShadowBlur=70"),
                                             QStringLiteral("ShadowColor=1193046"),
                                             QStringLiteral("ShadowOffsetX=3"),
                                             QStringLiteral("ShadowOffsetY=4"),
                                             QStringLiteral("Gradual=1"),
                                             QStringLiteral("GradualStartColor=255"),
                                             QStringLiteral("GradualEndColor=65280"),
                                             QStringLiteral("GradualStyle=2"),
                                             QStringLiteral("Texture=0"),
                                             QStringLiteral("TextureMode=1")};
        }
        // Only alarm 1 is ticked, so the alarm-order check that refused OK in an earlier test
        // passes here.
        sections[QStringLiteral("TIME1")]
            << QStringList{"Time_M_ST=12", "Time_s_ST=30", "T1=1", "Time_M_A1=2",   "Time_S_A1=10", "T2=0",
                           "Time_M_A2=0",  "Time_S_A2=0",  "T3=0", "Time_M_A3=0",   "Time_S_A3=0",  "T4=0",
                           "Time_M_A4=0",  "Time_S_A4=0",  "T6=1", "Time_S_djs=15", "Name=开场"};
        sections[QStringLiteral("Marquee")] << QStringList{"1=欢迎", "2=下一位", "MarQueeCount=2"};
        // QMap gives the sections in sorted key order, and every line ends in CRLF; the byte
        // comparison later depends on exactly this text.
        QByteArray ini;
        for (auto it = sections.begin(); it != sections.end(); ++it)
            ini += ("[" + it.key() + "]\r\n" + it.value().join(QStringLiteral("\r\n")) + "\r\n").toUtf8();
        return ini;
    }
};

// The keys of a file, for a readable report of what changed.
QMap<QString, QString> Keys(const QByteArray& file) {
    QMap<QString, QString> out;
    QString section;
    // Section headers keep their brackets and become part of each key; a line without '=', or one
    // that starts with '=', is skipped.
    for (const QString& line : QString::fromUtf8(file).split(QRegularExpression(QStringLiteral("\r?\n")))) {
        if (line.startsWith(u'['))
            section = line;
        else if (const qsizetype eq = line.indexOf(u'='); eq > 0)
            out[section + line.left(eq)] = line.mid(eq + 1);
    }
    return out;
}

TEST_P(DialogKeepsTheFileTest, OkWithoutAChangeLeavesEveryByteAsItWas) {
    // The slide-show link must not start an office here.
    qputenv("TICKORA_OFFICE_PROGRAM", "/bin/true");
    // The pipe name includes the process id, so runs in separate processes do not share a pipe.
    qputenv("TICKORA_OFFICE_PIPE", "tickora_round_trip_" + QByteArray::number(QCoreApplication::applicationPid()));
    const QByteArray ini = FullIni(GetParam());
    Start(ini);
    // The file is read after the window has started, so any write made at start-up is not counted
    // against OK.
    const QByteArray before = home.read(QStringLiteral("js.ini"));
    ASSERT_TRUE(WithDialog([&](Tfrm_Config& d) { Press(d, "btnok"); }));
    const QByteArray after = home.read(QStringLiteral("js.ini"));
    const QMap<QString, QString> was = Keys(before), is = Keys(after);
    QStringList changed;
    // Only keys present after OK are listed, giving a readable report; a removed key shows only in
    // the byte comparison below.
    for (auto it = is.begin(); it != is.end(); ++it) {
        if (was.value(it.key(), QStringLiteral("<absent>")) != it.value())
            changed << it.key() + u' ' + was.value(it.key(), QStringLiteral("<absent>")) + QStringLiteral(" -> ") +
                           it.value();
    }
    EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
    EXPECT_EQ(before, after);
    // The window is destroyed while both variables are still set, and only then are they removed.
    window.reset();
    qunsetenv("TICKORA_OFFICE_PROGRAM");
    qunsetenv("TICKORA_OFFICE_PIPE");
}

// Bool runs the file first with every switchable part off, then with every part on.
INSTANTIATE_TEST_SUITE_P(PartsOffThenOn, DialogKeepsTheFileTest, ::testing::Bool());

// The starter has no overtime background keys: OK must not paint the red overtime digits on red.
TEST_F(SettingsCommandTest, OkOnTheStarterKeepsTheOvertimeDigitsReadable) {
    // Only the digit colours are given; after OK, no overtime background key may equal them: BKC7
    // and BKC17 must not be 255, and BKC6 must not be 30950.
    Start("[TIMELABEL]\nTLC7=255\nTLC6=30950\n");
    ASSERT_TRUE(WithDialog([&](Tfrm_Config& d) { Press(d, "btnok"); }));
    for (const char* key : {"BKC7", "BKC17"})
        EXPECT_NE(Stored("BK", key).toInt(), 255) << key;
    EXPECT_NE(Stored("BK", "BKC6").toInt(), 30950);
}

// A read-only js.ini locks the settings: OK says so and leaves the file alone.
TEST_F(SettingsCommandTest, AReadOnlyFileIsNotReplaced) {
    Start("[Title1]\nCaption=Locked\n");
    const QString path = home.file(QStringLiteral("js.ini"));
    // Only read permissions are left, so saving js.ini has to fail.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(WithDialog([&](Tfrm_Config& d) {
        Type(d, "title1", QStringLiteral("Changed"));
        // The failed save keeps the dialog open, so it is then cancelled.
        Press(d, "btnok");
        Press(d, "btncancel");
    }));
    EXPECT_EQ(QFileInfo(path).permissions() & QFileDevice::WriteOwner, 0);
    EXPECT_EQ(Stored("Title1", "Caption"), QStringLiteral("Locked"));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("Unable to write"))) << messages.last().toStdString();
    // Write permission is given back to the owner, so the file is not left read-only after the
    // test.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace
