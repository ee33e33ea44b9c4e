/*
 * Builds the system page from its generated form, puts clickable captions into the two blank
 * overtime items, and records in one flag whether the user touched any hotkey control. A change of
 * timer mode is signalled, and a date-time format is previewed through the host, only once
 * `context_.live` is set. The dialog turns that flag on after it has loaded its values, so filling
 * the controls triggers neither. `PrepareSave` is the page's check before OK writes anything.
 * `ShowDesktopTriggers` can be called more than once: the first call wraps each hotkey field with
 * a label, and later calls only retext it.
 */
#include "dialog/system_page.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "dialog/click_label.h"
#include "engine/wall_time.h"
#include "settings/timing_codes.h"
#include "ui_system_page.h"

namespace {

// The overtime radio group addresses its items by index, so the captions and their click handlers
// use these same two values, and each caption selects its own item.
constexpr int kOvertimeReset = static_cast<int>(OvertimeAction::Reset);
constexpr int kOvertimeNextStage = static_cast<int>(OvertimeAction::NextStage);

}  // namespace

SystemPage::SystemPage(const PageContext& context, QWidget* parent)
    : QWidget(parent), context_(context), ui(std::make_unique<Ui::SystemPage>()) {
    ui->setupUi(this);

    // The captions of the two blank overtime items lie beside them and choose them.
    struct Caption {
        const char* name;
        const char* text;
        int item;
        void (SystemPage::*click)();
    };
    // Each entry holds an object name, an untranslated caption (only marked for extraction here;
    // it is translated when the label is made), an item index and the slot that selects that
    // index.
    const Caption captions[] = {
        {"lbl_reset", QT_TRANSLATE_NOOP("Tickora", "复\u3000位"), kOvertimeReset, &SystemPage::lbl_resetClick},
        {"lbl_NextGroup", QT_TRANSLATE_NOOP("Tickora", "下阶段"), kOvertimeNextStage, &SystemPage::lbl_NextGroupClick}};
    for (const Caption& c : captions) {
        auto* label = new ClickLabel(QCoreApplication::translate("Tickora", c.text), ui->RzRadioGroup_OvertimeMode);
        label->setObjectName(QString::fromLatin1(c.name));
        ui->RzRadioGroup_OvertimeMode->setItemWidget(c.item, label);
        connect(label, &ClickLabel::clicked, this, c.click);
    }
    ui->RG_BSmode->addBelow(ui->cb_EndShowDetail);

    // All seven hotkey edits and the enable box feed one slot that only sets `hotkeysChanged_`.
    // Nothing clears it, so once set it stays set for the page's life.
    for (HotkeyEdit* edit : {ui->HotKey_start, ui->HotKey_pause, ui->HotKey_stop, ui->HotKey_focus, ui->HotKey_hide,
                             ui->HotKey_flash, ui->HotKey_blackout})
        connect(edit, &HotkeyEdit::shortcutEdited, this, &SystemPage::HotKey_startChange);
    connect(ui->cb_hotkey, &QCheckBox::clicked, this, &SystemPage::HotKey_startChange);
    // While the dialog loads, `live` is false, so loading the saved mode emits nothing and only a
    // change the user makes refreshes the timeline.
    connect(ui->RadioGroup_mode, &RadioGroup::itemIndexChanged, this, [this] {
        if (context_.live)
            emit timerModeChanged();
    });
    // `editingFinished` comes on Enter or loss of focus, not on each keystroke, so a format is
    // previewed once it has been typed in full.
    connect(ui->cbb_datetimeformat->lineEdit(), &QLineEdit::editingFinished, this, &SystemPage::cbb_datetimeformatExit);
}

SystemPage::~SystemPage() = default;

int SystemPage::timerMode() const {
    return ui->RadioGroup_mode->itemIndex();
}

bool SystemPage::announcesElapsed() const {
    // Any other index, including -1 for no choice, gives false.
    return ui->RG_BSmode->itemIndex() == 0;
}

