#include "display/lcd_font.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QSaveFile>

#include "settings/key_catalogue.h"
#include "settings/settings_file.h"

namespace lcd {

namespace {

// Anything larger is no font of ours; reading it would only cost memory.
constexpr qint64 kMaxFontFile = 16 * 1024 * 1024;

bool Known() {
    return QFontDatabase::families().contains(QLatin1String(kFamily));
}

QString WriteFile(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(data) != data.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

bool RegisterFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxFontFile)
        return false;
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0)
        return false;
    if (QFontDatabase::applicationFontFamilies(id).contains(QLatin1String(kFamily)))
        return true;
    QFontDatabase::removeApplicationFont(id);
    return false;
}

}  // namespace

QByteArray EmbeddedFont() {
    QFile resource(QStringLiteral(":/tickora/liquidcr.ttf"));
    if (!resource.open(QIODevice::ReadOnly))
        return {};
    return resource.readAll();
}

Availability MakeLcdFontAvailable(const QString& programDir) {
    Availability r;
    r.path = programDir + QLatin1String(kFileName);
    if (Known()) {
        r.available = true;
        return r;
    }
    const QByteArray data = EmbeddedFont();
    if (!QFileInfo::exists(r.path) && !data.isEmpty()) {
        const QString error = WriteFile(r.path, data);
        if (error.isEmpty())
            r.written = true;
        else
            r.writeError = QCoreApplication::translate(
                               "Tickora", "无法写入电子钟字体文件“%1”：%2\n本次运行仍可使用程序内置的字体。")
                               .arg(QDir::toNativeSeparators(r.path), error);
    }
    if (!RegisterFile(r.path) && !data.isEmpty())
        QFontDatabase::addApplicationFontFromData(data);
    r.available = Known();
    return r;
}

void ApplyTimeFont(QFont& font, const TimeFontChange& change) {
    font.setFamily(change.family);
    if (change.plainStyle)
        ApplyFontStyle(font, FontStyle{});
    if (change.style)
        ApplyFontStyle(font, *change.style);
}

void LcdFace::LoadTick(const SettingsFile& settings) {
    ticked_ = keys::Read(settings, keys::sys::LCD);
}

LcdFace::Click LcdFace::TurnOn(const QString& programDir) const {
    Click c;
    c.ticked = true;
    c.font = {QLatin1String(kFamily), true, std::nullopt};
    c.balloon = MakeLcdFontAvailable(programDir).writeError;
    return c;
}

LcdFace::Click LcdFace::N_LCDClick(const SettingsFile& settings, const QString& programDir) {
    ticked_ = !ticked_;
    if (ticked_)
        return TurnOn(programDir);
    Click c;
    // The face dropped bold and italic; they are the user's for the plain digits.
    c.font = {keys::ReadOr(settings, keys::At(keys::label::TimeLabel, keys::font::FontName), QStringLiteral("Arail")),
              false, TextToFontStyle(keys::Read(settings, keys::At(keys::label::TimeLabel, keys::font::FontStyle)))};
    return c;
}

std::optional<LcdFace::Click> LcdFace::AtSettingsLoad(const QString& programDir) const {
    if (!ticked_)
        return std::nullopt;
    return TurnOn(programDir);
}

bool LcdFace::BeforeDialog() {
    wasOnBeforeDialog_ = ticked_;
    return ticked_;
}

}  // namespace lcd
