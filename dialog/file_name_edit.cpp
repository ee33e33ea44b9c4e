/*
 * Builds the file-name field from a line edit and a browse button, and turns stored filters into
 * Qt's form. Browsing asks chooser_ for a file, starting in the folder of the current text;
 * chooser_ is ChooseFileToOpen unless setChooser replaces it. The chosen file's absolute path is
 * stored and reported as a user edit, all between beforeDialog and afterDialog.
 */
#include "dialog/file_name_edit.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

FileNameEdit::FileNameEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this)), chooser_(ChooseFileToOpen) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(edit_, 1);
    row->addWidget(button_);
    button_->setText(QStringLiteral("…"));
    // The button takes no focus and the edit is the focus proxy, so tabbing and setFocus land in
    // the text.
    button_->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(edit_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(button_, &QToolButton::clicked, this, &FileNameEdit::browse);
    connect(edit_, &QLineEdit::textEdited, this, &FileNameEdit::textEdited);
}

QString FileNameEdit::text() const {
    return edit_->text();
}

void FileNameEdit::setText(const QString& text) {
    edit_->setText(text);
}

void FileNameEdit::browse() {
    emit beforeDialog();
    const QString current = edit_->text();
    const QString start = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const QString chosen = chooser_ ? chooser_(window(), title_, start, QtFileFilter(filter_)) : QString();
    if (!chosen.isEmpty()) {
        edit_->setText(QFileInfo(chosen).absoluteFilePath());
        // QLineEdit::setText does not emit textEdited, so the pick is reported here; a cancel
        // emits only the two dialog signals.
        emit textEdited(edit_->text());
    }
    emit afterDialog();
}

QString QtFileFilter(const QString& storedFilter) {
    const QStringList parts = storedFilter.split(u'|');
    QStringList filters;
    // Parts go in description and pattern pairs, and an unpaired last part is dropped.
    // "MIDI|*.mid;*.rmi" gives "MIDI (*.mid *.MID *.rmi *.RMI)", while a pattern such as "*.*"
    // appears only once.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Names on this platform's file systems differ by case: "*.MID" also finds "song.mid".
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            for (const QString& variant : {p.toLower(), p.toUpper()}) {
                if (!patterns.contains(variant))
                    patterns << variant;
            }
        }
        filters << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters.join(QStringLiteral(";;"));
}

QString ChooseFileToOpen(QWidget* parent, const QString& title, const QString& start, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, start, filter);
}
