#include "dialog/remote_page.h"

#include <qrencode.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QSslCertificate>
#include <QVBoxLayout>

#include "dialog/file_name_edit.h"
#include "dialog/osc_group.h"
#include "remote/machine_identity.h"
#include "remote/remote_config.h"
#include "remote/remote_token.h"
#include "remote/self_signed_certificate.h"
#include "remote/tls_pair.h"
#include "settings/text_helpers.h"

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
    auto* form = new QFormLayout(this);
    AddAccessRows(form);
    AddTlsRows(form);
    form->addRow(new OscGroup(context_, this));
}

void RemotePage::AddAccessRows(QFormLayout* form) {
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
    connect(btn_RemoteNewToken, &QPushButton::clicked, this, [this] { btn_RemoteNewTokenClick(); });
}

void RemotePage::AddTlsRows(QFormLayout* form) {
    auto* box = new QGroupBox(QCoreApplication::translate("Tickora", "HTTPS（可选）"), this);
    auto* rows = new QFormLayout(box);
    const QString filter = QStringLiteral("PEM (*.pem;*.crt;*.key)|*.pem;*.crt;*.key");
    fn_RemoteCertificate = new FileNameEdit(box);
    fn_RemoteCertificate->setObjectName(QStringLiteral("fn_RemoteCertificate"));
    fn_RemoteCertificate->setFilter(filter);
    fn_RemoteCertificate->setDialogTitle(QCoreApplication::translate("Tickora", "选择证书文件"));
    fn_RemoteKey = new FileNameEdit(box);
    fn_RemoteKey->setObjectName(QStringLiteral("fn_RemoteKey"));
    fn_RemoteKey->setFilter(filter);
    fn_RemoteKey->setDialogTitle(QCoreApplication::translate("Tickora", "选择私钥文件"));
    btn_RemoteMakeCertificate = new QPushButton(QCoreApplication::translate("Tickora", "生成自签名证书…"), box);
    btn_RemoteMakeCertificate->setObjectName(QStringLiteral("btn_RemoteMakeCertificate"));
    btn_RemoteMakeCertificate->setAutoDefault(false);
    // The two files side by side: the page also holds the OSC group and must not grow taller.
    auto* files = new QHBoxLayout;
    files->addWidget(fn_RemoteCertificate, 1);
    files->addWidget(new QLabel(QCoreApplication::translate("Tickora", "私钥："), box));
    files->addWidget(fn_RemoteKey, 1);
    rows->addRow(QCoreApplication::translate("Tickora", "证书："), files);
    rows->addRow(btn_RemoteMakeCertificate);
    auto* note = new QLabel(
        QCoreApplication::translate("Tickora", "留空则用 HTTP。在共用的 Wi-Fi 上请用 HTTPS，以免口令被人看到。"), box);
    note->setWordWrap(true);
    rows->addRow(note);
    // What the named pair gives, or why it cannot be used: told here, as the fields change, rather than at
    // OK, so a file that went missing never holds the whole dialog up.
    lbl_RemoteTlsState = new QLabel(box);
    lbl_RemoteTlsState->setObjectName(QStringLiteral("lbl_RemoteTlsState"));
    lbl_RemoteTlsState->setWordWrap(true);
    lbl_RemoteTlsState->hide();
    rows->addRow(lbl_RemoteTlsState);
    form->addRow(box);
    connect(btn_RemoteMakeCertificate, &QPushButton::clicked, this, [this] { btn_RemoteMakeCertificateClick(); });
    for (FileNameEdit* f : {fn_RemoteCertificate, fn_RemoteKey})
        connect(f->edit(), &QLineEdit::textChanged, this, [this] { ShowTlsState(); });
}

remote::RemoteConfig RemotePage::TypedConfig() const {
    remote::RemoteConfig config;
    config.listen = edt_RemoteListen->text().trimmed();
    config.port = se_RemotePort->value();
    config.certificate = remote::TlsFilePath(fn_RemoteCertificate->text());
    config.key = remote::TlsFilePath(fn_RemoteKey->text());
    return config;
}

