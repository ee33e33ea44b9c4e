#pragma once
// The full edition's two submenus of the right-click menu: the stages ("N_group": N11 ... N91, Ctrl+1 ... Ctrl+9,
// also without the menu open) and "调整时间" with its four items, whose keys (Ctrl+=, Ctrl+-, with Shift for ten
// seconds) the window reads itself. What the engine says of them is shown here.
#include <QMenu>
#include <array>
#include <functional>

#include "display/layout/popup_menu.h"
#include "engine/stage_table.h"

class QKeyEvent;
class QWidget;

class StageMenus {
  public:
    // selectStage: g_Execute(k); adjust: Action_adjustExecute(seconds).
    StageMenus(QWidget& window, std::function<void(int)> selectStage, std::function<void(int)> adjust);

    // Fill the submenus (WindowMenu's entries call these).
    void FillStages(QMenu& menu);
    void FillTimeAdjust(QMenu& menu);

    void ShowStages(const StageMenu& stages);
    void MarkDefault(int stage);
    // The time-adjust items follow whether the run can be adjusted.
    void SetAdjustable(bool adjustable);
    // Ctrl+= and the like: through their item, so that a disabled item refuses the key too. False for other keys.
    bool TimeAdjustKeyDown(const QKeyEvent* event);

  private:
    QWidget& window_;
    std::function<void(int)> selectStage_;
    std::function<void(int)> adjust_;
    QMenu* stageMenu_ = nullptr;
    std::array<QAction*, kStageCount> stageActions_{};
    QMenu* adjustMenu_ = nullptr;
    std::array<QAction*, layout::kTimeAdjustItemCount> adjustActions_{};
};
