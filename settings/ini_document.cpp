#include "settings/ini_document.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace ini {

bool IsValidUtf8(const char* data, qsizetype size) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    const auto* end = p + size;
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // bounds of the second byte (no overlongs, surrogates, > U+10FFFF)
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0)
                lo = 0xA0;
            if (c == 0xED)
                hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0)
                lo = 0x90;
            if (c == 0xF4)
                hi = 0x8F;
        } else {
            return false;
        }
        if (end - p <= more)
            return false;
        if (p[1] < lo || p[1] > hi)
            return false;
        for (int i = 2; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        p += more + 1;
    }
    return true;
}

namespace {

// One converter per direction and thread; iconv_open is far too slow to call per line.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts leniently: a byte sequence that cannot be converted becomes `bad` and conversion resumes
    // one byte later, so any input terminates.
    QByteArray Convert(const QByteArray& in, const QByteArray& bad, int skipUnit) {
        QByteArray out;
        if (!ok())
            return out;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.resize(in.size() * 4 + 16);
        char* src = const_cast<char*>(in.constData());
        size_t srcLeft = static_cast<size_t>(in.size());
        char* dst = out.data();
        size_t dstLeft = static_cast<size_t>(out.size());
        while (srcLeft > 0) {
            if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1))
                break;
            if (errno == E2BIG || dstLeft < static_cast<size_t>(bad.size())) {
                const qsizetype used = dst - out.data();
                out.resize(out.size() * 2 + 16);
                dst = out.data() + used;
                dstLeft = static_cast<size_t>(out.size() - used);
                continue;
            }
            // EILSEQ or EINVAL: replace and step over one unit of the input.
            std::memcpy(dst, bad.constData(), static_cast<size_t>(bad.size()));
            dst += bad.size();
            dstLeft -= static_cast<size_t>(bad.size());
            size_t step = static_cast<size_t>(skipUnit);
            if (skipUnit == 0) {  // UTF-8 input: skip the whole character
                step = 1;
                while (step < srcLeft && (static_cast<unsigned char>(src[step]) & 0xC0) == 0x80)
                    ++step;
            }
            step = std::min(step, srcLeft);
            src += step;
            srcLeft -= step;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        out.resize(dst - out.data());
        return out;
    }

  private:
    iconv_t cd_;
};

}  // namespace

// GB18030 is a superset of GBK that reaches every Unicode character, so text the user types is never lost.
QString DecodeGbk(const QByteArray& bytes) {
    thread_local Converter decoder("UTF-8", "GB18030");
    return QString::fromUtf8(decoder.Convert(bytes, QByteArray("\xEF\xBF\xBD"), 1));
}

QByteArray EncodeGbk(const QString& text) {
    thread_local Converter encoder("GB18030", "UTF-8");
    return encoder.Convert(text.toUtf8(), QByteArray("?"), 0);
}

QStringView TrimBlanks(QStringView text) {
    qsizetype b = 0, e = text.size();
    while (b < e && text[b].unicode() <= 0x20)
        ++b;
    while (e > b && text[e - 1].unicode() <= 0x20)
        --e;
    return text.sliced(b, e - b);
}

