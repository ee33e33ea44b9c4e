/*
 * Builds one flat table of every key at compile time by expanding key_table.inc three times, with
 * one row macro live each time, and answers look-ups and typed reads and writes over that table.
 * Font rows are copied once into each label section. Find resolves a section and key to a row:
 * stage sections by stem and digit, family members by stem and suffix. The string-based reads go
 * through Find, the handle reads through a Ref's row. Each read picks the main window's or the
 * dialog's default, translates shown texts, and passes it to SettingsFile as the fallback.
 */
#include "settings/key_catalogue.h"

#include <QCoreApplication>
#include <QLatin1StringView>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "settings/settings_file.h"

namespace keys {
namespace {

constexpr const char* kStageSection = stage::Name.spec.section;

// The table, in its order: each handle's row, then the font keys once per label section.
#define KEY(shape, space, id, section, name, suffixes, kind, mainDef, dialogDef, control, trimmed, lo, hi, written) \
    &space::id.spec,
#define FONT_KEY(id, name, kind, mainDef)
#define LABEL(id, section, button)
// Only KEY expands here, so this holds a pointer to each handle's row in table order; FONT_KEY and
// LABEL rows add nothing.
constexpr const Spec* kRows[] = {
#include "settings/key_table.inc"
};
#undef KEY
#undef FONT_KEY
#undef LABEL

#define KEY(shape, space, id, section, name, suffixes, kind, mainDef, dialogDef, control, trimmed, lo, hi, written)
#define FONT_KEY(id, name, kind, mainDef) &font::id.spec,
#define LABEL(id, section, button)
constexpr const Spec* kFontKeys[] = {
#include "settings/key_table.inc"
};
#undef FONT_KEY
#define FONT_KEY(id, name, kind, mainDef)
#undef LABEL
#define LABEL(id, section, button) &label::id,
// KEY and FONT_KEY are empty by now, so only the label sections are collected.
constexpr const LabelSection* kLabels[] = {
#include "settings/key_table.inc"
};
#undef KEY
#undef FONT_KEY
#undef LABEL

// Each label section gets its own copy of every font key: with 2 labels and 5 font keys, the table
// has 10 entries after the plain rows.
constexpr std::size_t kCount = std::size(kRows) + std::size(kLabels) * std::size(kFontKeys);

// A font copy keeps the font row's name, kind and main default, and takes the label's section and
// its button as control; its dialog default stays nullptr.
constexpr std::array<Spec, kCount> BuildTable() {
    std::array<Spec, kCount> all{};
    std::size_t n = 0;
    for (const Spec* s : kRows)
        all[n++] = *s;
    for (const LabelSection* label : kLabels) {
        for (const Spec* f : kFontKeys) {
            Spec s = *f;
            s.section = label->section;
            s.control = label->button;
            all[n++] = s;
        }
    }
    return all;
}

constexpr std::array<Spec, kCount> kTable = BuildTable();

bool SameName(QStringView a, const char* b) {
    return a.compare(QLatin1StringView(b), Qt::CaseInsensitive) == 0;
}

bool IsStageSection(QStringView section) {
    // Accepts the stage stem plus exactly one digit 1 to 9: "time3" matches, "TIME0" and "TIME12"
    // do not.
    return section.size() == 5 &&
           section.first(4).compare(QLatin1StringView(kStageSection), Qt::CaseInsensitive) == 0 && section[4] >= u'1' &&
           section[4] <= u'9';
}

bool SectionMatches(const Spec& spec, QStringView section, bool stage) {
    const bool stageEntry = std::strcmp(spec.section, kStageSection) == 0;
    // In a stage section only rows whose section is the stage stem match, whatever the digit;
    // elsewhere those rows never match.
    return stage ? stageEntry : !stageEntry && SameName(section, spec.section);
}

bool HasSuffix(const char* suffixes, QChar c) {
    // NUL and non-ASCII characters are refused first, since strchr would find the terminator for
    // NUL and toLatin1 could fold a wide character onto a listed byte.
    return c.unicode() < 128 && c.unicode() != 0 && std::strchr(suffixes, c.toLatin1()) != nullptr;
}

bool FamilyMatches(const Spec& spec, QStringView key) {
    const QLatin1StringView stem(spec.key);
    if (stem.isEmpty()) {  // message list: a number without a leading zero
        if (key.isEmpty() || key.front() == u'0')
            return false;
        return std::all_of(key.begin(), key.end(), [&](QChar c) { return HasSuffix(spec.suffixes, c); });
    }
    // Exactly the stem plus one suffix character: with stem "BKC" and suffixes "0123467", "bkc3"
    // matches, "BKC5" and "BKC16" do not.
    return key.size() == stem.size() + 1 && key.first(stem.size()).compare(stem, Qt::CaseInsensitive) == 0 &&
           HasSuffix(spec.suffixes, key.back());
}

const Spec* Expect(QStringView section, QStringView key, bool (*kindFits)(Kind)) {
    const Spec* spec = Find(section, key);
    Q_ASSERT_X(spec != nullptr, "keys", "key not in the catalogue");
    // Both checks run only in debug builds; in release an unknown key gives nullptr, which
    // DefaultOf turns into no default and the reads into 0, false or an empty text.
    Q_ASSERT_X(spec == nullptr || kindFits(spec->kind), "keys", "key read as the wrong kind");
    return spec;
}

bool IsNumber(Kind k) {
    return k == Kind::Integer || k == Kind::Colour;
}
bool IsBoolean(Kind k) {
    return k == Kind::Boolean;
}
bool IsText(Kind k) {
    return k == Kind::Text || k == Kind::Shortcut || k == Kind::FontStyle || k == Kind::FileName;
}

// For a key absent from the file the dialog starts from what the window shows, so that OK without a change
// changes no look; its own proposal only where the window computes the value at run time. A key the
// dialog does not read has no dialog default.
const char* DefaultIn(const Spec& spec, bool dialog) {
    if (!dialog)
        return spec.mainDefault;
    if (spec.dialogDefault == nullptr)
        return nullptr;
    // The dialog's own default counts only where the main window has none: with a main default "1"
    // and a dialog default "0", the dialog reads 1.
    return spec.mainDefault != nullptr ? spec.mainDefault : spec.dialogDefault;
}

const char* DefaultOf(const Spec* spec, bool dialog) {
    const char* def = spec == nullptr ? nullptr : DefaultIn(*spec, dialog);
    Q_ASSERT_X(spec == nullptr || def != nullptr, "keys", "key has no fixed default: pass one explicitly");
    return def;
}

// Texts of the table's defaults that the face shows: in another interface language a key the user has not
// written shows them translated. Every other default (a font name, say) is used as it is.
constexpr const char* kShownDefaults[] = {
    QT_TRANSLATE_NOOP("Tickora", "秒后将自动关闭PPT播放。"),
    QT_TRANSLATE_NOOP("Tickora", "秒后将自动关闭PPT播放"),
    QT_TRANSLATE_NOOP("Tickora", "Quenby工作室"),
    QT_TRANSLATE_NOOP("Tickora", "顶端标题第二行"),
    QT_TRANSLATE_NOOP("Tickora", "时间到"),
    QT_TRANSLATE_NOOP("Tickora", "实际用时"),
    QT_TRANSLATE_NOOP("Tickora", "超\u3000时："),
};

QString ShownDefault(const char* def) {
    // Matched by comparing bytes with the source text and translated in the "Tickora" context; any
    // other default is decoded from UTF-8 unchanged.
    for (const char* shown : kShownDefaults) {
        if (std::strcmp(shown, def) == 0)
            return QCoreApplication::translate("Tickora", def);
    }
    return QString::fromUtf8(def);
}

int ReadInt(const SettingsFile& settings, QStringView section, QStringView key, bool dialog) {
    const char* def = DefaultOf(Expect(section, key, IsNumber), dialog);
    // The default text is parsed by QByteArrayView::toInt, so a default that is not a number gives
    // 0.
    return settings.ReadInteger(section.toString(), key.toString(), def ? QByteArrayView(def).toInt() : 0);
}

bool ReadBoolean(const SettingsFile& settings, QStringView section, QStringView key, bool dialog) {
    const char* def = DefaultOf(Expect(section, key, IsBoolean), dialog);
    return settings.ReadBool(section.toString(), key.toString(), def ? QByteArrayView(def).toInt() != 0 : false);
}

QString ReadText(const SettingsFile& settings, QStringView section, QStringView key, bool dialog) {
    const char* def = DefaultOf(Expect(section, key, IsText), dialog);
    return settings.ReadString(section.toString(), key.toString(), def ? ShownDefault(def) : QString());
}

// Only blanks and control characters, as typed into an edit box; a full-width blank is text.
QString TrimBlanks(const QString& value) {
    qsizetype from = 0;
    qsizetype to = value.size();
    while (from < to && value[from].unicode() <= u' ')
        ++from;
    while (to > from && value[to - 1].unicode() <= u' ')
        --to;
    // A value of only blanks gives an empty text.
    return value.sliced(from, to - from);
}

int ReadIntAs(const SettingsFile& settings, const Ref<Int>& ref, const char* def) {
    // Section and name come from the Ref; its row only chose the default.
    return settings.ReadInteger(ref.section, ref.name, def ? QByteArrayView(def).toInt() : 0);
}
bool ReadBoolAs(const SettingsFile& settings, const Ref<Bool>& ref, const char* def) {
    return settings.ReadBool(ref.section, ref.name, def ? QByteArrayView(def).toInt() != 0 : false);
}
QString ReadTextAs(const SettingsFile& settings, const Ref<Text>& ref, const char* def) {
    return settings.ReadString(ref.section, ref.name, def ? ShownDefault(def) : QString());
}

}  // namespace

std::span<const Spec> All() {
    // The span views a constant table that lives for the whole program.
    return kTable;
}

const Spec* Find(QStringView section, QStringView key) {
    const bool stage = IsStageSection(section);
    const Spec* family = nullptr;
    // A single key that matches by name wins at once, even when a family matched earlier;
    // otherwise the first family that matches is the result.
    for (const Spec& spec : kTable) {
        if (!SectionMatches(spec, section, stage))
            continue;
        if (spec.suffixes == nullptr) {
            if (SameName(key, spec.key))
                return &spec;
        } else if (family == nullptr && FamilyMatches(spec, key)) {
            family = &spec;
        }
    }
    return family;
}

int MainInt(const SettingsFile& settings, QStringView section, QStringView key) {
    return ReadInt(settings, section, key, false);
}
bool MainBool(const SettingsFile& settings, QStringView section, QStringView key) {
    return ReadBoolean(settings, section, key, false);
}
QString MainText(const SettingsFile& settings, QStringView section, QStringView key) {
    return ReadText(settings, section, key, false);
}

int DialogInt(const SettingsFile& settings, QStringView section, QStringView key) {
    return ReadInt(settings, section, key, true);
}
bool DialogBool(const SettingsFile& settings, QStringView section, QStringView key) {
    return ReadBoolean(settings, section, key, true);
}
QString DialogText(const SettingsFile& settings, QStringView section, QStringView key) {
    return ReadText(settings, section, key, true);
}

void WriteText(SettingsFile& settings, QStringView section, QStringView key, const QString& value) {
    const Spec* spec = Find(section, key);
    // A key the catalogue does not know is written exactly as given; a known key is trimmed only
    // where its row says so.
    settings.WriteString(section.toString(), key.toString(), spec && spec->trimmed ? TrimBlanks(value) : value);
}

namespace {

const char* DefaultFor(const Spec* spec, bool dialog) {
    // Unlike DefaultOf this dereferences without a null check: every At overload stores a row in
    // the Ref.
    const char* def = DefaultIn(*spec, dialog);
    Q_ASSERT_X(def != nullptr, "keys", "key has no fixed default: read it with ReadOr");
    return def;
}

// Single rows that are members of a family in their section: the only rows a family read can land on.
const std::vector<const Spec*>& MemberRows() {
    // Built once, on the first call; C++ makes the first initialisation of a function-local static
    // thread-safe.
    static const std::vector<const Spec*> rows = [] {
        std::vector<const Spec*> out;
        for (const Spec* s : kRows) {
            if (s->suffixes != nullptr)
                continue;
            const QString section = QString::fromLatin1(s->section);
            const QString key = QString::fromLatin1(s->key);
            for (const Spec* f : kRows) {
                // The empty-stem message list is skipped, since it would take in any all-digit
                // name; a single "BKC1" sharing a section with family "BKC" and suffix '1' is
                // collected.
                if (f->suffixes != nullptr && std::strcmp(f->section, s->section) == 0 && *f->key != '\0' &&
                    FamilyMatches(*f, key) && SectionMatches(*f, section, false)) {
                    out.push_back(s);
                    break;
                }
            }
        }
        return out;
    }();
    return rows;
}

}  // namespace

namespace detail {

// A linear scan matching section and name case-insensitively; with no such row, the family's own
// row stands for the member.
const Spec* MemberSpec(const Spec& family, const QString& section, const QString& name) {
    for (const Spec* s : MemberRows()) {
        if (SameName(section, s->section) && SameName(name, s->key))
            return s;
    }
    return &family;
}

QString StageSectionName(int stage) {
    // Stage 3 gives the stem followed by "3"; no range is checked here, while Find recognises only
    // stages 1 to 9.
    return QString::fromLatin1(kStageSection) + QString::number(stage);
}

QString Suffixed(const char* stem, QStringView suffix) {
    // Appends the suffix to the stem, e.g. "BKC" and "3" give "BKC3".
    return QString::fromLatin1(stem).append(suffix);
}

}  // namespace detail

int Read(const SettingsFile& settings, const Ref<Int>& ref) {
    return ReadIntAs(settings, ref, DefaultFor(ref.spec, false));
}
bool Read(const SettingsFile& settings, const Ref<Bool>& ref) {
    return ReadBoolAs(settings, ref, DefaultFor(ref.spec, false));
}
QString Read(const SettingsFile& settings, const Ref<Text>& ref) {
    return ReadTextAs(settings, ref, DefaultFor(ref.spec, false));
}
int ReadDialog(const SettingsFile& settings, const Ref<Int>& ref) {
    return ReadIntAs(settings, ref, DefaultFor(ref.spec, true));
}
bool ReadDialog(const SettingsFile& settings, const Ref<Bool>& ref) {
    return ReadBoolAs(settings, ref, DefaultFor(ref.spec, true));
}
QString ReadDialog(const SettingsFile& settings, const Ref<Text>& ref) {
    return ReadTextAs(settings, ref, DefaultFor(ref.spec, true));
}
int ReadOr(const SettingsFile& settings, const Ref<Int>& ref, int def) {
    // The catalogue's default is ignored; the caller's value is the only fallback.
    return settings.ReadInteger(ref.section, ref.name, def);
}
bool ReadOr(const SettingsFile& settings, const Ref<Bool>& ref, bool def) {
    return settings.ReadBool(ref.section, ref.name, def);
}
QString ReadOr(const SettingsFile& settings, const Ref<Text>& ref, const QString& def) {
    return settings.ReadString(ref.section, ref.name, def);
}

void Write(SettingsFile& settings, const Ref<Int>& ref, int value) {
    settings.WriteInteger(ref.section, ref.name, value);
}
void Write(SettingsFile& settings, const Ref<Bool>& ref, bool value) {
    settings.WriteBool(ref.section, ref.name, value);
}
void Write(SettingsFile& settings, const Ref<Text>& ref, const QString& value) {
    // Trimming follows the Ref's row, so a family member with its own row uses that row's flag.
    settings.WriteString(ref.section, ref.name, ref.spec->trimmed ? TrimBlanks(value) : value);
}

int Clamp(const Spec& spec, int value) {
    // Only min is tested for a range; with min 1 and max 60, 0 becomes 1 and 75 becomes 60, while
    // std::clamp needs min no larger than max.
    return spec.hasRange() ? std::clamp(value, spec.min, spec.max) : value;
}

}  // namespace keys
