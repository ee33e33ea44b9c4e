#pragma once
// Page "远程": the live view and remote control settings. The binder moves the values, the token's hash
// included (a hidden field); this page makes a new token, shows it once with a QR code of the control page's
// address, and keeps only its hash for OK to write.
#include <QWidget>

#include "dialog/page_context.h"

class QCheckBox;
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
    // Before the settings are saved: the address must be one the server can listen on. False after a
    // message, the field focused.
    bool PrepareSave();

  private:
    void ShowToken(const QString& token, const QString& url);

    const PageContext& context_;
    QCheckBox* cb_RemoteEnabled = nullptr;
    QLineEdit* edt_RemoteListen = nullptr;
    QSpinBox* se_RemotePort = nullptr;
    QCheckBox* cb_RemoteViewNeedsToken = nullptr;
    QLineEdit* edt_RemoteTokenHash = nullptr;
    QPushButton* btn_RemoteNewToken = nullptr;
};
