#include "dialog/dialog_hooks.h"

#include <QApplication>
#include <QColorDialog>

#include "dialog/effect_editor.h"
#include "dialog/file_name_edit.h"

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
    return h;
}
