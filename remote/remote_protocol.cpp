#include "remote/remote_protocol.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QTime>
#include <QUrl>
#include <cmath>

#include "engine/wall_time.h"

namespace remote {

namespace {

const char* StateWord(const QString& s) {
    return s == u"running" ? "running" : s == u"paused" ? "paused" : "stopped";
}

struct SimpleAction {
    const char* name;
    RemoteActionKind kind;
};
constexpr SimpleAction kSimple[] = {
    {"start", RemoteActionKind::Start},
    {"pause", RemoteActionKind::Pause},
    {"stop", RemoteActionKind::Stop},
    {"reset", RemoteActionKind::Reset},
    {"mute", RemoteActionKind::Mute},
    {"announce", RemoteActionKind::Announce},
    {"marquee/next", RemoteActionKind::MarqueeNext},
    {"marquee/previous", RemoteActionKind::MarqueePrevious},
    {"flash", RemoteActionKind::Flash},
};

ParsedAction Fail(int status, const char* error) {
    ParsedAction p;
    p.status = status;
    p.error = QString::fromLatin1(error);
    return p;
}

ParsedAction Ok(RemoteAction a) {
    ParsedAction p;
    p.action = std::move(a);
    return p;
}

std::optional<QJsonObject> BodyObject(QByteArrayView body) {
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(body.toByteArray(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

// One line of printable text: line breaks and other control characters become blanks.
QString OneLine(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        out += (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                   ? QChar(u' ')
                   : c;
    return out.trimmed();
}

}  // namespace

QJsonObject SnapshotToJson(const RemoteSnapshot& s) {
    QJsonObject j{
        {QStringLiteral("time"), s.timeText},
        {QStringLiteral("timeText"), s.steadyTimeText},
        {QStringLiteral("remaining"), s.remaining ? QJsonValue(*s.remaining) : QJsonValue()},
        {QStringLiteral("phase"), QString(s.phase)},
        {QStringLiteral("state"), QString::fromLatin1(StateWord(s.state))},
        {QStringLiteral("mode"), s.timerMode},
        {QStringLiteral("stage"), s.stage},
        {QStringLiteral("stageName"), s.stageName},
        {QStringLiteral("note"), s.note},
        {QStringLiteral("title1"), s.title1},
        {QStringLiteral("title2"), s.title2},
        {QStringLiteral("marquee"), s.marquee},
        {QStringLiteral("colour"), s.digitColour},
        {QStringLiteral("background"),
         QJsonObject{{QStringLiteral("start"), s.backgroundStart}, {QStringLiteral("stop"), s.backgroundStop}}},
        {QStringLiteral("muted"), s.muted},
        {QStringLiteral("can"), QJsonObject{{QStringLiteral("start"), s.canStart},
                                            {QStringLiteral("pause"), s.canPause},
                                            {QStringLiteral("stop"), s.canStop},
                                            {QStringLiteral("reset"), s.canReset}}},
        {QStringLiteral("startCaption"), s.startCaption},
        {QStringLiteral("pauseCaption"), s.pauseCaption},
        {QStringLiteral("offsetText"), s.offsetText},
        {QStringLiteral("offsetLook"), s.offsetLook},
        {QStringLiteral("blackout"), s.blackout},
        {QStringLiteral("flashing"), s.flashing},
    };
    // Absent rather than null: a page tests for the key.
    if (s.endsAt)
        j.insert(QStringLiteral("endsAt"), *s.endsAt);
    if (s.offsetSeconds)
        j.insert(QStringLiteral("offsetSeconds"), *s.offsetSeconds);
    return j;
}

QByteArray SnapshotToBytes(const RemoteSnapshot& s) {
    return QJsonDocument(SnapshotToJson(s)).toJson(QJsonDocument::Compact);
}

ParsedAction ParseAction(QByteArrayView name, QByteArrayView body) {
    if (body.size() > kMaxBodyBytes)
        return Fail(413, "body too large");
    for (const SimpleAction& a : kSimple)
        if (name == QByteArrayView(a.name)) {
            RemoteAction r;
            r.kind = a.kind;
            return Ok(r);
        }
    if (name.size() == 7 && name.startsWith("stage/") && name[6] >= '1' && name[6] <= '9') {
        RemoteAction r;
        r.kind = RemoteActionKind::Stage;
        r.stage = name[6] - '0';
        return Ok(r);
    }
    if (name == QByteArrayView("message")) {
        const auto obj = BodyObject(body);
        if (!obj || !obj->value(QStringLiteral("text")).isString())
            return Fail(400, "expected {\"text\": \"...\"}");
        const QString text = OneLine(obj->value(QStringLiteral("text")).toString());
        if (text.isEmpty())
            return Fail(400, "empty message");
        if (text.size() > kMaxMessageChars)
            return Fail(400, "message too long");
        RemoteAction r;
        r.kind = RemoteActionKind::Message;
        r.text = text;
        return Ok(r);
    }
    if (name == QByteArrayView("adjust")) {
        const auto obj = BodyObject(body);
        const QJsonValue v = obj ? obj->value(QStringLiteral("seconds")) : QJsonValue();
        const double d = v.toDouble(0.0);
        if (!v.isDouble() || !std::isfinite(d) || d != std::trunc(d) || d == 0 || std::fabs(d) > kMaxAdjustSeconds)
            return Fail(400, "expected {\"seconds\": n}, n a non-zero whole number");
        RemoteAction r;
        r.kind = RemoteActionKind::Adjust;
        r.seconds = int(d);
        return Ok(r);
    }
    if (name == QByteArrayView("countdown-to")) {
        const auto obj = BodyObject(body);
        const QJsonValue v = obj ? obj->value(QStringLiteral("at")) : QJsonValue();
        const std::optional<QTime> at = v.isString() ? ParseTimeOfDay(v.toString()) : std::nullopt;
        if (!at)
            return Fail(400, "expected {\"at\": \"HH:MM\"}");
        RemoteAction r;
        r.kind = RemoteActionKind::CountDownTo;
        r.at = *at;
        return Ok(r);
    }
    if (name == QByteArrayView("blackout")) {
        // No body, or none of "on": a toggle, for a desk's single button and `--action blackout`.
        RemoteAction r;
        r.kind = RemoteActionKind::Blackout;
        if (body.trimmed().isEmpty())
            return Ok(r);
        const auto obj = BodyObject(body);
        if (!obj)
            return Fail(400, "expected {\"on\": true|false}");
        if (obj->contains(QStringLiteral("on"))) {
            const QJsonValue v = obj->value(QStringLiteral("on"));
            if (!v.isBool())
                return Fail(400, "expected {\"on\": true|false}");
            r.on = v.toBool();
            r.onGiven = true;
        }
        return Ok(r);
    }
    return Fail(404, "no such action");
}

QString ActionName(const RemoteAction& a) {
    for (const SimpleAction& s : kSimple)
        if (s.kind == a.kind)
            return QString::fromLatin1(s.name);
    switch (a.kind) {
        case RemoteActionKind::Stage:
            return QStringLiteral("stage/%1").arg(a.stage);
        case RemoteActionKind::Message:
            return QStringLiteral("message");
        case RemoteActionKind::Adjust:
            return QStringLiteral("adjust %1%2").arg(a.seconds > 0 ? QStringLiteral("+") : QString()).arg(a.seconds);
        case RemoteActionKind::CountDownTo:
            return QStringLiteral("countdown-to ") +
                   a.at.toString(a.at.second() != 0 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
        case RemoteActionKind::Blackout:
            return !a.onGiven ? QStringLiteral("blackout")
                   : a.on     ? QStringLiteral("blackout on")
                              : QStringLiteral("blackout off");
        default:
            return QString();
    }
}

std::optional<QByteArray> BearerToken(QByteArrayView header) {
    const QByteArray h = header.toByteArray().trimmed();
    constexpr QByteArrayView kScheme("bearer ");
    if (h.size() <= kScheme.size() || h.left(kScheme.size()).toLower() != kScheme)
        return std::nullopt;
    QByteArray token = h.mid(kScheme.size()).trimmed();
    if (token.isEmpty() || token.size() > 256)
        return std::nullopt;
    for (char c : token)
        if (c <= ' ' || c >= 127)
            return std::nullopt;
    return token;
}

bool OriginAllowed(const QString& origin, const QString& hostHeader, bool secure) {
    if (origin.isEmpty())
        return true;
    const QUrl url(origin);
    if (!url.isValid() || url.scheme() != (secure ? u"https" : u"http") || url.host().isEmpty())
        return false;
    const QString host = url.host().contains(u':') ? u'[' + url.host() + u']' : url.host();
    const QString expected = url.port() < 0 ? host : host + u':' + QString::number(url.port());
    return expected.compare(hostHeader.trimmed(), Qt::CaseInsensitive) == 0;
}

namespace {

bool AllDigits(QByteArrayView s) {
    if (s.isEmpty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Four dotted decimal numbers up to 255: the only IPv4 form a browser puts in Host (it writes 0x7f.1 and
// 2130706433 out in this form too), so looser forms need no welcome.
bool Ipv4Literal(QByteArrayView s) {
    int parts = 0;
    for (QByteArrayView rest = s;; ++parts) {
        const qsizetype dot = rest.indexOf('.');
        const QByteArrayView part = dot < 0 ? rest : rest.first(dot);
        if (!AllDigits(part) || part.size() > 3 || part.toInt() > 255)
            return false;
        if (dot < 0)
            return parts == 3;
        rest = rest.sliced(dot + 1);
    }
}

}  // namespace

bool HostAllowed(QByteArrayView hostHeader, const QStringList& ownNames) {
    const QByteArray h = hostHeader.toByteArray().trimmed().toLower();
    if (h.isEmpty() || h.size() > 255)
        return false;
    if (h.startsWith('[')) {
        const qsizetype close = h.indexOf(']');
        if (close < 0)
            return false;
        const QByteArrayView rest = QByteArrayView(h).sliced(close + 1);
        if (!rest.isEmpty() && !(rest.startsWith(':') && AllDigits(rest.sliced(1))))
            return false;
        // No zone (%eth0): browsers never send one, and it would let any text through.
        const QByteArray literal = h.mid(1, close - 1);
        return !literal.contains('%') &&
               QHostAddress(QString::fromLatin1(literal)).protocol() == QAbstractSocket::IPv6Protocol;
    }
    QByteArrayView name = h;
    if (const qsizetype colon = h.lastIndexOf(':'); colon >= 0) {
        if (!AllDigits(name.sliced(colon + 1)))
            return false;
        name = name.first(colon);
    }
    if (name.endsWith('.'))
        name.chop(1);
    if (name.isEmpty())
        return false;
    if (Ipv4Literal(name) || name == QByteArrayView("localhost"))
        return true;
    const QString text = QString::fromLatin1(name);
    return ownNames.contains(text);
}

bool CrossSite(QByteArrayView origin, QByteArrayView fetchSite, QByteArrayView hostHeader, bool secure) {
    const QByteArray site = fetchSite.toByteArray().trimmed().toLower();
    if (site == "cross-site" || site == "same-site")
        return true;
    if (origin.isEmpty())
        return false;
    return !OriginAllowed(QString::fromUtf8(origin), QString::fromUtf8(hostHeader), secure);
}

}  // namespace remote
