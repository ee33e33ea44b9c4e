#pragma once
// Page "远程": the live view and remote control settings. The binder moves the values, the token's hash
// included (a hidden field); this page makes a new token, shows it once with a QR code of the control page's
// address, and keeps only its hash for OK to write. Its HTTPS rows name a certificate and key (what they give,
// or why they cannot be used, shown beneath them) and can make a self-signed pair for this machine in the
// program folder.
#include <QWidget>

#include "dialog/page_context.h"
#include "remote/remote_config.h"

class FileNameEdit;
class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class RemotePage : public QWidget {
    Q_OBJECT
  public:
    explicit RemotePage(const PageContext& context, QWidget* parent = nullptr);

    // The button "新口令": a new token, shown once; its hash replaces the stored one when OK is pressed.
    // Returns the token (tests).
    QString btn_RemoteNewTokenClick();
    // The button "生成自签名证书…": a new pair for this machine's names and addresses in the program folder,
    // named in the two fields; a message says what browsers will ask. False when none was made.
    bool btn_RemoteMakeCertificateClick();
    // Before the settings are saved: the address must be one the server can listen on. False after a message,
    // the field focused. (A pair that cannot be used is told on the page itself, and keeps only the server off.)
    bool PrepareSave();

  private:
    void AddAccessRows(QFormLayout* form);
    void AddTlsRows(QFormLayout* form);
    void ShowTlsState();
    remote::RemoteConfig TypedConfig() const;
    void ShowToken(const QString& token, const QString& url);

    const PageContext& context_;
    QCheckBox* cb_RemoteEnabled = nullptr;
    QLineEdit* edt_RemoteListen = nullptr;
    QSpinBox* se_RemotePort = nullptr;
    QCheckBox* cb_RemoteViewNeedsToken = nullptr;
    QLineEdit* edt_RemoteTokenHash = nullptr;
    QPushButton* btn_RemoteNewToken = nullptr;
    FileNameEdit* fn_RemoteCertificate = nullptr;
    FileNameEdit* fn_RemoteKey = nullptr;
    QPushButton* btn_RemoteMakeCertificate = nullptr;
    QLabel* lbl_RemoteTlsState = nullptr;
};
