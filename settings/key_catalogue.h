#pragma once
// The catalogue of every js.ini section and key, made from the one table in key_table.inc.
//
// Code names a key through its typed handle (keys::sys::jsMode, keys::bk::BKC, keys::stage::Time_M_ST): a
// misspelt handle does not compile, and Read/Write only accept the value type of the key's kind. The
// string-based look-ups (Find, Main*/Dialog*) serve what walks the table at run time: the settings dialog's
// binder and the tests.
#include <QChar>
#include <QString>
#include <QStringView>
#include <climits>
#include <span>

class SettingsFile;

namespace keys {

enum class Kind { Integer, Boolean, Colour, Text, Shortcut, FontStyle, FileName };
enum class Shape { Single, Family, Stage, StageFamily, Font };
inline constexpr int kNoLimit = INT_MIN;

struct Spec {
    const char* section;   // spelling written into a new section; "TIME" for the stage sections
    const char* key;       // a key, or the stem of a family ("BKC")
    const char* suffixes;  // family suffix digits ("0123467"); nullptr for a single key
    Kind kind;
    const char* mainDefault;    // text form (UTF-8); nullptr where the main window computes it at run time
    const char* dialogDefault;  // text form (UTF-8); nullptr where the dialog does not read the key
    const char* control;        // dialog control name, nullptr for none
    bool trimmed;               // stripped of surrounding blanks before it is written
    int min = kNoLimit;         // the range the dialog allows; kNoLimit where none is given
    int max = kNoLimit;
    Shape shape = Shape::Single;
    const char* written = nullptr;  // spelling of a new line where it differs from key

    const char* writtenName() const { return written ? written : key; }

