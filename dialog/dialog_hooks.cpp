#include "dialog/dialog_hooks.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QRegularExpression>

#include "dialog/effect_editor.h"
#include "dialog/file_name_edit.h"

namespace {

// "文本文件 (*.txt)" -> "txt": the suffix of the filter's first pattern, empty when it names none.
QString FirstSuffix(const QString& filter) {
    static const QRegularExpression kPattern(QStringLiteral(R"(\*\.([^\s;)*?]+))"));
    return kPattern.match(filter).captured(1);
}

QString ChooseFileToSave(QWidget* parent, const QString& title, const QString& start, const QString& filter) {
    // The static getSaveFileName cannot add a default suffix.
    QFileDialog dialog(parent, title, start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(FirstSuffix(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

DialogHooks DialogHooks::Platform() {
    DialogHooks h;
    h.message = [](QMessageBox::Icon icon, const QString& caption, const QString& text,
                   QMessageBox::StandardButtons buttons) {
        QMessageBox box(icon, caption, text, buttons, QApplication::activeWindow());
        // Above every other window, as the dialog's boxes have always been.
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    };
    h.colour = [](QWidget* parent, const QColor& initial) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(initial, parent);
        if (!chosen.isValid())
            return std::nullopt;
        return chosen;
    };
    h.fontEditor = [](QWidget* parent, const LabelFont& initial) { return EffectEditor::Edit(parent, initial); };
    h.openFile = ChooseFileToOpen;
    h.saveFile = ChooseFileToSave;
    return h;
}
