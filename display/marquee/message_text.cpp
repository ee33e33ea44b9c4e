/*
 * Splits a message at its first separator, and cleans or shortens text for the list and for menus,
 * cutting with Cut so that no surrogate pair is split.
 */
#include "display/marquee/message_text.h"

#include <algorithm>

namespace marquee {

namespace {

// Cuts to n UTF-16 units, one less when that would leave half a surrogate pair.
QString Cut(const QString& text, qsizetype n) {
    if (text.size() <= n)
        return text;
    if (n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

}  // namespace

MessageParts SplitMessage(const QString& message) {
    const qsizetype at = message.indexOf(QChar(kSeparator));
    if (at < 0)
        return {message, std::nullopt};
    // Example: "News‖Title" gives "News" and "Title", while "News‖" gives a title that is set but
    // empty.
    return {message.left(at), Cut(message.mid(at + 1), kTitleLimit)};
}

QString CleanMessage(const QString& text) {
    QString out;
    out.reserve(std::min<qsizetype>(text.size(), kMaxMessageChars));
    for (QChar c : text) {
        // The limit counts kept characters, so dropped control characters do not use it up.
        if (out.size() >= kMaxMessageChars)
            break;
        const QChar::Category kind = c.category();
        if (c == u'\t' || kind == QChar::Separator_Line || kind == QChar::Separator_Paragraph)
            out += u' ';
        else if (kind != QChar::Other_Control && c != u'\uFEFF')  // a byte-order mark is no text
            out += c;
    }
    if (!out.isEmpty() && out.back().isHighSurrogate())
        out.chop(1);
    return out;
}

QString MenuCaption(const QString& message, int limit) {
    QString shown = message.size() > limit ? Cut(message, limit) + u'…' : message;
    // Doubling comes after the cut, so a caption containing '&' can run past limit characters.
    shown.replace(u'&', QStringLiteral("&&"));
    return shown;
}

}  // namespace marquee
