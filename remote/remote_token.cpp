#include "remote/remote_token.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <array>

namespace remote {

QString NewToken() {
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), int(sizeof(words)));
    return QString::fromLatin1(bytes.toHex());
}

QString HashToken(QByteArrayView token) {
    return QString::fromLatin1(QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex());
}

bool IsValidHash(const QString& hash) {
    if (hash.size() != 64)
        return false;
    for (QChar c : hash)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    return true;
}

bool ConstantTimeEquals(QByteArrayView a, QByteArrayView b) {
    // Every byte of the longer input is visited whatever the content, so the time tells only the lengths,
    // which are public (64 hex digits).
    const qsizetype n = std::max(a.size(), b.size());
    unsigned diff = a.size() == b.size() ? 0u : 1u;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        diff |= unsigned(x ^ y);
    }
    return diff == 0;
}

bool TokenMatches(const QString& storedHash, QByteArrayView token) {
    if (!IsValidHash(storedHash) || token.isEmpty())
        return false;
    return ConstantTimeEquals(storedHash.toLower().toLatin1(), HashToken(token).toLatin1());
}

}  // namespace remote
