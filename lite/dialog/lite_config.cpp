#include "lite/dialog/lite_config.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "dialog/colour_panel.h"
#include "dialog/compositor_limits.h"
#include "dialog/file_name_edit.h"
#include "dialog/font_labels.h"
#include "dialog/setting_binder.h"
#include "engine/command_texts.h"
#include "lite/dialog/lite_dialog_rows.h"
#include "lite/lite_keys.h"
#include "settings/settings_file.h"
#include "ui_lite_page1.h"
#include "ui_lite_page2.h"

namespace {

constexpr QSize kClientSize(560, 470);

// The name offered for the time label is the stored one, with the default the dialog has always used.
const QString kTimeFontDefault = QStringLiteral("Arail");
const QString kNoteSample = QStringLiteral("Hint Lable");
const char* const kMissingFile = QT_TRANSLATE_NOOP("Tickora", "文件不存在！");

// Index 0 " 正计时" counts up and is stored as true.
constexpr int kCountUpItem = 0;
constexpr int kCountDownItem = 1;

struct TestItem {
    int tag;
    const char* name;
    const char* caption;
};
// In menu order.
constexpr TestItem kTestItems[] = {
    {1, "N_Start", QT_TRANSLATE_NOOP("Tickora", "开始")},
    {2, "N_alarm", QT_TRANSLATE_NOOP("Tickora", "报警")},
    {7, "N_djs", QT_TRANSLATE_NOOP("Tickora", "倒计时")},
    {8, "N_over", QT_TRANSLATE_NOOP("Tickora", "超时")},
};

QString Caption() {
    return command_text::Shown(command_text::kMessageCaption);
}

}  // namespace

TfrmConfig::TfrmConfig(SettingsFile& settings, LiteConfigHost& host, QWidget* parent, DialogHooks hooks)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      settings_(settings),
      host_(host),
      hooks_(std::move(hooks)),
      ui1(std::make_unique<Ui::LitePage1>()),
      ui2(std::make_unique<Ui::LitePage2>()) {
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(QCoreApplication::translate("Tickora", "设置"));
    QFont f = font();
    f.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), f.family()});
    f.setPixelSize(12);
    setFont(f);
    CreatePages();
    Connect();
    resize(kClientSize);

    // FormCreate.
    PageControl1->setCurrentIndex(0);
    LoadDialogSettings();
    setStaysOnTop(host_.stayOnTop());
    PageControlChange();
    AnnotateCompositorLimits(*this);
    live_ = true;
}

TfrmConfig::~TfrmConfig() = default;

