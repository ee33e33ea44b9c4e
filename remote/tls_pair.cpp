#include "remote/tls_pair.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <memory>
#include <optional>

namespace remote {

namespace {

struct ProblemText {
    TlsProblem problem;
    const char* text;
};
constexpr ProblemText kTexts[] = {
    {TlsProblem::OnlyOne, QT_TRANSLATE_NOOP("Tickora", "HTTPS 需要证书和私钥两个文件，现在只给出了一个")},
    {TlsProblem::Missing, QT_TRANSLATE_NOOP("Tickora", "找不到文件：%1")},
    {TlsProblem::Unreadable, QT_TRANSLATE_NOOP("Tickora", "无法读取文件：%1")},
    {TlsProblem::NoCertificate, QT_TRANSLATE_NOOP("Tickora", "%1 中没有 PEM 格式的证书")},
    {TlsProblem::NoKey, QT_TRANSLATE_NOOP("Tickora", "%1 中没有可用的 PEM 私钥（私钥不能设密码）")},
    {TlsProblem::Mismatch, QT_TRANSLATE_NOOP("Tickora", "私钥 %1 与证书不是一对")},
    {TlsProblem::NoBackend, QT_TRANSLATE_NOOP("Tickora", "本机的 Qt 没有可用的 TLS 支持（OpenSSL）")},
};

struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct X509Free {
    void operator()(X509* x) const { X509_free(x); }
};
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};

// No passphrase is ever asked for: OpenSSL's default callback would prompt on the terminal.
int NoPassphrase(char*, int, int, void*) {
    return 0;
}

std::unique_ptr<BIO, BioFree> Bio(const QByteArray& bytes) {
    return std::unique_ptr<BIO, BioFree>(BIO_new_mem_buf(bytes.constData(), int(bytes.size())));
}

TlsPair Problem(TlsProblem p, const QString& file = {}) {
    TlsPair pair;
    pair.problem = p;
    pair.file = file;
    return pair;
}

// The file's bytes, or the problem of reading it. PEM files are small; a large one is not one of ours.
std::optional<QByteArray> Read(const QString& file, TlsPair* problem) {
    QFile f(file);
    if (!f.exists()) {
        *problem = Problem(TlsProblem::Missing, file);
        return std::nullopt;
    }
    if (!f.open(QIODevice::ReadOnly) || f.size() > 1024 * 1024) {
        *problem = Problem(TlsProblem::Unreadable, file);
        return std::nullopt;
    }
    return f.readAll();
}

}  // namespace

TlsPair LoadTlsPair(const QString& certificateFile, const QString& keyFile) {
    if (certificateFile.isEmpty() != keyFile.isEmpty())
        return Problem(TlsProblem::OnlyOne);
    TlsPair result;
    const auto certificatePem = Read(certificateFile, &result);
    if (!certificatePem)
        return result;
    const auto keyPem = Read(keyFile, &result);
    if (!keyPem)
        return result;

    std::unique_ptr<X509, X509Free> x509(PEM_read_bio_X509(Bio(*certificatePem).get(), nullptr, NoPassphrase, nullptr));
    const QList<QSslCertificate> chain = QSslCertificate::fromData(*certificatePem, QSsl::Pem);
    if (!x509 || chain.isEmpty() || chain.first().isNull())
        return Problem(TlsProblem::NoCertificate, certificateFile);
    std::unique_ptr<EVP_PKEY, KeyFree> pkey(
        PEM_read_bio_PrivateKey(Bio(*keyPem).get(), nullptr, NoPassphrase, nullptr));
    if (!pkey)
        return Problem(TlsProblem::NoKey, keyFile);
    if (X509_check_private_key(x509.get(), pkey.get()) != 1)
        return Problem(TlsProblem::Mismatch, keyFile);
    if (!QSslSocket::supportsSsl())
        return Problem(TlsProblem::NoBackend);
    QSslKey key;
    for (QSsl::KeyAlgorithm a : {QSsl::Ec, QSsl::Rsa, QSsl::Dsa}) {
        key = QSslKey(*keyPem, a, QSsl::Pem, QSsl::PrivateKey);
        if (!key.isNull())
            break;
    }
    if (key.isNull())
        return Problem(TlsProblem::NoKey, keyFile);

    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setLocalCertificateChain(chain);
    c.setPrivateKey(key);
    c.setPeerVerifyMode(QSslSocket::VerifyNone);
    c.setProtocol(QSsl::TlsV1_2OrLater);
    result.configuration = c;
    return result;
}

QString TlsProblemText(const TlsPair& pair, bool translated) {
    for (const ProblemText& t : kTexts)
        if (t.problem == pair.problem) {
            const QString text =
                translated ? QCoreApplication::translate("Tickora", t.text) : QString::fromUtf8(t.text);
            return text.contains(u"%1") ? text.arg(QDir::toNativeSeparators(pair.file)) : text;
        }
    return {};
}

}  // namespace remote
