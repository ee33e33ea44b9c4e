/*
 * Moves one stage between the settings file and the page's spin boxes, check boxes and name edit,
 * with StagePage in between. Choosing a stage reloads it from the file, resets the minute limits
 * and emits timelineChanged. Saving first fills an empty name and validates, then writes inside a
 * SettingsBatch whose Commit is skipped when a write throws; the error is then shown. Leaving a
 * minute field updates StagePageLimits and reapplies the spin-box ranges. alarmMinutes_ is filled
 * in the constructor, before page, showPage or ApplyLimits can run.
 */
#include "dialog/stage_time_page.h"

#include "dialog/row_labels.h"
#include "settings/settings_file.h"
#include "ui_stage_time_page.h"

namespace {

constexpr int kStageRows = 6;  // standard, alarms 1..4, final seconds

}  // namespace

StageTimePage::StageTimePage(const PageContext& context, QWidget* parent)
    : QWidget(parent), context_(context), ui(std::make_unique<Ui::StageTimePage>()) {
    ui->setupUi(this);
    // Labels start at grid row 0, one for each of the six timed rows.
    AddRowLabels(ui->grid_rows, 0, kStageRows);
    // The order is alarm index 0..3, which page, showPage and ApplyLimits all rely on.
    alarmMinutes_ = {ui->SE_M_A1, ui->SE_M_A2, ui->Se_m_A3, ui->Se_m_A4};

    // activated fires only on a user choice, not on setCurrentIndex, so selectStage calls
    // cb_groupsChange itself.
    connect(ui->cb_groups, &QComboBox::activated, this, &StageTimePage::cb_groupsChange);
    connect(ui->btn_saveGroups, &QPushButton::clicked, this, &StageTimePage::btn_saveGroupsClick);
    connect(ui->btn_del_group, &QToolButton::clicked, this, &StageTimePage::btn_del_groupClick);
    // Only the standard field and alarms 1..3 set limits; leaving alarm 4's field changes nothing.
    connect(ui->SE_M_ST, &QSpinBox::editingFinished, this, &StageTimePage::SE_M_STExit);
    connect(ui->SE_M_A1, &QSpinBox::editingFinished, this, &StageTimePage::SE_M_A1Exit);
    connect(ui->SE_M_A2, &QSpinBox::editingFinished, this, &StageTimePage::SE_M_A2Exit);
    connect(ui->Se_m_A3, &QSpinBox::editingFinished, this, &StageTimePage::Se_m_A3Exit);
}

StageTimePage::~StageTimePage() = default;

int StageTimePage::selectedStage() const {
    // Index 0 is stage 1.
    return ui->cb_groups->currentIndex() + 1;
}

void StageTimePage::selectStage(int stage) {
    // Out-of-range stages are clamped: 0 selects stage 1, and anything above kStageCount selects
    // the last stage.
    ui->cb_groups->setCurrentIndex(qBound(1, stage, kStageCount) - 1);
    cb_groupsChange();
}

StagePage StageTimePage::page() const {
    StagePage p;
    p.standardMinutes = ui->SE_M_ST->value();
    p.standardSeconds = ui->SE_S_ST->value();
    const std::array<QCheckBox*, kAlarmCount> on{ui->cb_a1, ui->cb_a2, ui->cb_a3, ui->cb_a4};
    const std::array<QSpinBox*, kAlarmCount> seconds{ui->Se_s_A1, ui->Se_s_A2, ui->Se_s_A3, ui->Se_s_A4};
    for (int k = 0; k < kAlarmCount; ++k) {
        p.alarmOn[k] = on[k]->isChecked();
        p.alarmMinutes[k] = alarmMinutes_[k]->value();
        p.alarmSeconds[k] = seconds[k]->value();
    }
    p.finalOn = ui->cb_djs->isChecked();
    p.finalSeconds = ui->Se_s_djs->value();
    p.name = ui->edt_groups->text();
    return p;
}

