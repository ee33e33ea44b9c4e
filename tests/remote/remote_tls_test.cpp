// HTTPS: the pair the dialog makes for this machine, the server speaking TLS only with it (curl and a
// WebSocket trusting that certificate get the state, plain HTTP gets nothing), and the reasons a pair is
// refused, each naming its file.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSslCertificate>
#include <QSslCertificateExtension>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QWebSocket>

#include "remote/fake_remote_host.h"
#include "remote/http_probe.h"
#include "remote/remote_server.h"
#include "remote/remote_token.h"
#include "remote/self_signed_certificate.h"
#include "remote/tls_pair.h"
#include "settings/settings_file.h"
#include "support/manual_clock.h"
#include "support/temp_home.h"

using namespace remote;

namespace {

struct Ran {
    int exitCode = -1;
    QByteArray out;
};
Ran Execute(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.closeWriteChannel();
    if (!p.waitForFinished(20000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput()};
}

class RemoteTlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto pair = SelfSignedCertificate::Make({QStringLiteral("localhost"), QStringLiteral("stage-pc")},
                                                      {QHostAddress(QStringLiteral("127.0.0.1"))});
        ASSERT_TRUE(pair);
        QString error;
        ASSERT_TRUE(pair->Write(File("timer.crt"), File("timer.key"), &error)) << error.toStdString();
    }
    QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    ManualClock clock;
    FakeRemoteHost host;
    RemoteServer server{host, clock};
};

}  // namespace

