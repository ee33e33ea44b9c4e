#include "dialog/marquee_page.h"

#include "settings/key_catalogue.h"
#include "settings/settings_file.h"
#include "ui_marquee_page.h"

namespace {

const QString kSeparator = QStringLiteral("‖");

}  // namespace

MarqueePage::MarqueePage(const PageContext& context, QWidget* parent)
    : QWidget(parent), context_(context), ui(std::make_unique<Ui::MarqueePage>()) {
    ui->setupUi(this);
    connect(ui->listbox, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            ui->edt_Marquee->setText(ui->listbox->item(row)->text());
        ShowPosition();
    });
    connect(ui->btn_up, &QPushButton::clicked, this, &MarqueePage::btn_upClick);
    connect(ui->btn_down, &QPushButton::clicked, this, &MarqueePage::btn_downClick);
    connect(ui->btn_delete, &QPushButton::clicked, this, &MarqueePage::btn_deleteClick);
    connect(ui->btn_Insert, &QPushButton::clicked, this, &MarqueePage::btn_InsertClick);
    connect(ui->btn_edit, &QPushButton::clicked, this, &MarqueePage::btn_editClick);
    connect(ui->btn_separate, &QPushButton::clicked, this, &MarqueePage::btn_separateClick);
    connect(ui->BitBtn_Clear, &QPushButton::clicked, this, &MarqueePage::BitBtn_ClearClick);
}

MarqueePage::~MarqueePage() = default;

QStringList MarqueePage::messages() const {
    QStringList out;
    for (int i = 0; i < ui->listbox->count(); ++i)
        out << ui->listbox->item(i)->text();
    return out;
}

void MarqueePage::LoadMessages() {
    ui->listbox->clear();
    const int count = keys::ReadDialog(context_.settings, keys::marquee::MarQueeCount);
    for (int n = 1; n <= count; ++n) {
        const QString text = keys::ReadDialog(context_.settings, keys::At(keys::marquee::Message, QString::number(n)));
        if (text.isEmpty())
            break;
        ui->listbox->addItem(text);
    }
}

void MarqueePage::SaveMessages() {
    const QStringList lines = messages();
    for (qsizetype i = 0; i < lines.size(); ++i)
        keys::Write(context_.settings, keys::At(keys::marquee::Message, QString::number(i + 1)), lines[i]);
}

void MarqueePage::SaveCount() {
    keys::Write(context_.settings, keys::marquee::MarQueeCount, ui->listbox->count());
}

void MarqueePage::FormShow() {
    ShowPosition();
}

void MarqueePage::ShowPosition() {
    ui->lbl_marquee->setText(QStringLiteral("%1/%2").arg(ui->listbox->currentRow() + 1).arg(ui->listbox->count()));
}

void MarqueePage::Move(int by) {
    const int row = ui->listbox->currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= ui->listbox->count())
        return;
    QListWidgetItem* item = ui->listbox->takeItem(row);
    ui->listbox->insertItem(to, item);
    ui->listbox->setCurrentRow(to);
}

void MarqueePage::btn_upClick() {
    Move(-1);
}

void MarqueePage::btn_downClick() {
    Move(1);
}

void MarqueePage::btn_deleteClick() {
    const int row = ui->listbox->currentRow();
    if (row >= 0)
        delete ui->listbox->takeItem(row);
    ShowPosition();
}

void MarqueePage::btn_InsertClick() {
    const QString text = ui->edt_Marquee->text();
    if (text.trimmed().isEmpty())
        return;
    ui->listbox->addItem(text);
    ui->edt_Marquee->clear();
    ShowPosition();
}

void MarqueePage::btn_editClick() {
    QListWidgetItem* item = ui->listbox->currentItem();
    if (item == nullptr)
        return;
    item->setText(ui->edt_Marquee->text());
    ui->edt_Marquee->clear();
}

void MarqueePage::btn_separateClick() {
    ui->edt_Marquee->setText(ui->edt_Marquee->text() + kSeparator);
}

void MarqueePage::BitBtn_ClearClick() {
    const QMessageBox::StandardButton answer =
        context_.Message(QMessageBox::Warning, QStringLiteral("清除全部滚动信息？"), QMessageBox::Yes | QMessageBox::No,
                         QStringLiteral("警告"));
    if (answer == QMessageBox::Yes)
        ui->listbox->clear();
    ui->lbl_marquee->setText(QStringLiteral("0/0"));
}