void StageTimePage::showPage(const StagePage& p) {
    // A page loaded from the file starts without the limits that leaving a field sets.
    limits_ = StagePageLimits{};
    // The ranges are reset before the values are set, so the previous stage's limits cannot clamp
    // this stage's stored minutes.
    ApplyLimits();
    ui->SE_M_ST->setValue(p.standardMinutes);
    ui->SE_S_ST->setValue(p.standardSeconds);
    const std::array<QCheckBox*, kAlarmCount> on{ui->cb_a1, ui->cb_a2, ui->cb_a3, ui->cb_a4};
    const std::array<QSpinBox*, kAlarmCount> seconds{ui->Se_s_A1, ui->Se_s_A2, ui->Se_s_A3, ui->Se_s_A4};
    for (int k = 0; k < kAlarmCount; ++k) {
        on[k]->setChecked(p.alarmOn[k]);
        alarmMinutes_[k]->setValue(p.alarmMinutes[k]);
        seconds[k]->setValue(p.alarmSeconds[k]);
    }
    ui->cb_djs->setChecked(p.finalOn);
    ui->Se_s_djs->setValue(p.finalSeconds);
    ui->edt_groups->setText(p.name);
}

void StageTimePage::cb_groupsChange() {
    // This reads the file, so unsaved edits on the page are dropped.
    showPage(LoadStageIntoDialog(context_.settings, selectedStage()));
    emit timelineChanged();
}

bool StageTimePage::PrepareSave() {
    StagePage p = page();
    FillEmptyStageName(p, selectedStage());
    // The filled-in name is written back to the edit even when validation then fails.
    ui->edt_groups->setText(p.name);
    if (const std::optional<QString> failure = ValidateStage(p)) {
        context_.Message(QMessageBox::Information, *failure);
        return false;
    }
    return true;
}

void StageTimePage::SaveSelected() {
    // page() is read again here, so it includes the name PrepareSave put into the edit.
    SaveStageFromDialog(context_.settings, selectedStage(), page());
}

void StageTimePage::btn_saveGroupsClick() {
    if (!PrepareSave())
        return;
    try {
        SettingsBatch batch(context_.settings);
        SaveSelected();
        // Commit is reached only after every key of the stage has been written.
        batch.Commit();
    } catch (const SettingsWriteError& e) {
        context_.ShowWriteError(e.message());
        return;
    }
    // The signal is emitted only after a committed save.
    emit timelineChanged();
}

void StageTimePage::btn_del_groupClick() {
    try {
        if (const std::optional<QString> refused = DeleteStage(context_.settings, selectedStage())) {
            // Only stage 1 is refused; the message has no icon.
            context_.Message(QMessageBox::NoIcon, *refused);
            return;
        }
    } catch (const SettingsWriteError& e) {
        context_.ShowWriteError(e.message());
        return;
    }
    // After a deletion the selector returns to stage 1 and reloads it. The selector's entries stay
    // as they are.
    selectStage(1);
}

void StageTimePage::SE_M_STExit() {
    // page() reads every field, though only the standard minutes are used here.
    limits_.SE_M_STExit(page());
    ApplyLimits();
}
void StageTimePage::SE_M_A1Exit() {
    limits_.SE_M_A1Exit(page());
    ApplyLimits();
}
void StageTimePage::SE_M_A2Exit() {
    limits_.SE_M_A2Exit(page());
    ApplyLimits();
}
void StageTimePage::Se_m_A3Exit() {
    limits_.Se_m_A3Exit(page());
    ApplyLimits();
}

// A field whose value lies outside its new limits takes the nearest limit.
void StageTimePage::ApplyLimits() {
    for (int k = 0; k < kAlarmCount; ++k)
        alarmMinutes_[k]->setRange(limits_.alarmMinutesMin[k],
                                   qMax(limits_.alarmMinutesMin[k], limits_.alarmMinutesMax[k]));
}
