#include "app/message_boxes.h"

#include <QApplication>
#include <QDesktopServices>

#include "display/layout/layout_texts.h"
#include "settings/settings_file.h"

namespace {

QString Caption() {
    return layout::text::Shown(layout::text::kMessageCaption);
}

}  // namespace

MessageBoxes::MessageBoxes(QWidget& window, QString programTitle)
    : window_(window), programTitle_(std::move(programTitle)) {}

QMessageBox::StandardButton MessageBoxes::Show(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton preselected, bool onTop) {
    if (hook_)
        return hook_(icon, caption, text);
    if (DefaultHook())
        return DefaultHook()(icon, caption, text);
    // Over the settings dialog while it is open, not behind it.
    QWidget* parent = QApplication::activeModalWidget();
    QMessageBox box(icon, caption, text, buttons, parent ? parent : &window_);
    if (preselected != QMessageBox::NoButton)
        box.setDefaultButton(preselected);
    if (onTop)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void MessageBoxes::Tell(QMessageBox::Icon icon, const QString& text) {
    Show(icon, Caption(), text);
}

void MessageBoxes::Guard(const std::function<void()>& step) {
    try {
        step();
    } catch (const SettingsWriteError& e) {
        showWriteError(e.message());
    }
}

void MessageBoxes::showWarning(const QString& text) {
    Tell(QMessageBox::Warning, text);
}

bool MessageBoxes::askYesNo(const QString& text) {
    return Show(QMessageBox::Question, Caption(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, true) ==
           QMessageBox::Yes;
}

bool MessageBoxes::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

void MessageBoxes::showWriteError(const QString& text) {
    Show(QMessageBox::Critical, programTitle_, text);
}

MessageBoxes::Hook& MessageBoxes::DefaultHook() {
    static Hook hook;
    return hook;
}
