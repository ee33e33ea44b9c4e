#include "dialog/remote_page.h"

#include <qrencode.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHostAddress>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialog/osc_group.h"
#include "remote/remote_config.h"
#include "remote/remote_token.h"

namespace {

// The QR code of a text, `scale` pixels a module with a quiet zone of four; a null image when it cannot be made.
QImage QrImage(const QString& text, int scale) {
    QRcode* code = QRcode_encodeString(text.toUtf8().constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code)
        return {};
    const int quiet = 4;
    const int size = (code->width + 2 * quiet) * scale;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                p.fillRect((x + quiet) * scale, (y + quiet) * scale, scale, scale, Qt::black);
    p.end();
    QRcode_free(code);
    return image;
}

}  // namespace

RemotePage::RemotePage(const PageContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    cb_RemoteEnabled = new QCheckBox(QCoreApplication::translate("Tickora", "允许在局域网中查看与遥控计时"), this);
    cb_RemoteEnabled->setObjectName(QStringLiteral("cb_RemoteEnabled"));
    edt_RemoteListen = new QLineEdit(this);
    edt_RemoteListen->setObjectName(QStringLiteral("edt_RemoteListen"));
    edt_RemoteListen->setToolTip(
        QCoreApplication::translate("Tickora", "127.0.0.1 只限本机；0.0.0.0 或本机的局域网地址让手机也能访问"));
    se_RemotePort = new QSpinBox(this);
    se_RemotePort->setObjectName(QStringLiteral("se_RemotePort"));
    se_RemotePort->setRange(1, 65535);
    cb_RemoteViewNeedsToken = new QCheckBox(QCoreApplication::translate("Tickora", "查看页面也需要口令"), this);
    cb_RemoteViewNeedsToken->setObjectName(QStringLiteral("cb_RemoteViewNeedsToken"));
    edt_RemoteTokenHash = new QLineEdit(this);
    edt_RemoteTokenHash->setObjectName(QStringLiteral("edt_RemoteTokenHash"));
    edt_RemoteTokenHash->hide();
    btn_RemoteNewToken = new QPushButton(QCoreApplication::translate("Tickora", "新口令…"), this);
    btn_RemoteNewToken->setObjectName(QStringLiteral("btn_RemoteNewToken"));
    // Enter after the token box belongs to the dialog's OK, never to a second token.
    btn_RemoteNewToken->setAutoDefault(false);

    auto* form = new QFormLayout(this);
    form->addRow(cb_RemoteEnabled);
    form->addRow(QCoreApplication::translate("Tickora", "监听地址："), edt_RemoteListen);
    form->addRow(QCoreApplication::translate("Tickora", "端口："), se_RemotePort);
    form->addRow(cb_RemoteViewNeedsToken);
    form->addRow(btn_RemoteNewToken);
    auto* note = new QLabel(QCoreApplication::translate("Tickora",
                                                        "查看：http://地址:端口/    遥控：http://地址:端口/control\n"
                                                        "口令只显示一次；js.ini 中只保存它的 SHA-256。"),
                            this);
    note->setWordWrap(true);
    form->addRow(note);
    form->addRow(new OscGroup(context_, this));
    connect(btn_RemoteNewToken, &QPushButton::clicked, this, [this] { btn_RemoteNewTokenClick(); });
}

bool RemotePage::PrepareSave() {
    if (!findChild<OscGroup*>()->PrepareSave())
        return false;
    const QString listen = edt_RemoteListen->text().trimmed();
    if (listen.isEmpty() || !QHostAddress(listen).isNull())
        return true;
    context_.Message(QMessageBox::Information,
                     QCoreApplication::translate("Tickora", "监听地址必须是 IP 地址，例如 127.0.0.1 或 0.0.0.0"));
    edt_RemoteListen->setFocus();
    return false;
}

QString RemotePage::btn_RemoteNewTokenClick() {
    const QString token = remote::NewToken();
    edt_RemoteTokenHash->setText(remote::HashToken(token.toLatin1()));
    remote::RemoteConfig config;
    config.listen = edt_RemoteListen->text().trimmed();
    config.port = se_RemotePort->value();
    ShowToken(token, remote::ControlUrl(config));
    return token;
}

void RemotePage::ShowToken(const QString& token, const QString& url) {
    // Not modal in the way of exec(): the dialog stays usable and nothing waits on the box.
    auto* box = new QDialog(context_.dialog ? context_.dialog : this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("frm_RemoteToken"));
    box->setWindowTitle(QCoreApplication::translate("Tickora", "遥控口令"));
    auto* layout = new QVBoxLayout(box);
    auto* text =
        new QLabel(QCoreApplication::translate("Tickora", "口令（只显示这一次，按“确定”保存设置后生效）："), box);
    auto* tokenText = new QLineEdit(token, box);
    tokenText->setObjectName(QStringLiteral("edt_token"));
    tokenText->setReadOnly(true);
    auto* qr = new QLabel(box);
    qr->setObjectName(QStringLiteral("img_qr"));
    qr->setPixmap(QPixmap::fromImage(QrImage(url, 6)));
    qr->setAlignment(Qt::AlignCenter);
    auto* link = new QLabel(url, box);
    link->setObjectName(QStringLiteral("lbl_url"));
    link->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, box);
    connect(buttons, &QDialogButtonBox::accepted, box, &QDialog::accept);
    layout->addWidget(text);
    layout->addWidget(tokenText);
    layout->addWidget(qr);
    layout->addWidget(link);
    layout->addWidget(buttons);
    box->open();
}
