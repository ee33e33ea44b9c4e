#include "remote/self_signed_certificate.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <functional>
#include <memory>

namespace remote {

namespace {

template <class T, void (*F)(T*)>
struct Deleter {
    void operator()(T* p) const { F(p); }
};
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Names = std::unique_ptr<GENERAL_NAMES, Deleter<GENERAL_NAMES, GENERAL_NAMES_free>>;
using Big = std::unique_ptr<BIGNUM, Deleter<BIGNUM, BN_free>>;

bool DnsName(const QString& name) {
    if (name.isEmpty() || name.size() > 253 || name.startsWith(u'.') || name.startsWith(u'-'))
        return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'.')
            return false;
    return true;
}

bool AddName(GENERAL_NAMES* names, int type, ASN1_STRING* value) {
    GENERAL_NAME* g = GENERAL_NAME_new();
    if (!g || !value) {
        GENERAL_NAME_free(g);
        ASN1_STRING_free(value);
        return false;
    }
    GENERAL_NAME_set0_value(g, type, value);
    return sk_GENERAL_NAME_push(names, g) > 0;
}

bool AddExtension(X509* x, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    const bool ok = e && X509_add_ext(x, e, -1) == 1;
    X509_EXTENSION_free(e);
    return ok;
}

QByteArray Pem(const std::function<int(BIO*)>& write) {
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || write(bio.get()) != 1)
        return {};
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, qsizetype(n));
}

bool Save(const QString& file, const QByteArray& bytes, QFileDevice::Permissions permissions, QString* error) {
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(permissions) || f.write(bytes) != bytes.size() ||
        !f.commit()) {
        if (error)
            *error = QCoreApplication::translate("Tickora", "无法写入文件：%1（%2）")
                         .arg(QDir::toNativeSeparators(file), f.errorString());
        return false;
    }
    return true;
}

}  // namespace

std::optional<SelfSignedCertificate> SelfSignedCertificate::Make(const QStringList& names,
                                                                 const QList<QHostAddress>& addresses, int days) {
    Key key(EVP_EC_gen("P-256"));
    Cert x(X509_new());
    Names alt(sk_GENERAL_NAME_new_null());
    if (!key || !x || !alt)
        return std::nullopt;

    QString common;
    for (const QString& n : names) {
        if (!DnsName(n))
            continue;
        if (common.isEmpty())
            common = n;
        const QByteArray ascii = n.toLatin1();
        ASN1_IA5STRING* s = ASN1_IA5STRING_new();
        if (s && ASN1_STRING_set(s, ascii.constData(), int(ascii.size())) != 1) {
            ASN1_IA5STRING_free(s);
            s = nullptr;
        }
        if (!AddName(alt.get(), GEN_DNS, s))
            return std::nullopt;
    }
    for (const QHostAddress& a : addresses) {
        QByteArray raw;
        bool v4 = false;
        const quint32 ip4 = a.toIPv4Address(&v4);
        if (v4) {
            raw = QByteArray(4, '\0');
            for (int i = 0; i < 4; ++i)
                raw[i] = char((ip4 >> (24 - 8 * i)) & 0xff);
        } else if (a.protocol() == QAbstractSocket::IPv6Protocol) {
            const Q_IPV6ADDR ip6 = a.toIPv6Address();
            raw = QByteArray(reinterpret_cast<const char*>(ip6.c), 16);
        } else {
            continue;
        }
        ASN1_OCTET_STRING* s = ASN1_OCTET_STRING_new();
        if (s &&
            ASN1_OCTET_STRING_set(s, reinterpret_cast<const unsigned char*>(raw.constData()), int(raw.size())) != 1) {
            ASN1_OCTET_STRING_free(s);
            s = nullptr;
        }
        if (!AddName(alt.get(), GEN_IPADD, s))
            return std::nullopt;
    }
    if (common.isEmpty())
        common = QStringLiteral("localhost");

    // A random 159-bit serial: positive, and never the same twice for the same name.
    Big serial(BN_new());
    if (!serial || BN_rand(serial.get(), 159, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) != 1 ||
        !BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(x.get())))
        return std::nullopt;
    X509_NAME* subject = X509_get_subject_name(x.get());
    const QByteArray cn = common.toUtf8();
    if (X509_set_version(x.get(), 2) != 1 || !X509_gmtime_adj(X509_getm_notBefore(x.get()), -3600) ||
        !X509_time_adj_ex(X509_getm_notAfter(x.get()), days, 0, nullptr) ||
        X509_NAME_add_entry_by_txt(subject, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Tickora"), -1,
                                   -1, 0) != 1 ||
        X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn.constData()),
                                   int(cn.size()), -1, 0) != 1 ||
        X509_set_issuer_name(x.get(), subject) != 1 || X509_set_pubkey(x.get(), key.get()) != 1)
        return std::nullopt;
    // No key usage extension: with one, the certificate could not count as its own issuer (that needs
    // keyCertSign, which only an authority may have), and verifiers that look for the issuer would fail.
    if (!AddExtension(x.get(), NID_basic_constraints, "critical,CA:FALSE") ||
        !AddExtension(x.get(), NID_ext_key_usage, "serverAuth") ||
        !AddExtension(x.get(), NID_subject_key_identifier, "hash") ||
        X509_add1_ext_i2d(x.get(), NID_subject_alt_name, alt.get(), 0, X509V3_ADD_DEFAULT) != 1)
        return std::nullopt;
    if (X509_sign(x.get(), key.get(), EVP_sha256()) <= 0)
        return std::nullopt;

    SelfSignedCertificate out;
    out.certificate_ = Pem([&](BIO* b) { return PEM_write_bio_X509(b, x.get()); });
    out.key_ =
        Pem([&](BIO* b) { return PEM_write_bio_PrivateKey(b, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    if (out.certificate_.isEmpty() || out.key_.isEmpty())
        return std::nullopt;
    return out;
}

bool SelfSignedCertificate::Write(const QString& certificateFile, const QString& keyFile, QString* error) const {
    // The key first: a certificate without its key is no use, a key alone is harmless.
    return Save(keyFile, key_, QFileDevice::ReadOwner | QFileDevice::WriteOwner, error) &&
           Save(certificateFile, certificate_,
                QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther,
                error);
}

}  // namespace remote
