#pragma once
// The lite edition's main window, the second composition root: the same widgets and display libraries as the
// full edition's window, with what the lite lacks simply not constructed (no stage label, GIF, marquee, LCD,
// speech, presentation link, log). It owns the widgets and the subsystems, implements their small host
// interfaces and forwards each named handler to its owner.
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "desktop/global_hotkeys.h"
#include "desktop/hotkey_host.h"
#include "display/layout/layout.h"
#include "display/looks/phase_look_host.h"
#include "display/looks/phase_looks.h"
#include "engine/clock.h"
#include "lite/lite_engine.h"
#include "lite/lite_host.h"
#include "sound/sound_host.h"

class AALabel;
class BalloonHint;
class GradientBackground;
class LiteActionCommands;
class LiteMainSettingsHost;
class LiteSounds;
class MediaPlayer;
class QAction;
class QKeyEvent;
class QMenu;
class QPushButton;
class SettingsFile;

class LiteMainWindow : public QWidget,
                       public LiteHost,
                       public looks::PhaseLookHost,
                       public HotkeyHost,
                       public SoundHost {
    Q_OBJECT
  public:
    // clock: the engine's time source (the system clock in the program, a manual one in tests).
    explicit LiteMainWindow(const Clock& clock, QWidget* parent = nullptr);
    ~LiteMainWindow() override;

    // The right-click menu, top to bottom; an empty entry is a separator line.
    static const std::array<std::optional<layout::MenuId>, 14> kMenuOrder;

    // Named handlers (one-line forwards).
    void Action_startExecute() { engine_->Action_startExecute(); }
    void Action_pauseExecute() { engine_->Action_pauseExecute(); }
    void Action_stopExecute() { engine_->Action_stopExecute(); }
    void Timer1Timer() { engine_->Timer1Timer(); }
    void Timer2Timer() { looks_->Timer2Timer(); }
    void N_muteClick();
    void N_buttonClick();
    void N_adjustClick();
    void N_miniClick() { showMinimized(); }
    void Action_setExecute();
    void Action_aboutExecute();
    void Action_helpExecute();
    void Action_QUitExecute() { close(); }
    void BGDblClick();
    void lblDblClick();
    void title1DblClick(AALabel* title);

    // The lite settings load.
    void ApplySettings();
    void SaveLayout();
    void CenterLabel(AALabel* label);

    // Every message box goes through here; tests set a hook that answers instead.
    using MessageHook =
        std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString& caption, const QString& text)>;
    void setMessageHook(MessageHook hook) { messageHook_ = std::move(hook); }
    static void setDefaultMessageHook(MessageHook hook) { DefaultMessageHook() = std::move(hook); }
    void MessageBox(QMessageBox::Icon icon, const QString& text);

    // For tests.
    LiteEngine& engine() { return *engine_; }
    SettingsFile& settings() { return *settings_; }
    QAction* action(layout::MenuId id) const { return actions_[static_cast<std::size_t>(id)]; }
    QPushButton* button(const QString& name) const;
    AALabel* label(int tag) const;
    QMenu* popupMenu() const { return PopupMenu; }
    GradientBackground* background() const { return BG; }
    LiteSounds& sounds() { return *sounds_; }
    const layout::AdjustState& adjustState() const { return adjust_; }
    int showMode() const { return showMode_; }
    LiteMainSettingsHost& settingsCommand() { return *settingsHost_; }

    // LiteHost
    void ShowTimeText(const QString& text) override;
    void CentreTimeLabel() override { CenterLabel(lbl); }
    bool IsMinimised() const override { return isMinimized(); }
    void SetApplicationTitle(const QString& title) override { setWindowTitle(title); }
    void ShowNote(const QString& text) override;
    void SetCommands(const CommandState& state) override;
    void FocusCommand(bool stop) override;
    void LeaveLayoutAdjust() override;
    void ShowPhase(QChar phase, QChar previous) override;
    void ApplyPhaseLooks(QChar phase) override { looks_->ApplyPhaseLooks(phase); }
    void PhaseSound(QChar phase) override;
    void PlayStartSound(const QString& file) override;
    void ShowMessage(const QString& text) override { MessageBox(QMessageBox::NoIcon, text); }

    // looks::PhaseLookHost
    bool colonBlinking() const override { return engine_->session().FlashSeparator; }
    void setColonBlinking(bool on) override { engine_->session().FlashSeparator = on; }
    bool timeOnlyMode() const override { return showMode_ == layout::kTimeOnly; }
    // The lite edition has no click-through colour key.
    bool usesColourKey() const override { return false; }
    void setColourKey(ColorValue) override {}
    bool startingUp() const override { return startingUp_; }
    void repaintButtons() override;
    void setDigitColour(ColorValue colour) override;
    int timeTextWidth(const QString& text) override;
    void setNote(const QString& text) override { ShowNote(text); }
    void showBalloon(const QString& header, const QString& text, int timeoutMs) override;
    bool showPicture(const QString& path) override;
    void showGradient(ColorValue start, ColorValue stop) override;
    void setGradientColours(ColorValue start, ColorValue stop) override;
    ColorValue gradientStart() const override;
    void setGradientDirection(looks::GradientDirection direction) override;
    void setImageStyle(looks::ImageStyle style) override;
    void startFlashTimer() override;
    void stopFlashTimer() override { Timer2.stop(); }

    // SoundHost
    void showWarning(const QString& text) override { MessageBox(QMessageBox::Warning, text); }
    void showWriteError(const QString& text) override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  public:
    // HotkeyHost (focus and hide are not lite hotkeys: never called)
    void clickStart() override;
    void clickPause() override;
    void clickStop() override;
    void Action_focusExecute() override {}
    void Action_hideExecute() override {}
    void setHotkeyShortcut(HotkeyAction which, const QKeySequence& shortcut, HotkeyScope scope) override;
    GlobalHotkeys& hotkeys() { return *hotkeys_; }

  private:
    static MessageHook& DefaultMessageHook();
    void CreateControls();
    void CreateMenu();
    void FormCreate();
    bool FormCloseQuery();
    void FormClose();
    void RunGuarded(const std::function<void()>& step);

    void LoadLabelFonts();
    void ApplyWindowMode();
    void ApplyButtonBar(const layout::ButtonBar& bar);
    void ApplyHints();
    void SetButtonsVisible(bool visible);
    void ApplyMarks();
    void ConnectAdjustable(AALabel* label);
    void ElementPressed(AALabel* label, QPoint globalPos, Qt::MouseButton button);
    void ElementMoved(AALabel* label, QPoint globalPos, Qt::MouseButtons buttons);
    void ElementReleased();
    bool FormKeyDown(const QKeyEvent* event);
    bool BackgroundEvent(QEvent* event);
    void DragWindow(const QPoint& globalPos);
    void FinishWindowMove();
    void ApplyWrites(const std::vector<layout::SettingWrite>& writes);
    layout::LayoutSnapshot Snapshot() const;

    const Clock& clock_;
    std::unique_ptr<SettingsFile> settings_;
    std::unique_ptr<LiteEngine> engine_;
    std::unique_ptr<looks::PhaseLooks> looks_;
    std::unique_ptr<MediaPlayer> player_;
    std::unique_ptr<LiteSounds> sounds_;
    std::unique_ptr<GlobalHotkeys> hotkeys_;  // start, pause and stop only
    std::unique_ptr<LiteMainSettingsHost> settingsHost_;
    std::unique_ptr<LiteActionCommands> actionCommands_;  // `tickora-lite --action NAME`
    layout::AdjustState adjust_;

    GradientBackground* BG = nullptr;
    AALabel* lbl = nullptr;
    AALabel* title1 = nullptr;
    AALabel* Title2 = nullptr;
    AALabel* lblnote = nullptr;
    std::array<QPushButton*, layout::kButtonCount> buttons_{};
    QPushButton*& cmdstart = buttons_[0];
    QPushButton*& cmdstop = buttons_[1];
    QPushButton*& cmdpause = buttons_[2];
    QPushButton*& cmdset = buttons_[3];
    QPushButton*& cmdabout = buttons_[4];
    QPushButton*& cmdquit = buttons_[5];
    QMenu* PopupMenu = nullptr;
    std::array<QAction*, layout::kMenuItemCount> actions_{};
    BalloonHint* balloon_ = nullptr;
    QTimer Timer2;

    bool startingUp_ = false;
    int showMode_ = 0;
    QString pictureStamp_;
    bool manualDrag_ = false;
    QString noteBeforeAdjust_;  // the note the face showed when adjust mode began
    layout::PendingDrag pendingDrag_;
    QPoint manualDragOffset_;
    bool systemMoving_ = false;  // a move handed to the window manager, which reports no end
    QTimer moveSettle_;
    MessageHook messageHook_;
};