    bool hasRange() const { return min != kNoLimit; }
};

// Value types of the handles.
struct Int {};   // Integer, Colour
struct Bool {};  // Boolean
struct Text {};  // Text, Shortcut, FontStyle, FileName
template <class T>
struct ValueOf;
template <>
struct ValueOf<Int> {
    using type = int;
};
template <>
struct ValueOf<Bool> {
    using type = bool;
};
template <>
struct ValueOf<Text> {
    using type = QString;
};
template <class T>
using Value = typename ValueOf<T>::type;

template <Kind K>
struct TypeOfKind {
    using type = Text;
};
template <>
struct TypeOfKind<Kind::Integer> {
    using type = Int;
};
template <>
struct TypeOfKind<Kind::Colour> {
    using type = Int;
};
template <>
struct TypeOfKind<Kind::Boolean> {
    using type = Bool;
};

// A handle: the key's row of the table, typed by its value and its shape.
template <class T, Shape S>
struct Key {
    Spec spec;
};

// A label section ([Title1], [TimeLabel], ...) holding the font and effect keys.
struct LabelSection {
    const char* section;
    const char* button;  // the dialog's font button
};

// The handles, as keys::<space>::<id>.
#include "settings/key_macros.h"
#include "settings/key_table.inc"
#undef KEY
#undef FONT_KEY
#undef LABEL

// Where a key lives once its suffix, stage or label section is known; what Read and Write take.
template <class T>
struct Ref {
    QString section;
    QString name;
    const Spec* spec;  // the family member's own row where it has one
};

namespace detail {
// The own row of a family member ("BKC16" in the dialog), else the family's row.
const Spec* MemberSpec(const Spec& family, const QString& section, const QString& name);
QString StageSectionName(int stage);
QString Suffixed(const char* stem, QStringView suffix);
}  // namespace detail

inline QString StageSection(int stage) {
    return detail::StageSectionName(stage);
}
// Until every reader takes handles.
inline QString PhaseKey(const char* stem, QChar phase) {
    return QString::fromLatin1(stem) + phase;
}
inline QString ModeKey(const char* stem, int showMode) {
    return QString::fromLatin1(stem) + QString::number(showMode);
}

template <class T>
Ref<T> At(const Key<T, Shape::Single>& k) {
    return {QString::fromLatin1(k.spec.section), QString::fromLatin1(k.spec.writtenName()), &k.spec};
}
template <class T>
Ref<T> At(const Key<T, Shape::Family>& k, QStringView suffix) {
    Ref<T> r{QString::fromLatin1(k.spec.section), detail::Suffixed(k.spec.key, suffix), nullptr};
    r.spec = detail::MemberSpec(k.spec, r.section, r.name);
    return r;
}
template <class T>
Ref<T> At(const Key<T, Shape::Family>& k, QChar suffix) {
    return At(k, QStringView(&suffix, 1));
}
template <class T>
Ref<T> At(const Key<T, Shape::Family>& k, char16_t suffix) {
    return At(k, QChar(suffix));
}
template <class T>
Ref<T> At(const Key<T, Shape::Family>& k, char suffix) {
    return At(k, QChar(QLatin1Char(suffix)));
}
// A number is no suffix digit: numbered members (the message list) take QString::number(n).
template <class T>
Ref<T> At(const Key<T, Shape::Family>& k, int suffix) = delete;
template <class T>
Ref<T> At(const Key<T, Shape::Stage>& k, int stage) {
    return {detail::StageSectionName(stage), QString::fromLatin1(k.spec.writtenName()), &k.spec};
}
template <class T>
Ref<T> At(const Key<T, Shape::StageFamily>& k, int stage, int suffix) {
    return {detail::StageSectionName(stage), detail::Suffixed(k.spec.key, QString::number(suffix)), &k.spec};
}
template <class T>
Ref<T> At(const LabelSection& label, const Key<T, Shape::Font>& k) {
    return {QString::fromLatin1(label.section), QString::fromLatin1(k.spec.key), &k.spec};
}

// Reads with the main window's default (Read) or the dialog's (ReadDialog). A key whose default is
// computed (nullptr) must be read with ReadOr: those assert in debug builds and fall back to 0/false/"".
int Read(const SettingsFile& settings, const Ref<Int>& ref);
bool Read(const SettingsFile& settings, const Ref<Bool>& ref);
QString Read(const SettingsFile& settings, const Ref<Text>& ref);
int ReadDialog(const SettingsFile& settings, const Ref<Int>& ref);
bool ReadDialog(const SettingsFile& settings, const Ref<Bool>& ref);
QString ReadDialog(const SettingsFile& settings, const Ref<Text>& ref);
int ReadOr(const SettingsFile& settings, const Ref<Int>& ref, int def);
bool ReadOr(const SettingsFile& settings, const Ref<Bool>& ref, bool def);
QString ReadOr(const SettingsFile& settings, const Ref<Text>& ref, const QString& def);
// Writes; a text key marked trimmed is trimmed first. May throw SettingsWriteError.
void Write(SettingsFile& settings, const Ref<Int>& ref, int value);
void Write(SettingsFile& settings, const Ref<Bool>& ref, bool value);
void Write(SettingsFile& settings, const Ref<Text>& ref, const QString& value);

// The same for single keys, without At().
template <class T>
Value<T> Read(const SettingsFile& settings, const Key<T, Shape::Single>& k) {
    return Read(settings, At(k));
}
template <class T>
Value<T> ReadDialog(const SettingsFile& settings, const Key<T, Shape::Single>& k) {
    return ReadDialog(settings, At(k));
}
template <class T>
Value<T> ReadOr(const SettingsFile& settings, const Key<T, Shape::Single>& k, const Value<T>& def) {
    return ReadOr(settings, At(k), def);
}
template <class T>
void Write(SettingsFile& settings, const Key<T, Shape::Single>& k, const Value<T>& value) {
    Write(settings, At(k), value);
}

// The value limited to the key's range (unchanged where it has none).
int Clamp(const Spec& spec, int value);

// Every entry of the table, the font keys once per label section.
std::span<const Spec> All();

// The entry for a section and key, names compared without regard to case; family members ("BKC16",
// "Top0", "TIME3"/"Time_M_ST") resolve to their own entry where they have one, else to their family.
// nullptr when unknown.
const Spec* Find(QStringView section, QStringView key);

// String-based reads with the catalogue's defaults, for code that walks the table.
int MainInt(const SettingsFile& settings, QStringView section, QStringView key);
bool MainBool(const SettingsFile& settings, QStringView section, QStringView key);
QString MainText(const SettingsFile& settings, QStringView section, QStringView key);
int DialogInt(const SettingsFile& settings, QStringView section, QStringView key);
bool DialogBool(const SettingsFile& settings, QStringView section, QStringView key);
QString DialogText(const SettingsFile& settings, QStringView section, QStringView key);
void WriteText(SettingsFile& settings, QStringView section, QStringView key, const QString& value);

}  // namespace keys
