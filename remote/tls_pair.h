#pragma once
// The certificate and private key the remote server speaks TLS with: PEM files, read and checked before the
// server listens.
//
// Contract:
//  - Both files or neither: one alone is a problem (the server then stays off, never plain HTTP).
//  - A file that is missing or unreadable, holds no PEM certificate or no PEM private key (a key with a
//    passphrase counts as none: nobody is there to type it), or a key that does not belong to the
//    certificate, gives a problem naming the file, and no configuration.
//  - Never prompts on the terminal; reads nothing but the two files.
#include <QSslConfiguration>
#include <QString>

namespace remote {

enum class TlsProblem { None, OnlyOne, Missing, Unreadable, NoCertificate, NoKey, Mismatch, NoBackend };

struct TlsPair {
    TlsProblem problem = TlsProblem::None;
    QString file;                     // the file the problem is about
    QSslConfiguration configuration;  // the server's, when there is no problem
    bool ok() const { return problem == TlsProblem::None; }
};

TlsPair LoadTlsPair(const QString& certificateFile, const QString& keyFile);

// The problem in the interface's language (translated) or in the program's own words (for the log).
QString TlsProblemText(const TlsPair& pair, bool translated);

}  // namespace remote