std::optional<int> ParseInteger(QStringView text) {
    auto hex = [](QStringView digits) -> std::optional<int> {
        if (digits.isEmpty())
            return std::nullopt;
        quint64 v = 0;
        for (QChar ch : digits) {
            const char16_t c = ch.unicode();
            int d = -1;
            if (c >= u'0' && c <= u'9')
                d = c - u'0';
            if (c >= u'a' && c <= u'f')
                d = c - u'a' + 10;
            if (c >= u'A' && c <= u'F')
                d = c - u'A' + 10;
            if (d < 0)
                return std::nullopt;
            v = v * 16 + static_cast<quint64>(d);
            if (v > 0xFFFFFFFFull)
                return std::nullopt;
        }
        return static_cast<int>(static_cast<quint32>(v));
    };
    if (text.startsWith(u'$'))
        return hex(text.sliced(1));
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        return hex(text.sliced(2));
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    if (i == text.size())
        return std::nullopt;
    qint64 v = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c - u'0');
        if (v > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        v = -v;
    if (v > 2147483647LL)
        return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace ini

namespace {

QString Fold(QStringView name) {
    return ini::TrimBlanks(name).toString().toCaseFolded();
}

QString PairKey(QStringView section, QStringView key) {
    return Fold(section) + QChar(0) + Fold(key);
}

QString Unquote(QStringView v) {
    if (v.size() >= 2 && v.front() == v.back() && (v.front() == u'"' || v.front() == u'\'')) {
        return v.sliced(1, v.size() - 2).toString();
    }
    return v.toString();
}

bool IsAscii(const QByteArray& bytes) {
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

const QByteArray kBom("\xEF\xBB\xBF");
const QByteArray kLineEnds[] = {QByteArray(), QByteArray("\n"), QByteArray("\r\n"), QByteArray("\r")};

}  // namespace

IniDocument IniDocument::Oversized() {
    IniDocument doc;
    doc.oversized_ = true;
    return doc;
}

IniDocument IniDocument::Parse(const QByteArray& input) {
    if (input.size() > kMaxBytes)
        return Oversized();
    IniDocument doc;
    QByteArray bytes = input;
    if (bytes.startsWith(kBom)) {
        doc.encoding_ = Encoding::Utf8Bom;
        bytes.remove(0, kBom.size());
    } else if (!ini::IsValidUtf8(bytes.constData(), bytes.size())) {
        doc.encoding_ = Encoding::Gbk;
    }
    bool eolSeen = false;
    const char* data = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && data[end] != '\n' && data[end] != '\r')
            ++end;
        Line line;
        line.raw = QByteArray(data + start, end - start);
        qsizetype next = end;
        if (end < n) {
            next = (data[end] == '\r' && end + 1 < n && data[end + 1] == '\n') ? end + 2 : end + 1;
            line.eol = data[end] == '\n' ? 1 : next - end == 2 ? 2 : 3;
            if (!eolSeen) {
                doc.defaultEol_ = line.eol;
                eolSeen = true;
            }
        }
        if (doc.lines_.size() >= kMaxLines)
            return Oversized();
        doc.lines_.append(std::move(line));
        start = next;
    }
    for (Line& line : doc.lines_)
        doc.DecodeLine(line);
    doc.Reindex();
    return doc;
}

QByteArray IniDocument::Serialise() const {
    QByteArray out;
    qsizetype total = encoding_ == Encoding::Utf8Bom ? kBom.size() : 0;
    for (const Line& line : lines_)
        total += line.raw.size() + 2;
    out.reserve(total);
    if (encoding_ == Encoding::Utf8Bom)
        out += kBom;
    for (const Line& line : lines_) {
        out += line.raw;
        out += kLineEnds[line.eol];
    }
    return out;
}

void IniDocument::DecodeLine(Line& line) const {
    line.kind = Kind::Other;
    line.name.clear();
    line.value.clear();
    if (line.raw.isEmpty())
        return;
    const QString text = encoding_ == Encoding::Gbk ? ini::DecodeGbk(line.raw) : QString::fromUtf8(line.raw);
    const QStringView t = ini::TrimBlanks(text);
    if (t.isEmpty() || t.front() == u';' || t.front() == u'#')
        return;
    if (t.front() == u'[') {
        const qsizetype close = t.indexOf(u']');
        line.kind = Kind::Section;
        line.name = ini::TrimBlanks(close < 0 ? t.sliced(1) : t.sliced(1, close - 1)).toString();
        return;
    }
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0)
        return;
    const QStringView name = ini::TrimBlanks(t.first(eq));
    if (name.isEmpty())
        return;
    line.kind = Kind::Key;
    line.name = name.toString();
    line.value = Unquote(ini::TrimBlanks(t.sliced(eq + 1)));
}

QByteArray IniDocument::Encode(const QString& text) const {
    return encoding_ == Encoding::Gbk ? ini::EncodeGbk(text) : text.toUtf8();
}

void IniDocument::Reindex() {
    keyIndex_.clear();
    sectionKeys_.clear();
    sectionHeader_.clear();
    QString current;
    bool inSection = false;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Kind::Section) {
            current = line.name.toCaseFolded();
            inSection = true;
            if (!sectionHeader_.contains(current))
                sectionHeader_.insert(current, i);
        } else if (line.kind == Kind::Key && inSection) {
            const QString pair = current + QChar(0) + line.name.toCaseFolded();
            if (!keyIndex_.contains(pair))
                keyIndex_.insert(pair, i);
            ++sectionKeys_[current];
        }
    }
}

std::optional<QString> IniDocument::Value(QStringView section, QStringView key) const {
    const auto it = keyIndex_.constFind(PairKey(section, key));
    if (it == keyIndex_.cend())
        return std::nullopt;
    return lines_[*it].value;
}

bool IniDocument::SectionHasKey(QStringView section) const {
    return sectionKeys_.value(Fold(section)) > 0;
}

