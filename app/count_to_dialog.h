#pragma once
// The small box of "倒计时到…": a time of day typed as H:MM or H:MM:SS, with OK and Cancel.
#include <QDialog>
#include <QTime>
#include <optional>

class QLineEdit;
class QPushButton;

class CountToDialog : public QDialog {
    Q_OBJECT
  public:
    // `suggested`: the text the field opens with (the end of the run being counted to, else empty).
    CountToDialog(QWidget* parent, const QString& suggested);
    // The time typed; none while it is not a time of day.
    std::optional<QTime> time() const;
    QLineEdit* field() const { return field_; }

  private:
    QLineEdit* field_;
    QPushButton* ok_;
};
