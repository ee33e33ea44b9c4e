#pragma once
// A self-signed certificate and key for this machine, made in the process with OpenSSL's library (no
// program is run, so nothing of a name can reach a command line).
//
// Contract:
//  - An EC P-256 key; the certificate names every valid DNS name given (letters, digits, '-' and '.') and
//    every address as subject alternative names, the first name as its common name; it is valid from an
//    hour ago for `days` days, for server authentication only, and is no certificate authority: trusting
//    it vouches for this server alone.
//  - Write replaces each file whole (a temporary file in the same folder, renamed into place), the key first;
//    the key file is readable by its owner alone. A failure says why; a pair it left unmatched is refused by
//    the server with a message like any other.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace remote {

class SelfSignedCertificate {
  public:
    static constexpr int kDays = 825;  // the longest validity Apple's devices accept for a server certificate

    static std::optional<SelfSignedCertificate> Make(const QStringList& names, const QList<QHostAddress>& addresses,
                                                     int days = kDays);
    bool Write(const QString& certificateFile, const QString& keyFile, QString* error) const;

    const QByteArray& certificatePem() const { return certificate_; }
    const QByteArray& keyPem() const { return key_; }

  private:
    QByteArray certificate_;
    QByteArray key_;
};

}  // namespace remote
