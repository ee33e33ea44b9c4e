// Any pattern text formats without crashing, hanging or reading out of bounds.
#include <QDateTime>
#include <QLocale>
#include <cstddef>
#include <cstdint>

#include "engine/date_time_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QDateTime kWhen(QDate(2024, 12, 31), QTime(23, 59, 58, 7));
    static const QLocale kLocales[] = {QLocale::c(), QLocale(QLocale::Chinese, QLocale::China),
                                       QLocale(QLocale::German, QLocale::Germany)};
    const QString pattern = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QLocale& locale : kLocales) {
        const QString text = FormatDateTime(pattern, kWhen, locale);
        if (text.size() > 64 * (pattern.size() + 1))
            __builtin_trap();  // output grows linearly with the pattern
    }
    return 0;
}