void TfrmConfig::CreatePages() {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    ui1->setupUi(TabSheet1);
    TabSheet2 = new QWidget;
    ui2->setupUi(TabSheet2);
    PageControl1->addTab(TabSheet1, QCoreApplication::translate("Tickora", "设置1"));
    PageControl1->addTab(TabSheet2, QCoreApplication::translate("Tickora", "设置2"));

    btn_ppt = new QPushButton(QCoreApplication::translate("Tickora", "幻灯片模式"), this);
    btn_ppt->setObjectName(QStringLiteral("btn_ppt"));
    btn_ppt->setToolTip(QCoreApplication::translate("Tickora", "直接帮您设置为适合播放幻灯片的模式"));
    PopupMenu_test = new QMenu(this);
    PopupMenu_test->setObjectName(QStringLiteral("PopupMenu_test"));
    for (const TestItem& item : kTestItems) {
        QAction* a = PopupMenu_test->addAction(QCoreApplication::translate("Tickora", item.caption));
        a->setObjectName(QString::fromLatin1(item.name));
        a->setData(item.tag);
        const int tag = item.tag;
        connect(a, &QAction::triggered, this, [this, tag] { N_StartClick(tag); });
    }
    btn_play = new QPushButton(QCoreApplication::translate("Tickora", "播放"), this);
    btn_play->setObjectName(QStringLiteral("btn_play"));
    btn_play->setMenu(PopupMenu_test);
    btnok = new QPushButton(QCoreApplication::translate("Tickora", "确 定"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    btnok->setDefault(true);
    btncancel = new QPushButton(QCoreApplication::translate("Tickora", "取 消"), this);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_ppt);
    buttons->addWidget(btn_play);
    buttons->addStretch();
    buttons->addWidget(btnok);
    buttons->addWidget(btncancel);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    main->addWidget(PageControl1, 1);
    main->addLayout(buttons);

    // The stage fields take the lite table's ranges.
    struct Range {
        QSpinBox* box;
        const keys::Spec& row;
    };
    namespace t = keys::lite::time;
    const Range ranges[] = {{ui2->SE_M_ST, t::Time_M_ST1.spec},
                            {ui2->SE_S_ST, t::Time_S_ST1.spec},
                            {ui2->SE_M_A1, t::Time_M_A11.spec},
                            {ui2->Se_s_A1, t::Time_S_A11.spec},
                            {ui2->Se_s_djs, t::Time_S_djs1.spec}};
    for (const Range& r : ranges)
        r.box->setRange(r.row.min, r.row.max);

    binder_ = std::make_unique<SettingBinder>(QList<QWidget*>{TabSheet1, TabSheet2}, lite_dialog::BoundRows());
    for (FileNameEdit* picker : findChildren<FileNameEdit*>()) {
        picker->setChooser(hooks_.openFile);
        connect(picker, &FileNameEdit::beforeDialog, this, [this] {
            if (stayOnTop_)
                hide();
        });
        connect(picker, &FileNameEdit::afterDialog, this, [this] {
            if (stayOnTop_)
                show();
        });
    }
}

void TfrmConfig::Connect() {
    connect(btnok, &QPushButton::clicked, this, &TfrmConfig::btnokClick);
    connect(btncancel, &QPushButton::clicked, this, &TfrmConfig::btncancelClick);
    connect(btn_ppt, &QPushButton::clicked, this, &TfrmConfig::btn_pptClick);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmConfig::PageControlChange);
    connect(ui2->SE_M_ST, &QSpinBox::editingFinished, this, &TfrmConfig::SE_M_STExit);
    connect(ui2->lbl6, &ClickLabel::doubleClicked, this, &TfrmConfig::lbl6DblClick);
    connect(ui2->lbl10, &ClickLabel::doubleClicked, this, &TfrmConfig::lbl10DblClick);
    for (ColourPanel* panel : findChildren<ColourPanel*>())
        connect(panel, &ColourPanel::doubleClicked, this, [this, panel] { ColourPanelDblClick(panel); });

    for (const FontLabel& f : kFontLabels) {
        auto* button = TabSheet1->findChild<QPushButton*>(QString::fromLatin1(f.section.button));
        if (button == nullptr)
            continue;  // the group and marquee labels: the lite window has none
        const ConfigLabel label = f.label;
        button->setEnabled(host_.labelFont(label).has_value());
        connect(button, &QPushButton::clicked, this, [this, label] { FontButtonClick(label); });
    }

    for (HotkeyEdit* edit : {ui1->HotKey_start, ui1->HotKey_pause, ui1->HotKey_stop})
        connect(edit, &HotkeyEdit::shortcutEdited, this, [this] { hotkeysChanged_ = true; });
    connect(ui1->cb_hotkey, &QCheckBox::clicked, this, [this] { hotkeysChanged_ = true; });

    connect(ui1->se_transparent, &QSpinBox::valueChanged, this, [this](int value) {
        if (live_ && !host_.fullScreen())
            host_.previewOpacity(value);
    });
    struct Title {
        int number;
        QLineEdit* text;
        QCheckBox* centre;
    };
    for (const Title& t :
         {Title{1, ui2->title1, ui2->cb_Center_Title1}, Title{2, ui2->title2, ui2->cb_Center_Title2}}) {
        connect(t.text, &QLineEdit::textEdited, this, [this, t] {
            host_.previewTitle(t.number, t.text->text());
            if (t.centre->isChecked())
                host_.centreTitle(t.number);
        });
        connect(t.centre, &QCheckBox::clicked, this, [this, t] {
            if (t.centre->isChecked())
                host_.centreTitle(t.number);
        });
    }
}

void TfrmConfig::setStaysOnTop(bool on) {
    stayOnTop_ = on;
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
}

LiteStage TfrmConfig::stageFields() const {
    LiteStage s;
    s.standardMinutes = ui2->SE_M_ST->value();
    s.standardSeconds = ui2->SE_S_ST->value();
    s.alarmMinutes = ui2->SE_M_A1->value();
    s.alarmSeconds = ui2->Se_s_A1->value();
    s.finalSeconds = ui2->Se_s_djs->value();
    s.noteStart = ui1->note_st->text();
    s.noteAlarm = ui1->note_a1->text();
    s.noteFinal = ui1->note_djs->text();
    s.noteTimeUp = ui1->note_over->text();
    return s;
}

void TfrmConfig::setStageFields(const LiteStage& s) {
    ui2->SE_M_ST->setValue(s.standardMinutes);
    ui2->SE_S_ST->setValue(s.standardSeconds);
    ui2->SE_M_A1->setValue(s.alarmMinutes);
    ui2->Se_s_A1->setValue(s.alarmSeconds);
    ui2->Se_s_djs->setValue(s.finalSeconds);
    ui1->note_st->setText(s.noteStart);
    ui1->note_a1->setText(s.noteAlarm);
    ui1->note_djs->setText(s.noteFinal);
    ui1->note_over->setText(s.noteTimeUp);
}

void TfrmConfig::LoadDialogSettings() {
    // Filling the controls is no change of the user's: nothing previews meanwhile.
    const bool live = std::exchange(live_, false);
    const bool countUp = keys::ReadDialog(settings_, keys::lite::sys::jsMode);
    ui1->RadioGroup_mode->setItemIndex(countUp ? kCountUpItem : kCountDownItem);
    setStageFields(ReadLiteStage(settings_, true));
    binder_->Load(settings_);
    live_ = live;
}

