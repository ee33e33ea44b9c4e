#pragma once
// The settings dialog Tfrm_Config: four pages (one of them holding three inner pages) over js.ini.
//
// Contract:
//  - Created for one showing: the constructor fills every control from the file (LoadDialogSettings) and
//    loads the current stage into the stage page. Nothing is written while it is open, except by "保存时间"
//    and the delete button of the stage page, which act at once.
//  - OK checks the stage page (a failure is shown, nothing is written, the dialog stays open), then writes the
//    stage and every other setting in one atomic replacement of js.ini. A refused write is shown and leaves
//    the file as it was and the dialog open with its values. Cancel, Esc and the close box write nothing.
//  - Previews act on the main window through ConfigHost at once; the caller's settings load after the dialog
//    closes keeps what OK saved and undoes the rest.
//  - HotkeysChanged() tells whether the user changed a hotkey or the box "启用热键".
#include <QDialog>
#include <memory>

#include "dialog/config_host.h"
#include "dialog/dialog_hooks.h"
#include "dialog/page_context.h"

class DisplayPage;
class EffectPage;
class MarqueePage;
class QPushButton;
class RemotePage;
class QTabWidget;
class SettingBinder;
class SettingsFile;
class SoundPage;
class StageTimeline;
class StageTimePage;
class SystemPage;
namespace write_order {
struct FontStep;
struct KeyStep;
struct MessagesStep;
}  // namespace write_order

class Tfrm_Config : public QDialog {
    Q_OBJECT
  public:
    // hooks: the message boxes and the colour, font and file dialogs; the platform's own when not given.
    Tfrm_Config(SettingsFile& settings, ConfigHost& host, QWidget* parent = nullptr,
                DialogHooks hooks = DialogHooks::Platform());
    ~Tfrm_Config() override;

    bool HotkeysChanged() const;
    // The dialog stays on top (and steps aside for the windows it opens); set from the host at creation.
    void setStaysOnTop(bool on);

    // Handlers.
    void btnokClick();
    void btncancelClick();
    void btn_pptClick();
    void PageControChange();
    void PageControlChange();
    void RefreshStageTimeline();
    void LoadDialogSettings();
    // May throw SettingsWriteError.
    void SaveDialogSettings();

    // The pages and controls, for the window that wires it and for tests.
    SystemPage& systemPage() const { return *system_; }
    StageTimePage& stagePage() const { return *stage_; }
    EffectPage& effectPage() const { return *effect_; }
    SoundPage& soundPage() const { return *sound_; }
    DisplayPage& displayPage() const { return *display_; }
    MarqueePage& marqueePage() const { return *marquee_; }
    const SettingBinder& binder() const { return *binder_; }
    StageTimeline* gauge() const { return Gauge; }
    QTabWidget* outerPages() const { return PageContro; }
    QTabWidget* innerPages() const { return PageControl; }

  protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;

  private:
    void CreatePages();
    void SaveStep(const write_order::KeyStep& step);
    void SaveStep(const write_order::FontStep& step);
    void SaveStep(const write_order::MessagesStep& step);

    PageContext context_;
    QTabWidget* PageContro = nullptr;
    QTabWidget* PageControl = nullptr;
    StageTimeline* Gauge = nullptr;
    QPushButton* btn_ppt = nullptr;
    QPushButton* btnok = nullptr;
    QPushButton* btncancel = nullptr;
    SystemPage* system_ = nullptr;
    StageTimePage* stage_ = nullptr;
    EffectPage* effect_ = nullptr;
    SoundPage* sound_ = nullptr;
    DisplayPage* display_ = nullptr;
    MarqueePage* marquee_ = nullptr;
    RemotePage* remote_ = nullptr;
    std::unique_ptr<SettingBinder> binder_;
};
