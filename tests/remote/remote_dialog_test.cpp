// The settings dialog's page "远程": the values go through the key table, a new token is shown once with a QR
// code of the control page and only its hash reaches js.ini, on OK only; the HTTPS pair is made for this
// machine or named, and one that cannot be used is refused at OK.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "dialog/fake_config_host.h"
#include "dialog/file_name_edit.h"
#include "dialog/unt_Config.h"
#include "remote/remote_token.h"
#include "settings/settings_file.h"
#include "support/temp_home.h"

namespace {

class RemoteDialogTest : public ::testing::Test {
  protected:
    void Open() {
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
        return settings->ReadString(QStringLiteral("Remote"), QString::fromLatin1(key), QStringLiteral("<absent>"));
    }
    // The token the box shows, after "新口令…".
    QString NewToken() {
        Control<QPushButton>("btn_RemoteNewToken")->click();
        QWidget* box = dialog->findChild<QWidget*>(QStringLiteral("frm_RemoteToken"));
        EXPECT_NE(box, nullptr);
        if (!box)
            return {};
        url = box->findChild<QLabel*>(QStringLiteral("lbl_url"))->text();
        qrShown = !box->findChild<QLabel*>(QStringLiteral("img_qr"))->pixmap().isNull();
        const QString token = box->findChild<QLineEdit*>(QStringLiteral("edt_token"))->text();
        delete box;
        return token;
    }

    TempHome home;
    FakeConfigHost host;
    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<Tfrm_Config> dialog;
    QString url;
    bool qrShown = false;
    QStringList messages;
};

}  // namespace

TEST_F(RemoteDialogTest, DefaultsAreOffAndLoopback) {
    Open();
    EXPECT_FALSE(Control<QCheckBox>("cb_RemoteEnabled")->isChecked());
    EXPECT_EQ(Control<QLineEdit>("edt_RemoteListen")->text(), u"127.0.0.1");
    EXPECT_EQ(Control<QSpinBox>("se_RemotePort")->value(), 8421);
    EXPECT_FALSE(Control<QCheckBox>("cb_RemoteViewNeedsToken")->isChecked());
}

TEST_F(RemoteDialogTest, OkWritesTheSettingsAndOnlyTheHashOfANewToken) {
    Open();
    Control<QCheckBox>("cb_RemoteEnabled")->setChecked(true);
    Control<QLineEdit>("edt_RemoteListen")->setText(QStringLiteral("192.168.1.20"));
    Control<QSpinBox>("se_RemotePort")->setValue(9000);
    Control<QCheckBox>("cb_RemoteViewNeedsToken")->setChecked(true);
    const QString token = NewToken();
    ASSERT_EQ(token.size(), 32);
    EXPECT_EQ(url, u"http://192.168.1.20:9000/control");
    EXPECT_TRUE(qrShown);
    EXPECT_EQ(Stored("TokenHash"), u"<absent>") << "nothing is written before OK";
    dialog->btnokClick();
    EXPECT_EQ(Stored("Enabled"), u"1");
    EXPECT_EQ(Stored("Listen"), u"192.168.1.20");
    EXPECT_EQ(Stored("Port"), u"9000");
    EXPECT_EQ(Stored("ViewNeedsToken"), u"1");
    EXPECT_EQ(Stored("TokenHash"), remote::HashToken(token.toLatin1()));
    EXPECT_FALSE(home.read(QStringLiteral("js.ini")).contains(token.toLatin1()));
}

TEST_F(RemoteDialogTest, CancelKeepsTheOldToken) {
    const QString old = remote::HashToken("old-token");
    home.write(QStringLiteral("js.ini"), "[Remote]\r\nEnabled=1\r\nTokenHash=" + old.toLatin1() + "\r\n");
    Open();
    EXPECT_TRUE(Control<QCheckBox>("cb_RemoteEnabled")->isChecked());
    NewToken();
    dialog->btncancelClick();
    EXPECT_EQ(Stored("TokenHash"), old);
    Open();
    dialog->btnokClick();
    EXPECT_EQ(Stored("TokenHash"), old) << "OK without a new token keeps the stored hash";
}

// An address the server cannot listen on is refused at OK with a message; nothing is written.
TEST_F(RemoteDialogTest, ANonAddressIsRefusedAtOk) {
    Open();
    Control<QLineEdit>("edt_RemoteListen")->setText(QStringLiteral("not-an-address"));
    dialog->btnokClick();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(Stored("Listen"), u"<absent>");
    Control<QLineEdit>("edt_RemoteListen")->setText(QStringLiteral("::"));
    dialog->btnokClick();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Stored("Listen"), u"::");
}

// After the token box, Enter belongs to the dialog's OK: the button never makes a second token by itself.
TEST_F(RemoteDialogTest, TheNewTokenButtonIsNoDefault) {
    Open();
    EXPECT_FALSE(Control<QPushButton>("btn_RemoteNewToken")->autoDefault());
}

TEST_F(RemoteDialogTest, APairMadeForThisMachineLandsInTheProgramFolderAndItsFields) {
    Open();
    Control<QCheckBox>("cb_RemoteEnabled")->setChecked(true);
    Control<QPushButton>("btn_RemoteMakeCertificate")->click();
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("tickora-remote.crt"))));
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("tickora-remote.key"))));
    EXPECT_EQ(Control<FileNameEdit>("fn_RemoteCertificate")->text(), u"tickora-remote.crt");
    EXPECT_EQ(Control<FileNameEdit>("fn_RemoteKey")->text(), u"tickora-remote.key");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(u"浏览器") && messages[0].contains(u"https://127.0.0.1:8421/control"))
        << messages[0].toStdString();
    EXPECT_EQ(NewToken().size(), 32);
    EXPECT_TRUE(url.startsWith(u"https://")) << url.toStdString();
    dialog->btnokClick();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Stored("Certificate"), u"tickora-remote.crt");
    EXPECT_EQ(Stored("Key"), u"tickora-remote.key");
}

// A pair that cannot be used is told on the page as the fields change; OK is not held up by it (the server
// stays off and says so again when it starts).
TEST_F(RemoteDialogTest, WhatThePairGivesIsToldOnThePage) {
    Open();
    Control<QCheckBox>("cb_RemoteEnabled")->setChecked(true);
    QLabel* state = Control<QLabel>("lbl_RemoteTlsState");
    EXPECT_TRUE(state->isHidden()) << "plain HTTP: nothing to tell";
    struct Case {
        const char* certificate;
        const char* key;
        const char* said;
    } cases[] = {{"timer.crt", "", "只给出了一个"}, {"missing.crt", "missing.key", "missing.crt"}};
    for (const Case& c : cases) {
        Control<FileNameEdit>("fn_RemoteCertificate")->setText(QString::fromLatin1(c.certificate));
        Control<FileNameEdit>("fn_RemoteKey")->setText(QString::fromLatin1(c.key));
        EXPECT_FALSE(state->isHidden());
        EXPECT_TRUE(state->text().contains(QString::fromUtf8(c.said))) << state->text().toStdString();
        EXPECT_TRUE(state->property("problem").toBool());
    }
    Control<QPushButton>("btn_RemoteMakeCertificate")->click();
    EXPECT_FALSE(state->property("problem").toBool()) << state->text().toStdString();
    EXPECT_TRUE(state->text().contains(u"localhost") && state->text().contains(u"127.0.0.1"))
        << state->text().toStdString();
    Control<FileNameEdit>("fn_RemoteKey")->setText(QStringLiteral("missing.key"));
    messages.clear();
    dialog->btnokClick();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(Stored("Key"), u"missing.key");
}