bool IniDocument::SetValue(QStringView sectionName, QStringView keyName, const QString& rawValue) {
    if (oversized_)
        return false;
    const QStringView section = ini::TrimBlanks(sectionName);
    const QStringView key = ini::TrimBlanks(keyName);
    auto hasBreak = [](QStringView s) { return s.contains(u'\n') || s.contains(u'\r'); };
    if (section.isEmpty() || key.isEmpty() || hasBreak(section) || hasBreak(key) || section.contains(u']') ||
        key.contains(u'=') || key.front() == u'[' || key.front() == u';' || key.front() == u'#') {
        return false;
    }
    QString value = rawValue;
    value.replace(u'\r', u' ').replace(u'\n', u' ');

    const auto it = keyIndex_.constFind(PairKey(section, key));
    if (it != keyIndex_.cend()) {
        Line& line = lines_[*it];
        // Keep the bytes up to '=' and the blanks after it; '=' and blanks never occur inside a
        // multi-byte character of UTF-8 or GBK.
        qsizetype p = line.raw.indexOf('=') + 1;
        while (p < line.raw.size() && static_cast<unsigned char>(line.raw[p]) <= 0x20)
            ++p;
        QByteArray raw = line.raw.first(p) + Encode(value);
        if (raw == line.raw)
            return false;
        line.raw = std::move(raw);
        DecodeLine(line);
        SwitchToUtf8IfAmbiguous();
        return true;
    }

    auto endLine = [this](qsizetype at) {
        if (at >= 0 && at < lines_.size() && lines_[at].eol == 0)
            lines_[at].eol = NewLineEnd();
    };
    Line keyLine;
    keyLine.raw = Encode(key.toString() + u'=' + value);
    keyLine.eol = NewLineEnd();
    DecodeLine(keyLine);
    // A name the file's encoding cannot carry (a converter may drop a character such as U+FEFF) would be
    // written but never found again: refuse it like any other name that cannot be written.
    if (keyLine.kind != Kind::Key || Fold(keyLine.name) != Fold(key))
        return false;

    const auto header = sectionHeader_.constFind(Fold(section));
    if (header != sectionHeader_.cend()) {
        qsizetype insertAt = *header + 1;
        for (qsizetype i = *header + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i) {
            if (lines_[i].kind == Kind::Key)
                insertAt = i + 1;
        }
        endLine(insertAt - 1);
        lines_.insert(insertAt, std::move(keyLine));
    } else {
        endLine(lines_.size() - 1);
        Line headerLine;
        headerLine.raw = Encode(u'[' + section.toString() + u']');
        headerLine.eol = NewLineEnd();
        DecodeLine(headerLine);
        if (headerLine.kind != Kind::Section || Fold(headerLine.name) != Fold(section))
            return false;
        lines_.append(std::move(headerLine));
        lines_.append(std::move(keyLine));
    }
    Reindex();
    SwitchToUtf8IfAmbiguous();
    return true;
}

bool IniDocument::EraseSection(QStringView section) {
    const QString folded = Fold(section);
    if (!sectionHeader_.contains(folded))
        return false;
    QList<Line> kept;
    kept.reserve(lines_.size());
    bool erasing = false;
    for (Line& line : lines_) {
        if (line.kind == Kind::Section)
            erasing = line.name.toCaseFolded() == folded;
        if (!erasing)
            kept.append(std::move(line));
    }
    lines_ = std::move(kept);
    Reindex();
    SwitchToUtf8IfAmbiguous();
    return true;
}

// A GBK file whose bytes became valid UTF-8 through an edit would be read back as UTF-8 and show
// different characters; it is converted to UTF-8 as a whole instead.
void IniDocument::SwitchToUtf8IfAmbiguous() {
    if (encoding_ != Encoding::Gbk)
        return;
    const QByteArray bytes = Serialise();
    if (IsAscii(bytes) || !ini::IsValidUtf8(bytes.constData(), bytes.size()))
        return;
    for (Line& line : lines_)
        line.raw = ini::DecodeGbk(line.raw).toUtf8();
    encoding_ = Encoding::Utf8;
    for (Line& line : lines_)
        DecodeLine(line);
    Reindex();
}

QList<IniDocument::Entry> IniDocument::Entries() const {
    QList<Entry> out;
    QString current, currentFolded;
    bool inSection = false;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Kind::Section) {
            current = line.name;
            currentFolded = current.toCaseFolded();
            inSection = true;
        } else if (line.kind == Kind::Key && inSection) {
            if (keyIndex_.value(currentFolded + QChar(0) + line.name.toCaseFolded(), -1) == i) {
                out.append({current, line.name, line.value});
            }
        }
    }
    return out;
}
