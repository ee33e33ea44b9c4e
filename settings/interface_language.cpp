/*
 * Decides the interface language from the [SYSTEM] Language setting or the system locale, and the
 * voice pack from that language. It then installs Qt's and the program's translators to match. The
 * one-argument InstallInterfaceLanguage reads js.ini and runs the whole chain.
 */
#include "settings/interface_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "settings/key_catalogue.h"
#include "settings/settings_file.h"
#include "settings/text_helpers.h"

InterfaceLanguage ChooseLanguage(const QString& setting, const QLocale& system) {
    // The setting is trimmed and lower-cased, so " ZH " picks Chinese; any other text falls
    // through to the locale.
    const QString chosen = setting.trimmed().toLower();
    if (chosen == u"zh")
        return InterfaceLanguage::Chinese;
    if (chosen == u"en")
        return InterfaceLanguage::English;
    return system.language() == QLocale::Chinese ? InterfaceLanguage::Chinese : InterfaceLanguage::English;
}

InterfaceLanguage InterfaceLanguageOf(const SettingsFile& settings) {
    return ChooseLanguage(keys::Read(settings, keys::sys::Language), QLocale::system());
}

QString ChooseVoicePack(const QString& setting, InterfaceLanguage language) {
    if (!setting.trimmed().isEmpty())
        return setting.trimmed();
    return language == InterfaceLanguage::Chinese ? QStringLiteral("zh") : QStringLiteral("en");
}

bool InstallInterfaceLanguage(QCoreApplication& app, InterfaceLanguage language) {
    // Qt's dialog translation is looked for only for Chinese; for English Qt's own source texts
    // already serve.
    const QString qtName = language == InterfaceLanguage::Chinese ? QStringLiteral("qtbase_zh_CN") : QString();
    if (!qtName.isEmpty()) {
        // Parented to the application so an installed translator lives as long as it; a failed
        // load is deleted at once.
        auto* qt = new QTranslator(&app);
        if (qt->load(qtName, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
        else
            delete qt;
    }
    if (language == InterfaceLanguage::Chinese)
        return false;
    auto* own = new QTranslator(&app);
    if (!own->load(QStringLiteral(":/i18n/tickora_en.qm"))) {
        delete own;
        return false;
    }
    QCoreApplication::installTranslator(own);
    return true;
}

void InstallInterfaceLanguage(QCoreApplication& app) {
    const SettingsFile settings(ProgramDir() + QStringLiteral("js.ini"));
    InstallInterfaceLanguage(app, InterfaceLanguageOf(settings));
}
