#include "settings/label_font.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <array>

#include "settings/settings_file.h"
#include "settings/text_helpers.h"

namespace {

// The effect keys in the order they are written and read; `limit` >= 0 maps values outside 0..limit to 0.
struct EffectKey {
    const char* name;
    int TextEffect::*number;
    bool TextEffect::*flag;
    int limit;
};
constexpr std::array<EffectKey, 20> kEffectKeys{{
    {"Alpha", &TextEffect::alpha, nullptr, -1},
    {"Blur", &TextEffect::blur, nullptr, -1},
    {"Noise", &TextEffect::noise, nullptr, -1},
    {"Spray", &TextEffect::spray, nullptr, -1},
    {"Angle", &TextEffect::angle, nullptr, -1},
    {"Outline", nullptr, &TextEffect::outline, -1},
    {"HorzMirror", nullptr, &TextEffect::horzMirror, -1},
    {"VertMirror", nullptr, &TextEffect::vertMirror, -1},
    {"Shadow", nullptr, &TextEffect::shadow, -1},
    {"ShadowAlpha", &TextEffect::shadowAlpha, nullptr, -1},
    {"ShadowBlur", &TextEffect::shadowBlur, nullptr, -1},
    {"ShadowColor", &TextEffect::shadowColor, nullptr, -1},
    {"ShadowOffsetX", &TextEffect::shadowOffsetX, nullptr, -1},
    {"ShadowOffsetY", &TextEffect::shadowOffsetY, nullptr, -1},
    {"Gradual", nullptr, &TextEffect::gradual, -1},
    {"GradualStartColor", &TextEffect::gradualStartColor, nullptr, -1},
    {"GradualEndColor", &TextEffect::gradualEndColor, nullptr, -1},
    {"GradualStyle", &TextEffect::gradualStyle, nullptr, 5},
    {"Texture", nullptr, &TextEffect::texture, -1},
    {"TextureMode", &TextEffect::textureMode, nullptr, 3},
}};

const QString kDefaultFontName = QStringLiteral("宋体");
constexpr int kDefaultFontSize = 48;
// Far beyond any screen; a larger size from a damaged file would only exhaust memory when drawn.
constexpr int kMaxFontSize = 4000;

QString Key(const char* name) {
    return QString::fromLatin1(name);
}

// The picture file of a section; on a case-sensitive file system a name differing only in case
// (written by a reader that spells the section differently) is found as well.
QString FindTexture(const QString& section) {
    const QString exact = TexturePath(section);
    if (QFile::exists(exact))
        return exact;
    const QString wanted = section + QStringLiteral(".jpg");
    const QDir dir(ProgramDir());
    for (const QString& entry : dir.entryList(QDir::Files)) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return QString();
}

}  // namespace

QString TexturePath(const QString& section) {
    return ProgramDir() + section + QStringLiteral(".jpg");
}

void SaveLabelFont(SettingsFile& settings, const LabelFont& label, const QString& section) {
    const int size = label.font.pointSize() > 0 ? label.font.pointSize() : qRound(label.font.pixelSize() * 0.75);
    settings.WriteInteger(section, Key("FontSize"), size);
    settings.WriteString(section, Key("FontName"), label.font.family());
    settings.WriteInteger(section, Key("FontColor"), label.color);
    settings.WriteString(section, Key("FontStyle"), FontStyleToText(FontStyleOf(label.font)));

    if (!label.effect.texturePicture.isNull()) {
        const QString path = TexturePath(section);
        QSaveFile file(path);
        QImageWriter writer(&file, "jpeg");
        writer.setQuality(90);
        if (!file.open(QIODevice::WriteOnly) ||
            !writer.write(label.effect.texturePicture.convertToFormat(QImage::Format_RGB32)) || !file.commit()) {
            throw SettingsWriteError(path);
        }
    }

    for (const EffectKey& k : kEffectKeys) {
        if (k.flag) {
            settings.WriteBool(section, Key(k.name), label.effect.*k.flag);
        } else {
            settings.WriteInteger(section, Key(k.name), label.effect.*k.number);
        }
    }
}

bool LoadLabelFont(const SettingsFile& settings, LabelFont& label, const QString& section) {
    label.font.setFamily(settings.ReadString(section, Key("FontName"), kDefaultFontName));
    const int size = settings.ReadInteger(section, Key("FontSize"), kDefaultFontSize);
    label.font.setPointSize(size > 0 ? qMin(size, kMaxFontSize) : kDefaultFontSize);
    label.color = settings.ReadInteger(section, Key("FontColor"), 0);
    ApplyFontStyle(label.font, TextToFontStyle(settings.ReadString(section, Key("FontStyle"), QStringLiteral("[]"))));

    TextEffect& effect = label.effect;
    for (const EffectKey& k : kEffectKeys) {
        if (k.flag) {
            effect.*k.flag = settings.ReadBool(section, Key(k.name), effect.*k.flag);
            continue;
        }
        int value = settings.ReadInteger(section, Key(k.name), effect.*k.number);
        if (k.limit >= 0 && (value < 0 || value > k.limit))
            value = 0;
        effect.*k.number = value;
    }

    if (!effect.texture)
        return true;
    const QString path = FindTexture(section);
    if (path.isEmpty())
        return true;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    if (picture.isNull())
        return false;
    effect.texturePicture = std::move(picture);
    return true;
}
