#pragma once
// Text and path helpers shared by every subsystem.
#include <QFont>
#include <QString>

// The program folder, always ending in '/': the executable's folder when writable, else
// $XDG_CONFIG_HOME/tickora/ (created on demand); TICKORA_HOME overrides both.
// The lite edition reads js.ini with other meanings, so it never shares the full edition's folder: it uses
// the sub-folder lite/ of the executable's folder, else $XDG_CONFIG_HOME/tickora-lite/.
QString ProgramDir();

enum class Edition { Full, Lite };
// Called once at the start of main, before anything asks for ProgramDir().
void SetEdition(Edition edition);
Edition CurrentEdition();

// A name holding a folder separator ('\' or '/') is returned unchanged; otherwise directory + name,
// with a separator between them unless the directory already ends with one. An empty name gives the directory.
QString ResolveFileName(const QString& name, const QString& directory);

// The trimmed text, filled to `length` with `fill` repeated (length - trimmed length) times, before the text
// or after it when fillRight. A length of 0 or a text already long enough gives the trimmed text.
QString PadText(const QString& text, const QString& fill, int length, bool fillRight);

// The last n characters of text, or all of it when shorter.
QString RightChars(const QString& text, int n);

// Font style as stored: "[fsBold,fsItalic,fsUnderline,fsStrikeOut]" subset in that order, "[]" for none.
struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const FontStyle&) const = default;
};
QString FontStyleToText(const FontStyle& style);
// Each member is set when its name occurs anywhere in the text, with exact letter case.
FontStyle TextToFontStyle(const QString& text);
FontStyle FontStyleOf(const QFont& font);
void ApplyFontStyle(QFont& font, const FontStyle& style);
