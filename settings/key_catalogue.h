#pragma once
// The catalogue of every js.ini section and key: kind, the main window's and the settings dialog's
// defaults, the dialog control, trimming. Later code reads settings through it instead of repeating
// names and literals.
#include <QString>
#include <QStringView>
#include <span>

class SettingsFile;

namespace keys {

enum class Kind { Integer, Boolean, Colour, Text, Shortcut, FontStyle, FileName };

struct Spec {
    const char* section;        // spelling the main window reads, e.g. "SYSTEM", "TIMELABEL", "SOUND"
    const char* key;            // a key, or the stem of a family ("BKC")
    const char* suffixes;       // family suffix digits ("0123467"); nullptr for a single key
    Kind kind;
    const char* mainDefault;    // text form (UTF-8); nullptr where the main window computes it at run time
    const char* dialogDefault;  // text form (UTF-8); nullptr where the dialog does not read the key
    const char* control;        // dialog control name, nullptr for none
    bool trimmed;               // stripped of surrounding blanks before it is written
};

// Every entry. A family member with its own defaults (e.g. BKC6 in the dialog) has an entry of its own,
// which Find prefers over the family.
std::span<const Spec> All();

// The entry for a section and key, names compared without regard to case; family members ("BKC16",
// "Top0", "TIME3"/"Time_M_ST") resolve to their family. nullptr when unknown.
const Spec* Find(QStringView section, QStringView key);

// Reads with the catalogue's main-window default. Keys whose main default is computed (nullptr) must be
// read with an explicit default instead: these assert in debug builds and fall back to 0/false/"".
int MainInt(const SettingsFile& settings, QStringView section, QStringView key);
bool MainBool(const SettingsFile& settings, QStringView section, QStringView key);
QString MainText(const SettingsFile& settings, QStringView section, QStringView key);

// The same with the dialog's defaults.
int DialogInt(const SettingsFile& settings, QStringView section, QStringView key);
bool DialogBool(const SettingsFile& settings, QStringView section, QStringView key);
QString DialogText(const SettingsFile& settings, QStringView section, QStringView key);

// Writes a text key, trimming it first when the catalogue marks it trimmed. May throw SettingsWriteError.
void WriteText(SettingsFile& settings, QStringView section, QStringView key, const QString& value);

// The phase suffix of a PhaseCode digit and the layout suffix of a ShowMode.
inline QString PhaseKey(const char* stem, QChar phase) { return QString::fromLatin1(stem) + phase; }
inline QString ModeKey(const char* stem, int showMode) { return QString::fromLatin1(stem) + QString::number(showMode); }
inline QString StageSection(int stage) { return QStringLiteral("TIME") + QString::number(stage); }

}  // namespace keys
