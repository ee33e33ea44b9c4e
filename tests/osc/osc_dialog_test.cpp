// The OSC group of the settings page "远程": off and loopback by default, its values written on OK through
// the key table, a listen address or an allowed sender that is no address refused at OK with a message.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

#include "dialog/fake_config_host.h"
#include "dialog/unt_Config.h"
#include "settings/settings_file.h"
#include "support/temp_home.h"

namespace {

class OscDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        settings = std::make_unique<SettingsFile>(home.file(QStringLiteral("js.ini")));
        DialogHooks hooks;
        hooks.message = [this](QMessageBox::Icon, const QString&, const QString& text, QMessageBox::StandardButtons) {
            messages << text;
            return QMessageBox::Ok;
        };
        dialog = std::make_unique<Tfrm_Config>(*settings, host, nullptr, hooks);
    }
    template <class T>
    T* Control(const char* name) const {
        T* w = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString Stored(const char* key) const {
        return settings->ReadString(QStringLiteral("Osc"), QString::fromLatin1(key), QStringLiteral("<absent>"));
    }

    TempHome home;
    FakeConfigHost host;
    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<Tfrm_Config> dialog;
    QStringList messages;
};

}  // namespace

TEST_F(OscDialogTest, OffOnLoopbackUntilOkSaysOtherwise) {
    EXPECT_FALSE(Control<QCheckBox>("cb_OscEnabled")->isChecked());
    EXPECT_EQ(Control<QLineEdit>("edt_OscListen")->text(), u"127.0.0.1");
    EXPECT_EQ(Control<QSpinBox>("se_OscPort")->value(), 8422);
    EXPECT_EQ(Control<QLineEdit>("edt_OscAllowFrom")->text(), u"");

    Control<QCheckBox>("cb_OscEnabled")->setChecked(true);
    Control<QLineEdit>("edt_OscListen")->setText(QStringLiteral("0.0.0.0"));
    Control<QSpinBox>("se_OscPort")->setValue(9000);
    Control<QLineEdit>("edt_OscAllowFrom")->setText(QStringLiteral(" 192.168.1.20, 192.168.10.0/24 , fd00::/64 "));
    EXPECT_EQ(Stored("Enabled"), u"<absent>");
    dialog->btnokClick();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(Stored("Enabled"), u"1");
    EXPECT_EQ(Stored("Listen"), u"0.0.0.0");
    EXPECT_EQ(Stored("Port"), u"9000");
    EXPECT_EQ(Stored("AllowFrom"), u"192.168.1.20, 192.168.10.0/24 , fd00::/64");
}

TEST_F(OscDialogTest, WhatIsNoAddressIsRefusedAtOkByName) {
    struct Row {
        const char* field;
        const char* text;
        const char* told;  // a part of the message
    };
    const Row rows[] = {
        {"edt_OscListen", "stage-pc", "监听地址必须是 IP 地址"},
        {"edt_OscAllowFrom", "192.168.1.20, 192.168.1.0/33", "“192.168.1.0/33”不是 IP 地址或网段"},
        {"edt_OscAllowFrom", "desk.local", "“desk.local”"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        messages.clear();
        Control<QLineEdit>("edt_OscListen")->setText(QStringLiteral("127.0.0.1"));
        Control<QLineEdit>("edt_OscAllowFrom")->clear();
        Control<QLineEdit>(r.field)->setText(QString::fromUtf8(r.text));
        dialog->btnokClick();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(r.told))) << messages[0].toStdString();
        EXPECT_EQ(Stored("Listen"), u"<absent>") << "nothing is written";
    }
}
