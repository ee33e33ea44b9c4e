#pragma once
// The control token. js.ini holds only its SHA-256 (lowercase hex), so the file on disk never gives the
// token away; a user may write the hash of a token of their own:
//     printf %s "$TOKEN" | sha256sum
//
// Contract:
//  - NewToken: 128 bits from the system's random source, as 32 lowercase hex digits.
//  - TokenMatches compares hashes in time that does not depend on where they differ; an empty or malformed
//    stored hash matches no token at all (control stays locked).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace remote {

QString NewToken();
QString HashToken(QByteArrayView token);  // lowercase hex SHA-256 of the token's bytes
bool IsValidHash(const QString& hash);    // 64 hex digits
bool ConstantTimeEquals(QByteArrayView a, QByteArrayView b);
bool TokenMatches(const QString& storedHash, QByteArrayView token);

}  // namespace remote
