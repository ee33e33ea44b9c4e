#pragma once
// A hover hint is kept as text and shown as the tool tip only while hints are switched on.
#include <QVariant>
#include <QWidget>

inline void SetHint(QWidget* w, const QString& text) {
    w->setProperty("hintText", text);
    w->setToolTip(w->property("showHint").toBool() ? text : QString());
}

inline void SetShowHint(QWidget* w, bool on) {
    w->setProperty("showHint", on);
    w->setToolTip(on ? w->property("hintText").toString() : QString());
}
