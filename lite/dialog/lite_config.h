#pragma once
// The lite settings dialog TfrmConfig: two pages, "设置1" and "设置2", over the lite edition's js.ini.
//
// Contract:
//  - Created for one showing: the constructor fills every control from the file with the dialog's defaults.
//    Nothing is written while it is open.
//  - OK refuses a standard time of 0:00 ("标准时间不能为零！", nothing written, the dialog stays open); otherwise
//    it writes the stage of [TIME], jsMode, every bound key and the four label fonts in one atomic replacement
//    of js.ini and closes. A refused write is shown and leaves the file as it was and the dialog open. Cancel,
//    Esc and the close box write nothing.
//  - Previews act on the main window through LiteConfigHost at once; the caller's settings load after the
//    dialog closes keeps what OK saved and undoes the rest.
//  - HotkeysChanged() tells whether the user changed a hotkey or the box "启用热键".
#include <QDialog>
#include <functional>
#include <memory>

#include "dialog/dialog_hooks.h"
#include "lite/dialog/lite_config_host.h"
#include "lite/lite_settings.h"

class ColourPanel;
class QMenu;
class QPushButton;
class QTabWidget;
class SettingBinder;
class SettingsFile;
namespace Ui {
class LitePage1;
class LitePage2;
}  // namespace Ui

class TfrmConfig : public QDialog {
    Q_OBJECT
  public:
    // hooks: the message boxes and the colour, font and file dialogs; the platform's own when not given.
    TfrmConfig(SettingsFile& settings, LiteConfigHost& host, QWidget* parent = nullptr,
               DialogHooks hooks = DialogHooks::Platform());
    ~TfrmConfig() override;

    bool HotkeysChanged() const { return hotkeysChanged_; }
    // The dialog stays on top (and steps aside for the windows it opens); set from the host at creation.
    void setStaysOnTop(bool on);

    // Handlers.
    void btnokClick();
    void btncancelClick();
    void btn_pptClick();         // "幻灯片模式": time only, and no minimising outside full screen
    void PageControlChange();    // btn_ppt only on the second page
    void N_StartClick(int tag);  // the sound test: 1 start, 2 alarm, 7 final seconds, 8 time up
    void SE_M_STExit();          // the alarm minutes go no higher than the standard minutes
    void lbl6DblClick();         // the four picture fields are emptied
    void lbl10DblClick();        // the four sound fields are emptied
    void ColourPanelDblClick(ColourPanel* panel);
    void FontButtonClick(ConfigLabel label);
    void LoadDialogSettings();
    // May throw SettingsWriteError.
    void SaveDialogSettings();

    // For the window that wires it and for tests.
    const SettingBinder& binder() const { return *binder_; }
    QTabWidget* pages() const { return PageControl1; }
    QPushButton* pptButton() const { return btn_ppt; }
    QMenu* playMenu() const { return PopupMenu_test; }

  protected:
    void reject() override;

  private:
    void CreatePages();
    void Connect();
    LiteStage stageFields() const;
    void setStageFields(const LiteStage& stage);
    void Aside(const std::function<void()>& step);
    void Message(QMessageBox::Icon icon, const QString& text, const QString& caption);

    SettingsFile& settings_;
    LiteConfigHost& host_;
    DialogHooks hooks_;
    bool stayOnTop_ = false;
    bool live_ = false;  // false while the controls are being filled: no previews then
    bool hotkeysChanged_ = false;
    std::unique_ptr<Ui::LitePage1> ui1;
    std::unique_ptr<Ui::LitePage2> ui2;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QPushButton* btn_ppt = nullptr;
    QPushButton* btn_play = nullptr;
    QMenu* PopupMenu_test = nullptr;
    QPushButton* btnok = nullptr;
    QPushButton* btncancel = nullptr;
    std::unique_ptr<SettingBinder> binder_;
};
