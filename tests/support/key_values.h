#pragma once
// Values of js.ini keys for round-trip tests: valid for the key, and other than what an absent key reads as.
#include <QString>

#include "settings/key_catalogue.h"

namespace test_values {

// A valid value other than the key's default (the window's where it has one, else the dialog's), in the
// text js.ini holds. index varies numbers and colours between keys.
inline QString NonDefault(const keys::Spec& spec, const QString& key, int index) {
    const char* fixed = spec.mainDefault != nullptr ? spec.mainDefault : spec.dialogDefault;
    const QString def = QString::fromUtf8(fixed != nullptr ? fixed : "");
    switch (spec.kind) {
        case keys::Kind::Boolean:
            return def == u"1" ? QStringLiteral("0") : QStringLiteral("1");
        case keys::Kind::Integer:
            if (spec.hasRange())
                return QString::number(def.toInt() == spec.max ? spec.min : spec.max);
            return QString::number(def.toInt() + 11 + index);
        case keys::Kind::Colour:
            return QString::number((0x010203 * (index + 1)) & 0xFFFFFF);
        case keys::Kind::Shortcut: {
            static const char* const kShortcuts[] = {"Shift+Ctrl+Alt+Q", "Alt+F3", "Ctrl+P", "Shift+Home", "F7"};
            return QString::fromLatin1(kShortcuts[index % 5]);
        }
        case keys::Kind::FileName:
            return QStringLiteral("/图片/") + key + QStringLiteral(".png");
        default:
            // The remote server's address must be one it can listen on.
            if (QLatin1StringView(spec.section) == u"Remote" && key == u"Listen")
                return QStringLiteral("0.0.0.0");
            // So must the OSC listener's, and its allowed senders must be addresses or ranges.
            if (QLatin1StringView(spec.section) == u"Osc" && key == u"Listen")
                return QStringLiteral("::");
            if (QLatin1StringView(spec.section) == u"Osc" && key == u"AllowFrom")
                return QStringLiteral("192.168.1.0/24, fd00::7");
            // A planned start is a time of day.
            if (QLatin1StringView(spec.section) == u"Schedule" && key == u"Start")
                return QStringLiteral("9:30");
            return QStringLiteral("值") + key;
    }
}

}  // namespace test_values
