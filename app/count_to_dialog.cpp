#include "app/count_to_dialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/wall_time.h"

CountToDialog::CountToDialog(QWidget* parent, const QString& suggested) : QDialog(parent) {
    setObjectName(QStringLiteral("CountToDialog"));
    setWindowTitle(QCoreApplication::translate("Tickora", "倒计时到"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(QCoreApplication::translate("Tickora", "结束时刻（时:分，可带秒，例如 16:30）："), this);
    field_ = new QLineEdit(suggested, this);
    field_->setObjectName(QStringLiteral("edt_CountTo"));
    field_->setMaxLength(8);
    field_->setPlaceholderText(QStringLiteral("16:30"));
    prompt->setBuddy(field_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(prompt);
    layout->addWidget(field_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // OK only for a time of day: what was typed stays to be mended.
    const auto check = [this] { ok_->setEnabled(time().has_value()); };
    connect(field_, &QLineEdit::textChanged, this, check);
    check();
}

std::optional<QTime> CountToDialog::time() const {
    return ParseTimeOfDay(field_->text());
}
