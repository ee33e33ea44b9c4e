#pragma once
// Whether a timer face keeps its elements apart: every shown label and button inside the window, and no two
// of them overlapping. Returns what is wrong, one line per fault (empty: all well).
#include <QAbstractButton>
#include <QStringList>
#include <QWidget>

#include "display/aa_label.h"
#include "settings/data_files.h"
#include "settings/settings_file.h"
#include "settings/starter_settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <initializer_list>

namespace face {

inline QStringList Overlaps(const QWidget& window) {
    struct Element {
        QString name;
        QRect rect;
    };
    QList<Element> shown;
    // The elements of the window's face, wherever they sit inside the window (not those of its balloon).
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const bool label = qobject_cast<AALabel*>(w) && !static_cast<AALabel*>(w)->text().trimmed().isEmpty();
        if (w->window() != &window || !w->isVisible() || !(label || qobject_cast<QAbstractButton*>(w)))
            continue;
        const QString name = label ? QStringLiteral("\"%1\"").arg(static_cast<AALabel*>(w)->text()) : w->objectName();
        shown.push_back({name, QRect(w->mapTo(&window, QPoint(0, 0)), w->size())});
    }
    QStringList faults;
    const QRect inside = window.rect();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (!inside.contains(shown[i].rect))
            faults << QStringLiteral("%1 at %2,%3 %4x%5 leaves the window %6x%7")
                          .arg(shown[i].name)
                          .arg(shown[i].rect.x())
                          .arg(shown[i].rect.y())
                          .arg(shown[i].rect.width())
                          .arg(shown[i].rect.height())
                          .arg(inside.width())
                          .arg(inside.height());
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (shown[i].rect.intersects(shown[j].rect))
                faults << shown[i].name + QStringLiteral(" overlaps ") + shown[j].name;
    }
    return faults;
}

struct Key {
    const char* section;
    const char* key;
    const char* value;
};

// The shipped starter as a first start writes it for the primary screen, with `keys` set over it.
inline bool WriteStarter(const QString& folder, std::initializer_list<Key> keys) {
    if (!starter::CopyStarter(FindDataFile(QStringLiteral("starter/js.ini")), folder,
                              QGuiApplication::primaryScreen()->size()))
        return false;
    SettingsFile file(folder + QStringLiteral("js.ini"));
    for (const Key& k : keys)
        file.WriteString(QString::fromLatin1(k.section), QString::fromLatin1(k.key), QString::fromUtf8(k.value));
    return true;
}

// The faces each edition is checked in: every window mode, a small custom window, a long clock text and a
// hand-edited standard time far beyond the dialog's range.
struct Case {
    const char* name;
    std::initializer_list<Key> keys;
};
inline const Case kStarterCases[] = {
    {"full screen", {}},
    {"time only", {{"SYSTEM", "ShowMode", "1"}}},
    {"custom 640x480", {{"SYSTEM", "ShowMode", "2"}, {"SYSTEM", "Width", "640"}, {"SYSTEM", "Height", "480"}}},
    {"clock, long format", {{"SYSTEM", "jsMode", "2"}, {"SYSTEM", "datetimeformat", "dddddd hh:nn:ss"}}},
    {"huge standard time", {{"TIME1", "Time_M_ST", "99999999"}}},
};

}  // namespace face
