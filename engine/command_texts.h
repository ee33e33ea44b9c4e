#pragma once
// Captions shared by the engine, the window's menu and buttons, its subsystems and the dialog (one spelling
// each). Header only: every layer may name them.
//
// The fixed texts are Chinese, the source texts of the translation (context "Tickora"); tables keep them as
// they are and Shown() gives the interface language's form where a text is shown. Log lines, js.ini values
// and object names are data and are never passed through Shown().
#include <QCoreApplication>
#include <QString>

namespace command_text {

inline constexpr const char* kContext = "Tickora";
inline QString Shown(const char* text) {
    return QCoreApplication::translate(kContext, text);
}

inline constexpr const char* kProgramTitle = "Tickora";
inline constexpr const char* kMessageCaption = QT_TRANSLATE_NOOP("Tickora", "提示");
inline constexpr const char* kStart = QT_TRANSLATE_NOOP("Tickora", "开始");
inline constexpr const char* kClear = QT_TRANSLATE_NOOP("Tickora", "清零");
inline constexpr const char* kPause = QT_TRANSLATE_NOOP("Tickora", "暂停");
inline constexpr const char* kContinue = QT_TRANSLATE_NOOP("Tickora", "继续");

}  // namespace command_text
