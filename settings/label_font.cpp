/*
 * Saves a label's font, colour and text effects into one settings section and reads them back,
 * with the texture picture kept as a JPEG beside the settings. kEffectKeys drives both directions:
 * save and load walk it in the same order, and each entry reaches its TextEffect member through a
 * member pointer. Before loading, InstallFontSubstitutes registers installed families for the
 * Windows font names found in these files. The picture is written through QSaveFile, and it is
 * read back only when the loaded texture flag is set.
 */
#include "settings/label_font.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <array>
#include <mutex>
#include <span>

#include "settings/key_catalogue.h"
#include "settings/settings_file.h"
#include "settings/text_helpers.h"

namespace {

// The effect keys in the order they are written and read; `limit` >= 0 maps values outside 0..limit to 0.
struct EffectKey {
    // The spec whose Latin-1 key string names the INI key; In and Key turn it into the QString the
    // settings calls take.
    const keys::Spec* key;
    // Each table entry sets exactly one of number and flag; a non-null flag selects the bool path
    // when saving and loading.
    int TextEffect::*number;
    bool TextEffect::*flag;
    // Checked only on load, never on save: GradualStyle has limit 5, so a stored 7 or -2 loads as
    // 0.
    int limit;
};
// The array's order is the order in which the keys are written.
constexpr std::array<EffectKey, 20> kEffectKeys{{
    {&keys::font::Alpha.spec, &TextEffect::alpha, nullptr, -1},
    {&keys::font::Blur.spec, &TextEffect::blur, nullptr, -1},
    {&keys::font::Noise.spec, &TextEffect::noise, nullptr, -1},
    {&keys::font::Spray.spec, &TextEffect::spray, nullptr, -1},
    {&keys::font::Angle.spec, &TextEffect::angle, nullptr, -1},
    {&keys::font::Outline.spec, nullptr, &TextEffect::outline, -1},
    {&keys::font::HorzMirror.spec, nullptr, &TextEffect::horzMirror, -1},
    {&keys::font::VertMirror.spec, nullptr, &TextEffect::vertMirror, -1},
    {&keys::font::Shadow.spec, nullptr, &TextEffect::shadow, -1},
    {&keys::font::ShadowAlpha.spec, &TextEffect::shadowAlpha, nullptr, -1},
    {&keys::font::ShadowBlur.spec, &TextEffect::shadowBlur, nullptr, -1},
    {&keys::font::ShadowColor.spec, &TextEffect::shadowColor, nullptr, -1},
    {&keys::font::ShadowOffsetX.spec, &TextEffect::shadowOffsetX, nullptr, -1},
    {&keys::font::ShadowOffsetY.spec, &TextEffect::shadowOffsetY, nullptr, -1},
    {&keys::font::Gradual.spec, nullptr, &TextEffect::gradual, -1},
    {&keys::font::GradualStartColor.spec, &TextEffect::gradualStartColor, nullptr, -1},
    {&keys::font::GradualEndColor.spec, &TextEffect::gradualEndColor, nullptr, -1},
    {&keys::font::GradualStyle.spec, &TextEffect::gradualStyle, nullptr, 5},
    {&keys::font::Texture.spec, nullptr, &TextEffect::texture, -1},
    {&keys::font::TextureMode.spec, &TextEffect::textureMode, nullptr, 3},
}};

// Installed fonts of one kind, the closest first (metric-compatible ones lead the Latin lists). Qt takes
// the first that is installed.
constexpr const char* kSerifCjk[] = {"AR PL UMing CN",    "Noto Serif CJK SC", "Source Han Serif SC",
                                     "AR PL SungtiL GB",  "Noto Sans CJK SC",  "WenQuanYi Micro Hei",
                                     "WenQuanYi Zen Hei", "DejaVu Serif"};
constexpr const char* kSansCjk[] = {"Noto Sans CJK SC",  "Source Han Sans SC",  "WenQuanYi Micro Hei",
                                    "WenQuanYi Zen Hei", "Droid Sans Fallback", "AR PL UMing CN",
                                    "DejaVu Sans"};
// Each of these Latin lists is the substitute list for the same-index kind in kFontKinds.
constexpr const char* kSans[] = {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"};
constexpr const char* kSerif[] = {"Liberation Serif", "Tinos", "Nimbus Roman", "DejaVu Serif"};
constexpr const char* kMono[] = {"Liberation Mono", "Cousine", "Nimbus Mono PS", "DejaVu Sans Mono"};

// Fonts that come with Windows and are named in files of the Windows edition, by kind.
constexpr const char* kSerifCjkNames[] = {
    "宋体",        "新宋体",   "SimSun", "NSimSun",  "仿宋",        "FangSong", "仿宋_GB2312", "楷体",     "KaiTi",
    "楷体_GB2312", "华文宋体", "STSong", "华文中宋", "STZhongsong", "新細明體", "細明體",      "PMingLiU", "MingLiU"};
constexpr const char* kSansCjkNames[] = {
    "黑体",     "SimHei", "微软雅黑", "Microsoft YaHei", "微软雅黑 UI", "Microsoft YaHei UI", "等线",
    "DengXian", "幼圆",   "YouYuan",  "华文细黑",        "STXihei",     "微軟正黑體",         "Microsoft JhengHei"};
constexpr const char* kSansNames[] = {
    "Arial",         "Arail",   "Tahoma",       "Verdana",       "Segoe UI", "Microsoft Sans Serif",
    "MS Sans Serif", "Calibri", "Trebuchet MS", "Century Gothic"};
constexpr const char* kSerifNames[] = {"Times New Roman", "Georgia",           "Cambria", "MS Serif",
                                       "Book Antiqua",    "Palatino Linotype", "Garamond"};
constexpr const char* kMonoNames[] = {"Courier New", "Consolas", "Lucida Console", "Fixedsys", "Courier"};

// InstallFontSubstitutes gives every name in windowsNames the whole installed list, in order, as
// substitutes.
struct FontKind {
    std::span<const char* const> windowsNames;
    std::span<const char* const> installed;
};
constexpr FontKind kFontKinds[] = {
    {kSerifCjkNames, kSerifCjk}, {kSansCjkNames, kSansCjk}, {kSansNames, kSans},
    {kSerifNames, kSerif},       {kMonoNames, kMono},
};

QString Key(const keys::Spec* key) {
    return QString::fromLatin1(key->key);
}

// Builds the section, key-name and spec triple that keys::Read and keys::Write take; the
// Shape::Font parameter accepts only font keys.
template <class T>
keys::Ref<T> In(const QString& section, const keys::Key<T, keys::Shape::Font>& key) {
    return {section, QString::fromLatin1(key.spec.key), &key.spec};
}

// The picture file of a section; on a case-sensitive file system a name differing only in case
// (written by a reader that spells the section differently) is found as well.
QString FindTexture(const QString& section) {
    // The exact spelling is tried first, so the directory scan runs only when that file is absent.
    const QString exact = TexturePath(section);
    if (QFile::exists(exact))
        return exact;
    const QString wanted = section + QStringLiteral(".jpg");
    const QDir dir(ProgramDir());
    // For example, a section "Title1" finds "title1.JPG"; if several files match, the first in
    // entryList's order wins.
    for (const QString& entry : dir.entryList(QDir::Files)) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    // An empty result means no picture; LoadLabelFont then keeps the picture the label already
    // holds.
    return QString();
}

}  // namespace

void InstallFontSubstitutes() {
    static std::once_flag once;
    // call_once makes the substitutions be registered once per process, even when loads run on
    // several threads.
    std::call_once(once, [] {
        for (const FontKind& kind : kFontKinds) {
            QStringList targets;
            for (const char* family : kind.installed)
                targets << QString::fromUtf8(family);
            for (const char* name : kind.windowsNames)
                QFont::insertSubstitutions(QString::fromUtf8(name), targets);
        }
    });
}

QString TexturePath(const QString& section) {
    return ProgramDir() + section + QStringLiteral(".jpg");
}

void SaveLabelFont(SettingsFile& settings, const LabelFont& label, const QString& section) {
    // A font sized in pixels reports pointSize -1, so it is converted at 0.75 points per pixel: 24
    // px is saved as 18.
    const int size = label.font.pointSize() > 0 ? label.font.pointSize() : qRound(label.font.pixelSize() * 0.75);
    keys::Write(settings, In(section, keys::font::FontSize), size);
    keys::Write(settings, In(section, keys::font::FontName), label.font.family());
    keys::Write(settings, In(section, keys::font::FontColor), label.color);
    keys::Write(settings, In(section, keys::font::FontStyle), FontStyleToText(FontStyleOf(label.font)));

    // A null picture writes nothing, so a JPEG from an earlier save stays on disk.
    if (!label.effect.texturePicture.isNull()) {
        const QString path = TexturePath(section);
        QSaveFile file(path);
        // The writer goes into QSaveFile's temporary file, and only commit() replaces the old
        // picture, so a failure leaves the previous JPEG intact.
        QImageWriter writer(&file, "jpeg");
        writer.setQuality(90);
        if (!file.open(QIODevice::WriteOnly) ||
            !writer.write(label.effect.texturePicture.convertToFormat(QImage::Format_RGB32)) || !file.commit()) {
            // Thrown before the effect loop, so after a failed picture write the section still
            // holds the old effect keys.
            throw SettingsWriteError(path);
        }
    }

    // Flags go through WriteBool as "1"/"0" and numbers as decimal integers, in table order.
    for (const EffectKey& k : kEffectKeys) {
        if (k.flag) {
            settings.WriteBool(section, Key(k.key), label.effect.*k.flag);
        } else {
            settings.WriteInteger(section, Key(k.key), label.effect.*k.number);
        }
    }
}

// Reads only the colour, leaving the rest of the label untouched.
ColorValue StoredFontColor(const SettingsFile& settings, const QString& section) {
    return keys::Read(settings, In(section, keys::font::FontColor));
}

bool LoadLabelFont(const SettingsFile& settings, LabelFont& label, const QString& section) {
    InstallFontSubstitutes();
    label.font.setFamily(keys::Read(settings, In(section, keys::font::FontName)));
    const int size = keys::Read(settings, In(section, keys::font::FontSize));
    // An absent or non-positive size falls back to the key's mainDefault text parsed as an
    // integer.
    label.font.setPointSize(size > 0 ? size : QByteArrayView(keys::font::FontSize.spec.mainDefault).toInt());
    label.color = keys::Read(settings, In(section, keys::font::FontColor));
    ApplyFontStyle(label.font, TextToFontStyle(keys::Read(settings, In(section, keys::font::FontStyle))));

    TextEffect& effect = label.effect;
    for (const EffectKey& k : kEffectKeys) {
        if (k.flag) {
            // The label's current value is the default, so an absent key leaves that property
            // unchanged.
            effect.*k.flag = settings.ReadBool(section, Key(k.key), effect.*k.flag);
            continue;
        }
        int value = settings.ReadInteger(section, Key(k.key), effect.*k.number);
        // For example, a TextureMode of 4 or -1 loads as 0; keys with limit -1 keep any value.
        if (k.limit >= 0 && (value < 0 || value > k.limit))
            value = 0;
        effect.*k.number = value;
    }

    // With texturing off, no picture is read and any picture already in the label is kept.
    if (!effect.texture)
        return true;
    const QString path = FindTexture(section);
    if (path.isEmpty())
        return true;
    QImageReader reader(path);
    // Applies the orientation stored in the image's metadata, so a rotated photo loads upright.
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    // A file that fails to decode returns false and leaves the previous picture in place.
    if (picture.isNull())
        return false;
    effect.texturePicture = std::move(picture);
    return true;
}
