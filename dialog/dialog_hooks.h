#pragma once
// The settings dialog's ways of asking the user something outside itself: message boxes, the colour dialog,
// the font and effect editor and the open- and save-file dialogs. Each defaults to the real dialog; tests answer
// instead, as the main window's message hook does.
#include <QColor>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <optional>

#include "settings/label_font.h"

class QWidget;

struct DialogHooks {
    using Message = std::function<QMessageBox::StandardButton(
        QMessageBox::Icon, const QString& caption, const QString& text, QMessageBox::StandardButtons buttons)>;
    // nothing: cancelled.
    using Colour = std::function<std::optional<QColor>(QWidget* parent, const QColor& initial)>;
    using FontEditor = std::function<std::optional<LabelFont>(QWidget* parent, const LabelFont& initial)>;
    // An empty name: cancelled. The filter is in Qt's form.
    using OpenFile =
        std::function<QString(QWidget* parent, const QString& title, const QString& start, const QString& filter)>;
    // As OpenFile; a name typed without a suffix gets the one of the filter's first pattern.
    using SaveFile = OpenFile;

    Message message;
    Colour colour;
    FontEditor fontEditor;
    OpenFile openFile;
    SaveFile saveFile;

    // The real dialogs.
    static DialogHooks Platform();
};
