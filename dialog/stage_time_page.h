#pragma once
// Inner page "阶段/时间": the stage being edited, its selector, save and delete. The widget only moves its
// controls to and from a StagePage; loading, checking, saving and deleting are stage_page_logic's.
#include <QWidget>
#include <array>
#include <memory>

#include "dialog/page_context.h"
#include "dialog/stage_page_logic.h"

class QSpinBox;
namespace Ui {
class StageTimePage;
}

class StageTimePage : public QWidget {
    Q_OBJECT
  public:
    StageTimePage(const PageContext& context, QWidget* parent = nullptr);
    ~StageTimePage() override;

    int selectedStage() const;  // cb_groups: 1..9
    // Selects the stage and loads it (the selector's change handler).
    void selectStage(int stage);
    StagePage page() const;
    void showPage(const StagePage& page);
    const StagePageLimits& limits() const { return limits_; }

    // The first part of OK and of "保存时间": an empty name becomes "阶段" + the stage number, then the page
    // is checked; a failure is shown and false returned.
    bool PrepareSave();
    // SaveStageFromDialog for the selected stage. May throw SettingsWriteError.
    void SaveSelected();

    void cb_groupsChange();
    void btn_saveGroupsClick();
    void btn_del_groupClick();
    void SE_M_STExit();
    void SE_M_A1Exit();
    void SE_M_A2Exit();
    void Se_m_A3Exit();

  signals:
    // The stage selector or "保存时间" asks for RefreshStageTimeline.
    void timelineChanged();

  private:
    void ApplyLimits();

    const PageContext& context_;
    std::unique_ptr<Ui::StageTimePage> ui;
    std::array<QSpinBox*, kAlarmCount> alarmMinutes_{};
    StagePageLimits limits_;
};
