#pragma once
// A file name that can be typed or picked: a line edit with a browse button. The picker holds the full path
// of a chosen file; a typed bare name is kept as typed. The open dialog takes a filter in the stored form
// "description|*.a;*.b" and a title.
#include <QString>
#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

class FileNameEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QString filter READ filter WRITE setFilter)
    Q_PROPERTY(QString dialogTitle READ dialogTitle WRITE setDialogTitle)
  public:
    // Asks for a file; an empty result means the user cancelled. The filter is already in Qt's form.
    using Chooser =
        std::function<QString(QWidget* parent, const QString& title, const QString& start, const QString& filter)>;

    explicit FileNameEdit(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QString filter() const { return filter_; }
    void setFilter(const QString& filter) { filter_ = filter; }
    QString dialogTitle() const { return title_; }
    void setDialogTitle(const QString& title) { title_ = title; }
    void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }
    QLineEdit* edit() const { return edit_; }

    // The browse button: beforeDialog, the open dialog, the chosen path, afterDialog.
    void browse();

  signals:
    void beforeDialog();
    void afterDialog();
    void textEdited(const QString& text);

  private:
    QLineEdit* edit_;
    QToolButton* button_;
    QString filter_;
    QString title_;
    Chooser chooser_;
};

// "Image Files(*.bmp)|*.bmp" -> "Image Files(*.bmp) (*.bmp *.BMP)": each pattern in both letter cases, since
// names here differ by case; several pairs are joined by ";;".
QString QtFileFilter(const QString& storedFilter);
// The platform's open dialog.
QString ChooseFileToOpen(QWidget* parent, const QString& title, const QString& start, const QString& filter);
