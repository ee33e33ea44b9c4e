#include "engine/date_time_format.h"

#include <algorithm>

namespace {

// The first separator in a Qt date or time format of the locale, or the fallback.
QChar SeparatorOf(const QString& qtFormat, QChar fallback) {
    for (QChar c : qtFormat) {
        if (!c.isLetter() && c != u'\'' && !c.isSpace())
            return c;
    }
    return fallback;
}

// Qt's long time formats carry the time zone ("t"); a timer's clock shows hours, minutes and seconds.
QString WithoutZone(const QString& qtFormat) {
    QString out;
    bool quoted = false;
    for (QChar c : qtFormat) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out += c;
    }
    return out.simplified();
}

class PatternWriter {
  public:
    PatternWriter(const QString& pattern, const QDateTime& when, const QLocale& locale)
        : p_(pattern), date_(when.date()), time_(when.time()), locale_(locale) {}

    QString Run() {
        while (i_ < p_.size())
            Step();
        return out_;
    }

  private:
    // A whole run of letter `upper` (either case) at i_ is one specifier, whatever its length: it is all
    // consumed, and the form is its length up to `cap`, the longest form the letter has.
    int Run(QChar upper, int cap) {
        int n = 0;
        while (i_ + n < p_.size() && p_[i_ + n].toUpper() == upper)
            ++n;
        consumed_ = n;
        return std::min(n, cap);
    }
    bool At(QStringView word) const { return p_.mid(i_, word.size()).compare(word, Qt::CaseInsensitive) == 0; }
    static QString Two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

    QString ShortDate() const { return locale_.toString(date_, QLocale::ShortFormat); }
    QString LongDate() const { return locale_.toString(date_, QLocale::LongFormat); }
    QString ShortTime() const { return locale_.toString(time_, locale_.timeFormat(QLocale::ShortFormat)); }
    QString LongTime() const { return locale_.toString(time_, WithoutZone(locale_.timeFormat(QLocale::LongFormat))); }

    // Whether an am/pm mark follows in the rest of the pattern (outside quoted text).
    bool TwelveHour() const {
        for (qsizetype j = i_; j < p_.size(); ++j) {
            QChar c = p_[j];
            if (c == u'\'' || c == u'"') {
                j = p_.indexOf(c, j + 1);
                if (j < 0)
                    return false;
                continue;
            }
            QStringView rest = QStringView(p_).mid(j);
            if (rest.startsWith(u"am/pm", Qt::CaseInsensitive) || rest.startsWith(u"a/p", Qt::CaseInsensitive) ||
                rest.startsWith(u"ampm", Qt::CaseInsensitive))
                return true;
        }
        return false;
    }

    void Step() {
        const QChar c = p_[i_];
        if (c == u'\'' || c == u'"') {
            qsizetype close = p_.indexOf(c, i_ + 1);
            if (close < 0)
                close = p_.size();
            out_ += p_.mid(i_ + 1, close - i_ - 1);
            i_ = close + 1;
            return;
        }
        if (c == u'/') {
            out_ += SeparatorOf(locale_.dateFormat(QLocale::ShortFormat), u'/');
            ++i_;
            return;
        }
        if (c == u':') {
            out_ += SeparatorOf(locale_.timeFormat(QLocale::ShortFormat), u':');
            ++i_;
            return;
        }
        QChar token = c.toUpper();
        if (token == u'M' && last_ == u'H')
            token = u'N';
        int n = 1;
        consumed_ = 0;
        switch (token.unicode()) {
            case u'C':
                Run(u'C', 1);
                out_ += ShortDate();
                if (time_ != QTime(0, 0))
                    out_ += u' ' + LongTime();
                break;
            case u'D': {
                n = Run(u'D', 6);
                static constexpr int kNameFormat[] = {0, 0, 0, QLocale::ShortFormat, QLocale::LongFormat};
                if (n == 1)
                    out_ += QString::number(date_.day());
                if (n == 2)
                    out_ += Two(date_.day());
                if (n == 3 || n == 4)
                    out_ += locale_.dayName(date_.dayOfWeek(), QLocale::FormatType(kNameFormat[n]));
                if (n == 5)
                    out_ += ShortDate();
                if (n == 6)
                    out_ += LongDate();
                break;
            }
            case u'M':
                n = Run(u'M', 4);
                if (n == 1)
                    out_ += QString::number(date_.month());
                if (n == 2)
                    out_ += Two(date_.month());
                if (n == 3)
                    out_ += locale_.monthName(date_.month(), QLocale::ShortFormat);
                if (n == 4)
                    out_ += locale_.monthName(date_.month(), QLocale::LongFormat);
                break;
            case u'N':
                // Also "m"/"mm" after an hour (the run may be written in m's).
                n = Run(p_[i_].toUpper(), 2);
                out_ += n == 1 ? QString::number(time_.minute()) : Two(time_.minute());
                break;
            case u'Y':
                n = Run(u'Y', 4);
                out_ +=
                    n <= 2 ? Two(date_.year() % 100) : QStringLiteral("%1").arg(date_.year(), 4, 10, QLatin1Char('0'));
                break;
            case u'H': {
                n = Run(u'H', 2);
                int hour = time_.hour();
                if (TwelveHour())
                    hour = hour % 12 == 0 ? 12 : hour % 12;
                out_ += n == 1 ? QString::number(hour) : Two(hour);
                break;
            }
            case u'S':
                n = Run(u'S', 2);
                out_ += n == 1 ? QString::number(time_.second()) : Two(time_.second());
                break;
            case u'Z':
                n = Run(u'Z', 3);
                out_ += n < 3 ? QString::number(time_.msec())
                              : QStringLiteral("%1").arg(time_.msec(), 3, 10, QLatin1Char('0'));
                break;
            case u'T':
                n = Run(u'T', 2);
                out_ += n == 1 ? ShortTime() : LongTime();
                break;
            case u'A': {
                const bool pm = time_.hour() >= 12;
                if (At(u"am/pm")) {
                    out_ += p_.mid(pm ? i_ + 3 : i_, 2);
                    n = 5;
                } else if (At(u"a/p")) {
                    out_ += p_[pm ? i_ + 2 : i_];
                    n = 3;
                } else if (At(u"ampm")) {
                    out_ += pm ? locale_.pmText() : locale_.amText();
                    n = 4;
                } else {
                    out_ += c;
                }
                break;
            }
            default:
                out_ += c;
                break;
        }
        if (c.isLetter())
            last_ = token;
        i_ += consumed_ > 0 ? consumed_ : n;
    }

    const QString& p_;
    QDate date_;
    QTime time_;
    const QLocale& locale_;
    QString out_;
    qsizetype i_ = 0;
    int consumed_ = 0;  // letters the last run took, when a run was read
    QChar last_;
};

}  // namespace

QString FormatDateTime(const QString& pattern, const QDateTime& when, const QLocale& locale) {
    static const QString kDefault = QStringLiteral("c");
    return PatternWriter(pattern.isEmpty() ? kDefault : pattern, when, locale).Run();
}