bool RemotePage::PrepareSave() {
    if (!findChild<OscGroup*>()->PrepareSave())
        return false;
    const QString listen = edt_RemoteListen->text().trimmed();
    if (!listen.isEmpty() && QHostAddress(listen).isNull()) {
        context_.Message(QMessageBox::Information,
                         QCoreApplication::translate("Tickora", "监听地址必须是 IP 地址，例如 127.0.0.1 或 0.0.0.0"));
        edt_RemoteListen->setFocus();
        return false;
    }
    return true;
}

void RemotePage::ShowTlsState() {
    const remote::RemoteConfig config = TypedConfig();
    if (!config.tls()) {
        lbl_RemoteTlsState->hide();
        return;
    }
    const remote::TlsPair pair = remote::LoadTlsPair(config.certificate, config.key);
    QString text;
    if (pair.ok()) {
        const QSslCertificate c = pair.configuration.localCertificate();
        const auto alt = c.subjectAlternativeNames();
        QStringList names = alt.values(QSsl::DnsEntry) + alt.values(QSsl::IpAddressEntry);
        if (names.isEmpty())
            names = c.subjectInfo(QSslCertificate::CommonName);
        text =
            QCoreApplication::translate("Tickora", "只用 HTTPS。证书适用于 %1，有效期至 %2。")
                .arg(names.join(QStringLiteral(", ")), QLocale().toString(c.expiryDate().date(), QLocale::ShortFormat));
        if (c.expiryDate() < QDateTime::currentDateTime())
            text = QCoreApplication::translate("Tickora", "证书已于 %1 过期，浏览器会拒绝它：请生成新的证书。")
                       .arg(QLocale().toString(c.expiryDate().date(), QLocale::ShortFormat));
    } else {
        text = QCoreApplication::translate("Tickora", "无法使用：%1。改正或清空之前，远程访问不会开启。")
                   .arg(remote::TlsProblemText(pair, true));
    }
    lbl_RemoteTlsState->setText(text);
    lbl_RemoteTlsState->setProperty("problem", !pair.ok());
    lbl_RemoteTlsState->setStyleSheet(pair.ok() ? QString() : QStringLiteral("color: #b00000"));
    lbl_RemoteTlsState->show();
}

bool RemotePage::btn_RemoteMakeCertificateClick() {
    const QString certificateName = QStringLiteral("tickora-remote.crt");
    const QString keyName = QStringLiteral("tickora-remote.key");
    const QString folder = ProgramDir();
    if (QFile::exists(folder + certificateName) || QFile::exists(folder + keyName)) {
        const auto answer = context_.Message(
            QMessageBox::Question,
            QCoreApplication::translate("Tickora", "设置文件夹中已有 %1，要换成新生成的吗？").arg(certificateName),
            QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
    const auto pair = remote::SelfSignedCertificate::Make(remote::MachineNames() << QStringLiteral("localhost"),
                                                          remote::MachineAddresses());
    QString error;
    if (!pair || !pair->Write(folder + certificateName, folder + keyName, &error)) {
        context_.Message(QMessageBox::Warning, pair ? error : QCoreApplication::translate("Tickora", "无法生成证书"));
        return false;
    }
    fn_RemoteCertificate->setText(certificateName);
    fn_RemoteKey->setText(keyName);
    context_.Message(
        QMessageBox::Information,
        QCoreApplication::translate(
            "Tickora",
            "已在设置文件夹中生成本机的自签名证书（%1）和私钥（%2），按“确定”保存后远程访问只用 HTTPS：%3\n\n"
            "这张证书不是公认机构签发的：每台手机或电脑的浏览器第一次打开时会提示连接不安全，"
            "确认地址是这台计时器后选择继续访问即可（浏览器会记住这个选择一段时间）。")
            .arg(QDir::toNativeSeparators(folder + certificateName), QDir::toNativeSeparators(folder + keyName),
                 remote::ControlUrl(TypedConfig())));
    return true;
}

QString RemotePage::btn_RemoteNewTokenClick() {
    const QString token = remote::NewToken();
    edt_RemoteTokenHash->setText(remote::HashToken(token.toLatin1()));
    ShowToken(token, remote::ControlUrl(TypedConfig()));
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
