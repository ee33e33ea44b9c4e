#include "dialog/page_context.h"

#include <QWidget>

void PageContext::Aside(const std::function<void()>& step) const {
    const bool hide = stayOnTop && dialog != nullptr && dialog->isVisible();
    if (hide)
        dialog->hide();
    step();
    if (hide)
        dialog->show();
}

QMessageBox::StandardButton PageContext::Message(QMessageBox::Icon icon, const QString& text,
                                                 QMessageBox::StandardButtons buttons, const QString& caption) const {
    if (!hooks.message)
        return QMessageBox::NoButton;
    return hooks.message(icon, caption, text, buttons);
}

void PageContext::ShowWriteError(const QString& text) const {
    Message(QMessageBox::Critical, text, QMessageBox::Ok, QString::fromUtf8(command_text::kProgramTitle));
}