void TfrmConfig::SaveDialogSettings() {
    keys::Write(settings_, keys::lite::sys::jsMode, ui1->RadioGroup_mode->itemIndex() == kCountUpItem);
    for (const SettingBinder::KeyName& k : binder_->boundKeys())
        binder_->Save(settings_, k.section, k.key);
    for (const FontLabel& f : kFontLabels) {
        if (TabSheet1->findChild<QPushButton*>(QString::fromLatin1(f.section.button)) == nullptr)
            continue;
        if (const std::optional<LabelFont> font = host_.labelFont(f.label))
            SaveLabelFont(settings_, *font, QString::fromLatin1(f.section.section));
    }
}

void TfrmConfig::btnokClick() {
    const LiteStage stage = stageFields();
    try {
        SettingsBatch batch(settings_);
        if (!WriteLiteStage(settings_, stage)) {
            Message(QMessageBox::Information, QCoreApplication::translate("Tickora", kZeroStandardTimeMessage),
                    Caption());
            return;  // the batch ends uncommitted: nothing is written
        }
        SaveDialogSettings();
        batch.Commit();
    } catch (const SettingsWriteError& e) {
        Message(QMessageBox::Critical, e.message(), QString::fromUtf8(command_text::kProgramTitle));
        return;
    }
    accept();
}

void TfrmConfig::btncancelClick() {
    QDialog::reject();
}

void TfrmConfig::reject() {
    btncancelClick();
}

void TfrmConfig::btn_pptClick() {
    ui2->RB_mini->setChecked(true);
    ui2->cb_CanMinimaze->setChecked(true);
}

void TfrmConfig::PageControlChange() {
    btn_ppt->setVisible(PageControl1->currentWidget() == TabSheet2);
}

void TfrmConfig::N_StartClick(int tag) {
    const FileNameEdit* file = nullptr;
    switch (tag) {
        case 1:
            file = ui2->sound_st;
            break;
        case 2:
            file = ui2->sound_a1;
            break;
        case 7:
            file = ui2->sound_djs;
            break;
        case 8:
            file = ui2->sound_over;
            break;
        default:
            return;
    }
    const QString name = file->text();
    if (name.isEmpty() || !QFileInfo(name).isFile()) {
        Message(QMessageBox::Warning, QCoreApplication::translate("Tickora", kMissingFile), Caption());
        return;
    }
    host_.previewSoundFile(tag, name);
}

void TfrmConfig::SE_M_STExit() {
    ui2->SE_M_A1->setMaximum(ui2->SE_M_ST->value());
}

void TfrmConfig::lbl6DblClick() {
    for (FileNameEdit* f :
         {ui2->FilenameEdt_bmp_st, ui2->FilenameEdt_bmp_a1, ui2->FilenameEdt_bmp_djs, ui2->FilenameEdt_bmp_over})
        f->setText(QString());
}

void TfrmConfig::lbl10DblClick() {
    for (FileNameEdit* f : {ui2->sound_st, ui2->sound_a1, ui2->sound_djs, ui2->sound_over})
        f->setText(QString());
}

void TfrmConfig::ColourPanelDblClick(ColourPanel* panel) {
    std::optional<QColor> chosen;
    Aside([&] {
        if (hooks_.colour)
            chosen = hooks_.colour(this, ColorFromValue(panel->value()));
    });
    if (!chosen || !chosen->isValid())
        return;
    panel->setValue(ValueFromColor(*chosen));
    const bool timeColour =
        panel == ui2->C_time_st || panel == ui2->c_time_a1 || panel == ui2->c_time_djs || panel == ui2->c_time_over;
    if (timeColour)
        host_.previewTimeColour(panel->value());
    else
        host_.previewBackground(panel->value());
}

void TfrmConfig::FontButtonClick(ConfigLabel label) {
    std::optional<LabelFont> initial = host_.labelFont(label);
    if (!initial)
        return;
    if (label == ConfigLabel::Note)
        host_.setNoteText(kNoteSample);
    if (label == ConfigLabel::Time)
        initial->font.setFamily(
            keys::ReadOr(settings_, keys::At(keys::label::TimeLabel, keys::font::FontName), kTimeFontDefault));
    std::optional<LabelFont> chosen;
    Aside([&] {
        if (hooks_.fontEditor)
            chosen = hooks_.fontEditor(this, *initial);
    });
    if (chosen)
        host_.setLabelFont(label, *chosen);
}

void TfrmConfig::Aside(const std::function<void()>& step) {
    const bool hideSelf = stayOnTop_ && isVisible();
    if (hideSelf)
        hide();
    step();
    if (hideSelf)
        show();
}

void TfrmConfig::Message(QMessageBox::Icon icon, const QString& text, const QString& caption) {
    if (hooks_.message)
        hooks_.message(icon, caption, text, QMessageBox::Ok);
}