TEST_F(RemoteTlsTest, TheMadePairNamesThisMachineAndKeepsItsKeyPrivate) {
    const QList<QSslCertificate> certs = QSslCertificate::fromPath(File("timer.crt"));
    ASSERT_EQ(certs.size(), 1);
    const QSslCertificate& c = certs.first();
    EXPECT_EQ(c.subjectInfo(QSslCertificate::CommonName), QStringList{QStringLiteral("localhost")});
    const auto names = c.subjectAlternativeNames();
    EXPECT_TRUE(names.values(QSsl::DnsEntry).contains(u"stage-pc"));
    EXPECT_TRUE(names.values(QSsl::IpAddressEntry).contains(u"127.0.0.1"));
    EXPECT_TRUE(c.isSelfSigned());
    EXPECT_NEAR(c.effectiveDate().daysTo(c.expiryDate()), SelfSignedCertificate::kDays, 1);
    bool authority = true;
    for (const QSslCertificateExtension& e : c.extensions())
        if (e.name() == u"basicConstraints")
            authority = e.value().toMap().value(QStringLiteral("ca")).toBool();
    EXPECT_FALSE(authority) << "trusting it vouches for this server alone";
    EXPECT_EQ(QFile(File("timer.key")).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_TRUE(LoadTlsPair(File("timer.crt"), File("timer.key")).ok());
}

TEST_F(RemoteTlsTest, TheServerSpeaksTlsOnly) {
    RemoteConfig config;
    config.port = 0;
    config.certificate = File("timer.crt");
    config.key = File("timer.key");
    host.state.timeText = QStringLiteral("05:00");
    ASSERT_TRUE(server.Start(config));
    const quint16 port = server.port();
    const Ran curl =
        Execute(QStringLiteral("curl"),
                {QStringLiteral("-sS"), QStringLiteral("--max-time"), QStringLiteral("10"), QStringLiteral("--cacert"),
                 File("timer.crt"), QStringLiteral("https://localhost:%1/api/state").arg(port)});
    EXPECT_EQ(curl.exitCode, 0);
    EXPECT_EQ(QJsonDocument::fromJson(curl.out).object()[u"time"].toString(), u"05:00") << curl.out.toStdString();

    QWebSocket viewer;
    QSslConfiguration trust = QSslConfiguration::defaultConfiguration();
    trust.setCaCertificates(QSslCertificate::fromPath(File("timer.crt")));
    viewer.setSslConfiguration(trust);
    QStringList got;
    QObject::connect(&viewer, &QWebSocket::textMessageReceived, [&](const QString& m) { got << m; });
    viewer.open(QUrl(QStringLiteral("wss://127.0.0.1:%1/ws").arg(port)));
    EXPECT_TRUE(http_probe::Pump([&] { return !got.isEmpty(); }));

    EXPECT_EQ(http_probe::Raw(port, "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n").status, 0)
        << "plain HTTP gets no answer";
    EXPECT_TRUE(http_probe::Pump([&] { return server.connectionCount() == 1; })) << "and its connection is gone";
}

TEST_F(RemoteTlsTest, AnUnusablePairIsRefusedWithItsReasonAndTheServerStaysOff) {
    const auto other = SelfSignedCertificate::Make({QStringLiteral("other")}, {});
    ASSERT_TRUE(other && other->Write(File("other.crt"), File("other.key"), nullptr));
    QFile garbage(File("garbage.pem"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("-----BEGIN CERTIFICATE-----\nnot base64 at all\n-----END CERTIFICATE-----\n");
    garbage.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.pem")));
    // A key with a passphrase: nobody is there to type it, and nothing may prompt on a terminal.
    ASSERT_EQ(
        Execute(QStringLiteral("openssl"),
                {QStringLiteral("pkey"), QStringLiteral("-in"), File("timer.key"), QStringLiteral("-aes256"),
                 QStringLiteral("-passout"), QStringLiteral("pass:secret"), QStringLiteral("-out"), File("locked.key")})
            .exitCode,
        0);
    struct Case {
        const char* certificate;
        const char* key;
        TlsProblem problem;
        const char* file;  // named in the message
    } cases[] = {
        {"timer.crt", "", TlsProblem::OnlyOne, nullptr},
        {"", "timer.key", TlsProblem::OnlyOne, nullptr},
        {"missing.crt", "timer.key", TlsProblem::Missing, "missing.crt"},
        {"timer.crt", "missing.key", TlsProblem::Missing, "missing.key"},
        {"folder.pem", "timer.key", TlsProblem::Unreadable, "folder.pem"},
        {"garbage.pem", "timer.key", TlsProblem::NoCertificate, "garbage.pem"},
        {"timer.key", "timer.key", TlsProblem::NoCertificate, "timer.key"},
        {"timer.crt", "timer.crt", TlsProblem::NoKey, "timer.crt"},
        {"timer.crt", "locked.key", TlsProblem::NoKey, "locked.key"},
        {"timer.crt", "other.key", TlsProblem::Mismatch, "other.key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.certificate) + " + " + c.key);
        const QString certificate = *c.certificate ? File(c.certificate) : QString();
        const QString key = *c.key ? File(c.key) : QString();
        const TlsPair pair = LoadTlsPair(certificate, key);
        EXPECT_EQ(pair.problem, c.problem);
        const QString text = TlsProblemText(pair, false);
        EXPECT_FALSE(text.isEmpty());
        if (c.file) {
            EXPECT_TRUE(text.contains(QString::fromLatin1(c.file))) << text.toStdString();
        }
        RemoteConfig config;
        config.port = 0;
        config.certificate = certificate;
        config.key = key;
        QString shown, logged;
        EXPECT_FALSE(server.Start(config, &shown, &logged));
        EXPECT_FALSE(server.running());
        EXPECT_EQ(logged, text);
        EXPECT_FALSE(shown.isEmpty());
    }
}

// A bare file name in js.ini lives in the program folder; a pair made anew counts as a new setting (the server
// restarts with it).
TEST(RemoteTlsSettings, BareNamesLiveInTheProgramFolder) {
    TempHome home;
    home.write(QStringLiteral("js.ini"), "[Remote]\nCertificate= timer.crt \nKey=/etc/tickora/timer.key\n");
    SettingsFile settings(home.file(QStringLiteral("js.ini")));
    RemoteConfig config = ReadRemoteConfig(settings);
    EXPECT_TRUE(config.tls());
    EXPECT_EQ(config.certificate, home.file(QStringLiteral("timer.crt")));
    EXPECT_EQ(config.key, u"/etc/tickora/timer.key");
    EXPECT_TRUE(ControlUrl(config).startsWith(u"https://"));
    const auto pair = SelfSignedCertificate::Make({QStringLiteral("localhost")}, {});
    ASSERT_TRUE(pair && pair->Write(home.file(QStringLiteral("timer.crt")), home.file(QStringLiteral("k")), nullptr));
    EXPECT_NE(ReadRemoteConfig(settings), config);
    home.write(QStringLiteral("js.ini"), "[Remote]\nCertificate=\nKey=\n");
    config = ReadRemoteConfig(settings);
    EXPECT_FALSE(config.tls());
    EXPECT_TRUE(ControlUrl(config).startsWith(u"http://"));
}