// This only checks the boxes; nothing reaches the file until OK saves them through the binder.
void SystemPage::btn_pptClick() {
    ui->RB_mini->setChecked(true);
    ui->cb_CanMinimaze->setChecked(true);
    ui->cb_Transparent->setChecked(true);
    ui->cb_ConnPPT->setChecked(true);
}

void SystemPage::lbl_resetClick() {
    ui->RzRadioGroup_OvertimeMode->setItemIndex(kOvertimeReset);
}

void SystemPage::lbl_NextGroupClick() {
    ui->RzRadioGroup_OvertimeMode->setItemIndex(kOvertimeNextStage);
}

void SystemPage::cbb_datetimeformatExit() {
    if (!context_.live)
        return;
    // The tick is stopped in every mode, but the format is shown only while the timer displays
    // system time.
    context_.host.stopTick();
    if (timerMode() == static_cast<int>(TimerMode::SystemTime))
        context_.host.previewDateTime(ui->cbb_datetimeformat->currentText());
}

bool SystemPage::PrepareSave() {
    const QString start = ui->edt_ScheduleStart->text().trimmed();
    // The text is trimmed first, so a field of only spaces counts as empty and is accepted as "no
    // planned start".
    if (start.isEmpty() || ParseTimeOfDay(start))
        return true;
    context_.Message(
        QMessageBox::Information,
        QCoreApplication::translate("Tickora", "计划开始时间“%1”无效，请填写时:分，例如 9:00，或留空。").arg(start));
    ui->edt_ScheduleStart->setFocus();
    // False makes the dialog's OK stop before anything is written, leaving the dialog open with
    // this field focused.
    return false;
}

void SystemPage::ShowDesktopTriggers(const DesktopTrigger& triggerOf) {
    const std::pair<HotkeyAction, HotkeyEdit*> fields[] = {
        {HotkeyAction::Start, ui->HotKey_start},      {HotkeyAction::Pause, ui->HotKey_pause},
        {HotkeyAction::Stop, ui->HotKey_stop},        {HotkeyAction::Focus, ui->HotKey_focus},
        {HotkeyAction::Hide, ui->HotKey_hide},        {HotkeyAction::Flash, ui->HotKey_flash},
        {HotkeyAction::Blackout, ui->HotKey_blackout}};
    for (const auto& [action, edit] : fields) {
        // `nullopt` leaves the field exactly as it is. An empty string still gets a label, showing
        // the translated "none" text.
        const std::optional<QString> trigger = triggerOf(action);
        if (!trigger)
            continue;
        // The label's name comes from the edit's, so a repeat call finds the label the first call
        // made and only updates its text instead of wrapping the field a second time.
        const QString name = QStringLiteral("lbl_desktop_") + edit->objectName();
        auto* label = ui->grp_hotkey->findChild<QLabel*>(name);
        if (!label) {
            // The field and the desktop's key share the field's cell.
            auto* cell = new QWidget(ui->grp_hotkey);
            auto* row = new QHBoxLayout(cell);
            row->setContentsMargins(0, 0, 0, 0);
            // `replaceWidget` hands back the layout item that held the edit; it is deleted because
            // the cell now takes its place. Adding the edit to the row then reparents it into the
            // cell, with stretch 1 so the label keeps only its natural width.
            delete ui->gridlayout->replaceWidget(edit, cell);
            row->addWidget(edit, 1);
            label = new QLabel(cell);
            label->setObjectName(name);
            label->setToolTip(
                QCoreApplication::translate("Tickora", "这个桌面替程序管理热键：请在桌面的快捷键设置中更改。"));
            row->addWidget(label);
        }
        label->setText(QCoreApplication::translate("Tickora", "桌面设定：%1")
                           .arg(trigger->isEmpty() ? QCoreApplication::translate("Tickora", "无") : *trigger));
    }
}
