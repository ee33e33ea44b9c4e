#pragma once
// The OSC group of page "远程": whether desks may drive the timer over OSC, where the listener listens and
// which senders beyond this computer it obeys. The binder moves the values; this group checks them before
// OK writes them.
#include <QGroupBox>

#include "dialog/page_context.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

class OscGroup : public QGroupBox {
    Q_OBJECT
  public:
    explicit OscGroup(const PageContext& context, QWidget* parent = nullptr);

    // The listen address must be an IP address and every allowed sender an address or range. False after a
    // message naming what is wrong, the field focused.
    bool PrepareSave();

  private:
    bool Refuse(QLineEdit* field, const QString& text);

    const PageContext& context_;
    QCheckBox* cb_OscEnabled = nullptr;
    QLineEdit* edt_OscListen = nullptr;
    QSpinBox* se_OscPort = nullptr;
    QLineEdit* edt_OscAllowFrom = nullptr;
};
