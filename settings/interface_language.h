#pragma once
// The language of the interface. [SYSTEM] Language "zh" or "en" chooses it; anything else (empty, the
// default) follows the system locale: a Chinese locale gives Chinese, every other locale English. The
// Chinese texts are the source texts, so Chinese needs no translator. The voice pack of the spoken time
// follows the same choice unless [SYSTEM] VoicePack names a pack.
#include <QLocale>
#include <QString>

class QCoreApplication;
class SettingsFile;

enum class InterfaceLanguage { Chinese, English };

InterfaceLanguage ChooseLanguage(const QString& setting, const QLocale& system);
// ChooseLanguage over [SYSTEM] Language and QLocale::system().
InterfaceLanguage InterfaceLanguageOf(const SettingsFile& settings);

// A named pack wins; an empty name gives the language's pack ("zh" or "en").
QString ChooseVoicePack(const QString& setting, InterfaceLanguage language);

// Installs the translators of `language` on the application: for English the program's own (embedded, so an
// installed program needs no extra file), and Qt's own translation of its dialogs where the system has it.
// Call before any window is built. Returns whether the program's own translation was needed and loaded.
bool InstallInterfaceLanguage(QCoreApplication& app, InterfaceLanguage language);
// The above for the language of js.ini in the program folder.
void InstallInterfaceLanguage(QCoreApplication& app);
