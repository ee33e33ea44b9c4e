#pragma once
// The main window: the timer face. It owns the widgets and the subsystems, implements the small host
// interfaces they call back through, and forwards each named handler to the subsystem that owns it.
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "app/presentation_host_adapter.h"
#include "desktop/global_hotkeys.h"
#include "desktop/help_commands.h"
#include "desktop/hotkey_backend.h"
#include "desktop/hotkey_host.h"
#include "desktop/operation_log.h"
#include "display/layout/layout.h"
#include "display/lcd_font.h"
#include "display/looks/phase_look_host.h"
#include "display/looks/phase_looks.h"
#include "engine/clock.h"
#include "engine/timer_engine.h"
#include "engine/timer_host.h"
#include "present/presentation_link.h"
#include "sound/sound_host.h"

class AALabel;
class BalloonHint;
class EventSounds;
class GifView;
class MarqueeControl;
class GradientBackground;
class MainSettingsHost;
class MediaPlayer;
class QAction;
class QKeyEvent;
class QMenu;
class QPushButton;
class ActionCommands;
class RemoteLink;
class SettingsFile;
class VoiceOutput;
namespace osc {
class OscLink;
}

class Tfrmmain : public QWidget,
                 public TimerHost,
                 public looks::PhaseLookHost,
                 public HotkeyHost,
                 public HelpHost,
                 public SoundHost {
    Q_OBJECT
  public:
    // clock: the engine's time source (the system clock in the program, a manual one in tests).
    explicit Tfrmmain(const Clock& clock, QWidget* parent = nullptr);
    ~Tfrmmain() override;

    // Named handlers (one-line forwards).
    void Action_startExecute() { engine_->Action_startExecute(); }
    void Action_pauseExecute() { engine_->Action_pauseExecute(); }
    void Action_stopExecute() { engine_->Action_stopExecute(); }
    void N_resetClick() { engine_->N_resetClick(); }
    // The items of "调整时间" and Ctrl+=/- (seconds > 0: more time). The engine refuses when there is no run
    // to adjust, logs the change and shows the new time.
    void Action_adjustExecute(int seconds) { engine_->AdjustTime(seconds); }
    void Timer1Timer() { engine_->Timer1Timer(); }
    void Timer2Timer() { looks_->Timer2Timer(); }
    void g_Execute(int stage) { engine_->SelectStage(stage); }
    void N_muteClick();
    void Action_BSExecute();
    void N_buttonClick();
    void N_adjustClick();
    void N_smartClick();
    void N_miniClick() { showMinimized(); }
    void Action_aboutExecute();
    void Action_helpExecute() { help_->Action_helpExecute(); }
    void nN15Click() { help_->nN15Click(); }
    void Action_QUitExecute() { close(); }
    void Action_setExecute();
    void BGDblClick();
    void lblDblClick();
    void title1DblClick(AALabel* title);
    void N_LCDClick();

    void ApplySettings();
    void SaveLayout();
    // CenterLabel: the label centred horizontally in the window.
    void CenterLabel(AALabel* label);

    // Every message box of the window goes through here; tests set a hook that answers instead.
    using MessageHook =
        std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString& caption, const QString& text)>;
    void setMessageHook(MessageHook hook) { messageHook_ = std::move(hook); }
    // The hook of windows not yet created (their start-up may already show a message).
    static void setDefaultMessageHook(MessageHook hook) { DefaultMessageHook() = std::move(hook); }
    QMessageBox::StandardButton MessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                           QMessageBox::StandardButton preselected = QMessageBox::NoButton,
                                           bool onTop = false);

    // For tests and the hotkey backend.
    TimerEngine& engine() { return *engine_; }
    SettingsFile& settings() { return *settings_; }
    QAction* action(layout::MenuId id) const { return actions_[static_cast<std::size_t>(id)]; }
    QPushButton* button(const QString& name) const;
    AALabel* label(int tag) const;
    // Every element of the face by tag: the labels, the GIF decoration and the marquee.
    QWidget* element(int tag) const;
    MarqueeControl& marquee() { return *marquee_; }
    GifView* gif() const { return GIFAnimator; }
    const lcd::LcdFace& lcdFace() const { return lcd_; }
    GradientBackground* background() const { return BG; }
    QMenu* popupMenu() const { return PopupMenu; }
    BalloonHint* balloon() const { return balloon_; }
    const OperationLog& operationLog() const { return log_; }
    const layout::AdjustState& adjustState() const { return adjust_; }
    GlobalHotkeys& hotkeys() { return *hotkeys_; }
    EventSounds& sounds() { return *sounds_; }
    MainSettingsHost& settingsCommand() { return *settingsHost_; }
    RemoteLink& remote() { return *remote_; }
    osc::OscLink& osc() { return *osc_; }
    const Clock& clock() const { return clock_; }
    int showMode() const { return showMode_; }

    // TimerHost
    void ShowTimeText(const QString& text) override;
    void CentreTimeLabel(bool onlyIfWidthChanged) override;
    bool IsMinimised() const override;
    void SetApplicationTitle(const QString& title) override;
    void ShowNote(const QString& text) override;
    void ShowStageName(const QString& name) override;
    void SetCommands(const CommandState& state) override;
    void FocusCommand(bool stop) override;
    void ShowStageMenu(const StageMenu& menu) override;
    void MarkStageDefault(int stage) override;
    void LeaveLayoutAdjust() override;
    void AdvanceMarqueeAfterClear() override;
    void ShowPhase(QChar phase, QChar previous) override;
    void ApplyPhaseLooks(QChar phase) override;
    void PhaseSound(const TimingValues& t) override;
    void FinalSecondSound(const TimingValues& t) override;
    bool PauseSound(const TimingValues& t) override;
    bool ContinueSound(const TimingValues& t) override;
    void StopSound(const TimingValues& t, OvertimeAction action) override;
    void PresentationCountdownStep(CountdownKind kind) override {
        link_->PresentationCountdownStep(ToCloseCountdown(kind));
    }
    void PresentationTimeUp() override { link_->PresentationTimeUp(); }
    void Log(const QString& message) override;
    void ShowMessage(const QString& text) override;

    // looks::PhaseLookHost
    bool colonBlinking() const override;
    void setColonBlinking(bool on) override;
    bool timeOnlyMode() const override { return showMode_ == layout::kTimeOnly; }
    bool usesColourKey() const override { return colourKey_; }
    void setColourKey(ColorValue windowColour) override;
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
    void stopFlashTimer() override;

    // HotkeyHost
    void clickStart() override;
    void clickPause() override;
    void clickStop() override;
    void Action_focusExecute() override;
    void Action_hideExecute() override;
    void setHotkeyShortcut(HotkeyAction which, const QKeySequence& shortcut, HotkeyScope scope) override;

    // HelpHost and SoundHost
    void showWarning(const QString& text) override;
    bool askYesNo(const QString& text) override;
    bool openUrl(const QUrl& url) override;
    void showWriteError(const QString& text) override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static MessageHook& DefaultMessageHook();
    void CreateControls();
    void CreateMenu();
    void FormCreate();
    bool FormCloseQuery();
    void FormClose();

    void LoadLabelFonts();
    void ApplyWindowMode();
    // A slide show began: a time-only window kept on top raises itself over the show's window.
    void FloatAboveShow();
    void FitLabels(const std::array<layout::FitLimit, layout::kTagCount>& fits);
    void ApplyButtonBar(const layout::ButtonBar& bar);
    void ApplyHints();
    void PlaceOnSecondMonitor();
    void UpdateTimeOnlyMask();
    void ApplyMarks();
    // Selection and dragging in adjust mode for an element with the label's mouse signals.
    template <class Element>
    void ConnectAdjustable(Element* element);
    void ElementPressed(QWidget* element, int tag, QPoint globalPos, Qt::MouseButton button);
    void ElementMoved(QWidget* element, int tag, QPoint globalPos, Qt::MouseButtons buttons);
    void ElementReleased();
    void SetMarked(int tag, bool marked);
    void LoadGifDecoration();
    void ApplyLcdFont(const lcd::TimeFontChange& change);
    void SetButtonsVisible(bool visible);
    void ApplyWrites(const std::vector<layout::SettingWrite>& writes);
    bool FormKeyDown(const QKeyEvent* event);
    bool TimeAdjustKeyDown(const QKeyEvent* event);
    void CheckLogWritable();
    void TellLogNotWritable(const QString& reason, bool atClose);
    void DragWindow(const QPoint& globalPos);
    void SystemMoveSettled();
    void FinishWindowMove();
    void OnScreensChanged();
    layout::LayoutSnapshot Snapshot() const;
    void RunGuarded(const std::function<void()>& step);

    const Clock& clock_;
    std::unique_ptr<SettingsFile> settings_;
    std::unique_ptr<TimerEngine> engine_;
    std::unique_ptr<looks::PhaseLooks> looks_;
    std::unique_ptr<MediaPlayer> player_;
    std::unique_ptr<VoiceOutput> voice_;
    std::unique_ptr<EventSounds> sounds_;
    std::unique_ptr<GlobalHotkeys> hotkeys_;
    std::unique_ptr<HelpCommands> help_;
    std::unique_ptr<MainSettingsHost> settingsHost_;
    OperationLog log_;
    std::unique_ptr<PresentationHostAdapter> presentationHost_;
    std::unique_ptr<PresentationLink> link_;
    std::unique_ptr<RemoteLink> remote_;              // the live view and remote control, served while [Remote] says so
    std::unique_ptr<ActionCommands> actionCommands_;  // `tickora --action NAME` from the desktop or a script
    std::unique_ptr<osc::OscLink> osc_;               // OSC from desks, through remote_'s actions, while [Osc] says so
    layout::AdjustState adjust_;
    lcd::LcdFace lcd_;

    GradientBackground* BG = nullptr;
    AALabel* lbl = nullptr;
    AALabel* title1 = nullptr;
    AALabel* Title2 = nullptr;
    AALabel* lblnote = nullptr;
    AALabel* lblGroup = nullptr;
    std::array<QPushButton*, layout::kButtonCount> buttons_{};
    QPushButton*& cmdstart = buttons_[0];
    QPushButton*& cmdstop = buttons_[1];
    QPushButton*& cmdpause = buttons_[2];
    QPushButton*& cmdset = buttons_[3];
    QPushButton*& cmdabout = buttons_[4];
    QPushButton*& cmdquit = buttons_[5];
    QMenu* PopupMenu = nullptr;
    QMenu* N_group = nullptr;
    std::array<QAction*, layout::kMenuItemCount> actions_{};
    std::array<QAction*, kStageCount> stageActions_{};
    QMenu* N_adjtime = nullptr;
    std::array<QAction*, layout::kTimeAdjustItemCount> adjustTimeActions_{};
    QAction* Action_focus = nullptr;
    QAction* Action_hide = nullptr;
    BalloonHint* balloon_ = nullptr;
    GifView* GIFAnimator = nullptr;
    MarqueeControl* marquee_ = nullptr;  // child of the window
    QTimer Timer2;

    bool startingUp_ = false;
    bool colourKey_ = false;
    bool secondMonitor_ = false;
    bool windowHintCleared_ = false;
    int showMode_ = 0;
    int centredWidth_ = -1;
    QString windowHint_;
    QString pictureStamp_;  // path, size and time of the picture the background holds
    // A manual window drag where no window manager offers a system move.
    bool manualDrag_ = false;
    QString noteBeforeAdjust_;  // the note the face showed when adjust mode began
    layout::PendingDrag pendingDrag_;
    QPoint manualDragOffset_;
    // A move handed to the window manager, which reports no end (see SystemMoveSettled).
    bool systemMoving_ = false;
    QDeadlineTimer systemMoveEnds_;
    bool logNoticeGiven_ = false;  // an unwritable operation log is reported once per run
    QTimer moveSettle_;
    MessageHook messageHook_;
};
