#pragma once
// Date-time patterns of the system-time display and the log line.
//
// Specifiers (letters in any case): c (short date, then long time unless the time is exactly midnight),
// d dd ddd dddd ddddd dddddd (day, two-digit day, short and long weekday name, short and long date),
// m mm mmm mmmm (month, two-digit month, short and long month name; m or mm right after an h or hh
// specifier means minutes), yy yyyy (two- and four-digit year), h hh, n nn, s ss (hour, minute, second),
// z zzz (milliseconds), t tt (short and long time), am/pm a/p ampm (12-hour clock for the hours and the
// half-day mark, "am/pm" and "a/p" keep the letter case written, "ampm" uses the locale's texts),
// "/" the locale's date separator, ":" its time separator, '...' and "..." literal text. Any other
// character is copied. An empty pattern means "c". Names and formats come from the locale.
// A run of one letter is one specifier, whatever its length: a run longer than the letter's longest form
// takes that form ("hhh" is "hh", "mmmmm" "mmmm", "zzzz" "zzz"; "hh:mmm" is hours and minutes).
#include <QDateTime>
#include <QLocale>
#include <QString>

QString FormatDateTime(const QString& pattern, const QDateTime& when, const QLocale& locale = QLocale::system());
