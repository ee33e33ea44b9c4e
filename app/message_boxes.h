#pragma once
// The message boxes of a timer window, and the hosts that only ask for one: the help commands' and the sounds'.
// Every box goes through a hook when one is set (tests answer in its place); the window's own hook wins over the
// default hook, which also covers windows still being built.
#include <QMessageBox>
#include <QString>
#include <functional>

#include "desktop/help_commands.h"
#include "sound/sound_host.h"

class MessageBoxes final : public HelpHost, public SoundHost {
  public:
    using Hook =
        std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString& caption, const QString& text)>;

    // programTitle: the caption of a refused write, as shown.
    MessageBoxes(QWidget& window, QString programTitle);

    void setHook(Hook hook) { hook_ = std::move(hook); }
    static void setDefaultHook(Hook hook) { DefaultHook() = std::move(hook); }

    // A modal box over the window, or over the dialog open on it.
    QMessageBox::StandardButton Show(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                     QMessageBox::StandardButton preselected = QMessageBox::NoButton,
                                     bool onTop = false);
    // A box with the caption "提示".
    void Tell(QMessageBox::Icon icon, const QString& text);
    // Runs a step that writes js.ini; a refused write is shown and ends the step.
    void Guard(const std::function<void()>& step);

    // HelpHost, SoundHost
    void showWarning(const QString& text) override;
    bool askYesNo(const QString& text) override;
    bool openUrl(const QUrl& url) override;
    void showWriteError(const QString& text) override;

  private:
    static Hook& DefaultHook();

    QWidget& window_;
    QString programTitle_;
    Hook hook_;
};
