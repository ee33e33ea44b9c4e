#pragma once
// A timer window of either edition: frameless, filled by its face (display/face/), with its settings file, its
// right-click menu, its message boxes and the hosts both editions give their subsystems the same way (the hotkeys'
// MenuHotkeyHost, the sounds' and help's MessageBoxes, the phase looks' FaceLookHost), and the handlers both
// editions share. An edition's window derives from it and composes its engine, sounds and other hosts around
// them; what the shared handlers need of the edition they ask through the virtual steps below.
#include <QMessageBox>
#include <QWidget>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "app/menu_hotkey_host.h"
#include "app/message_boxes.h"
#include "app/window_menu.h"
#include "desktop/above_full_screen.h"
#include "display/face/face_look_host.h"
#include "display/face/timer_face.h"
#include "engine/timer_host.h"

namespace looks {
class PhaseLooks;
}
class AALabel;
class BalloonHint;
class GradientBackground;
class MediaPlayer;
class QAction;
class QKeyEvent;
class QPushButton;
class SettingsFile;
class TickDriver;

class TimerWindow : public QWidget {
    Q_OBJECT
  public:
    ~TimerWindow() override;

    // Named handlers of the commands: the edition's.
    virtual void Action_startExecute() = 0;
    virtual void Action_pauseExecute() = 0;
    virtual void Action_stopExecute() = 0;
    // Named handlers both editions share.
    void N_buttonClick();
    void N_adjustClick();
    void N_miniClick() { showMinimized(); }
    void Action_aboutExecute();
    void Action_QUitExecute() { close(); }
    void Action_focusExecute() { hotkeyHost_->Action_focusExecute(); }
    void Action_hideExecute() { hotkeyHost_->Action_hideExecute(); }
    void BGDblClick();
    void lblDblClick();
    void title1DblClick(AALabel* title);
    // The flash timer's timeout.
    void Timer2Timer();

    // The settings load: every setting read and shown again.
    virtual void ApplySettings() = 0;
    // The engine's commands now, and showing a state of them as the engine's host does.
    virtual CommandState Commands() const = 0;
    virtual void ShowCommands(const CommandState& state) = 0;
    void SaveLayout();
    // The label centred horizontally in the window.
    void CenterLabel(AALabel* label);

    // Every message box of the window goes through here; tests set a hook that answers instead.
    using MessageHook = MessageBoxes::Hook;
    void setMessageHook(MessageHook hook) { messages_->setHook(std::move(hook)); }
    // The hook of windows not yet created (their start-up may already show a message).
    static void setDefaultMessageHook(MessageHook hook) { MessageBoxes::setDefaultHook(std::move(hook)); }
    QMessageBox::StandardButton MessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                           QMessageBox::StandardButton preselected = QMessageBox::NoButton,
                                           bool onTop = false);
    // A box with the caption "提示".
    void MessageBox(QMessageBox::Icon icon, const QString& text) { messages_->Tell(icon, text); }
    void showWriteError(const QString& text) { messages_->showWriteError(text); }
    void showBalloon(const QString& header, const QString& text, int timeoutMs);

    // The parts, for the hosts and the tests.
    TimerFace& face() const { return *face_; }
    WindowMenu& menu() const { return *menu_; }
    MessageBoxes& messages() const { return *messages_; }
    HotkeyHost& hotkeyHost() const { return *hotkeyHost_; }
    FaceLookHost& lookHost() const { return *lookHost_; }
    looks::PhaseLooks& looks() const { return *looks_; }
    SettingsFile& settings() const { return *settings_; }
    QAction* action(layout::MenuId id) const { return menu_->action(id); }
    QMenu* popupMenu() const { return menu_->menu(); }
    QPushButton* button(const QString& name) const;
    AALabel* label(int tag) const;
    GradientBackground* background() const;
    BalloonHint* balloon() const;
    const layout::AdjustState& adjustState() const;
    int showMode() const;

  protected:
    // title: the window's title as shown; parts: what the edition's face has.
    TimerWindow(const QString& title, TimerFace::Parts parts, QWidget* parent);
    // Builds the menu from the edition's entries (once, in its constructor); the face's buttons run the same
    // handlers as their items, the hotkeys click them.
    void CreateMenu(std::span<const WindowMenu::Entry> entries);
    // The label fonts of a settings load: the titles (never below 16 points), the note, the stage label and the
    // digits; a digits' texture picture that cannot be read is told in a balloon.
    void LoadLabelFonts();
    // The phase looks, drawn through `host` (made over the edition's session).
    void CreateLooks(std::unique_ptr<FaceLookHost> host);
    // The settings load inside the window's creation (startingUp_ is true meanwhile). On a native Wayland desktop
    // the window then says once, when it is up, what the desktop withholds from it; `told` hears that as well.
    void FirstSettingsLoad(std::function<void(const QString&)> told = {});
    // The window-mode step of a settings load: the face's layout, the menu items, and the button bar where it
    // does not fit. Returns the step's answer.
    layout::WindowModeResult ApplyWindowMode(const layout::WindowModeSettings& settings);
    void RunGuarded(const std::function<void()>& step) { messages_->Guard(step); }
    void ApplyWrites(const std::vector<layout::SettingWrite>& writes);
    // The close's last step: no more ticks, flashes or sounds (a player that fails to close is let go).
    void StopTicking(TickDriver& tick, MediaPlayer& player);

    // What the shared parts ask of the edition.
    virtual bool Counting() const = 0;     // the count runs (double clicks decide by it)
    virtual bool BlocksClose() const = 0;  // a count runs that closing would lose
    virtual void FormClose() = 0;
    // A key pressed in the window or on the face; true when taken. The face's adjust keys by default.
    virtual bool FormKeyDown(const QKeyEvent* event);
    virtual void WindowStateChanged() {}  // minimised or restored

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    std::unique_ptr<MessageBoxes> messages_;
    std::unique_ptr<SettingsFile> settings_;
    TimerFace* face_ = nullptr;
    std::unique_ptr<WindowMenu> menu_;
    std::unique_ptr<MenuHotkeyHost> hotkeyHost_;
    std::unique_ptr<FaceLookHost> lookHost_;
    std::unique_ptr<looks::PhaseLooks> looks_;
    bool startingUp_ = false;  // the first settings load, inside the window's creation, runs

  private:
    // Closing is refused, with a word, while a count runs.
    bool FormCloseQuery();
    // Time only and kept on top, the window stays over a focused full-screen window (a slide show) too.
    void KeepAboveFullScreen(bool above);

    std::unique_ptr<AboveFullScreen> aboveFullScreen_;
    bool closed_ = false;  // its close steps have run: at a close, or when the session ends the program
};
