#include "dialog/osc_group.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "osc/allow_list.h"
#include "osc/osc_config.h"

OscGroup::OscGroup(const PageContext& context, QWidget* parent)
    : QGroupBox(QCoreApplication::translate("Tickora", "OSC（灯光台、调音台、演出控制软件）"), parent),
      context_(context) {
    setObjectName(QStringLiteral("grp_Osc"));
    cb_OscEnabled = new QCheckBox(QCoreApplication::translate("Tickora", "接受 OSC 命令（UDP）"), this);
    cb_OscEnabled->setObjectName(QStringLiteral("cb_OscEnabled"));
    edt_OscListen = new QLineEdit(this);
    edt_OscListen->setObjectName(QStringLiteral("edt_OscListen"));
    edt_OscListen->setToolTip(
        QCoreApplication::translate("Tickora", "127.0.0.1 只限本机；0.0.0.0 或本机的局域网地址接受其他设备的命令"));
    se_OscPort = new QSpinBox(this);
    se_OscPort->setObjectName(QStringLiteral("se_OscPort"));
    se_OscPort->setRange(1, 65535);
    edt_OscAllowFrom = new QLineEdit(this);
    edt_OscAllowFrom->setObjectName(QStringLiteral("edt_OscAllowFrom"));
    edt_OscAllowFrom->setPlaceholderText(QCoreApplication::translate("Tickora", "例如 192.168.1.20, 192.168.1.0/24"));

    auto* form = new QFormLayout(this);
    form->addRow(cb_OscEnabled);
    form->addRow(QCoreApplication::translate("Tickora", "监听地址："), edt_OscListen);
    form->addRow(QCoreApplication::translate("Tickora", "端口："), se_OscPort);
    form->addRow(QCoreApplication::translate("Tickora", "允许的来源："), edt_OscAllowFrom);
    auto* note = new QLabel(QCoreApplication::translate("Tickora",
                                                        "OSC 没有口令：本机之外只接受“允许的来源”中列出的地址"
                                                        "或网段（以逗号分隔），留空则只接受本机。"),
                            this);
    note->setWordWrap(true);
    form->addRow(note);
}

bool OscGroup::PrepareSave() {
    if (!osc::IsListenAddress(edt_OscListen->text()) && !edt_OscListen->text().trimmed().isEmpty())
        return Refuse(edt_OscListen, QCoreApplication::translate(
                                         "Tickora", "OSC 的监听地址必须是 IP 地址，例如 127.0.0.1、0.0.0.0 或 ::"));
    QString bad;
    if (!osc::AllowList::Parse(edt_OscAllowFrom->text(), &bad))
        return Refuse(edt_OscAllowFrom, QCoreApplication::translate("Tickora",
                                                                    "OSC 允许的来源中“%1”不是 IP 地址或网段。\n"
                                                                    "请填写地址或 CIDR 网段，以逗号分隔，例如 "
                                                                    "192.168.1.20, 192.168.1.0/24, fd00::/64")
                                            .arg(bad));
    return true;
}

bool OscGroup::Refuse(QLineEdit* field, const QString& text) {
    context_.Message(QMessageBox::Information, text);
    field->setFocus();
    return false;
}
