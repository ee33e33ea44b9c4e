/*
 * Works out the program folder, joins and pads text, and converts font styles to and from their
 * stored text. ProgramDir checks, in order, the TICKORA_HOME variable, the executable's folder if
 * the user can write to it, and the config folder; the result differs between editions. The
 * edition lives in one global that both ProgramDir and ConfigDir read, so SetEdition has to run
 * before the first ProgramDir call. Font styles go both ways through one table of names and member
 * pointers, so both directions share the same order.
 */
#include "settings/text_helpers.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>

namespace {

// Adds '/' only when it is missing: "a" becomes "a/" and "a/" stays as it is; an empty string
// becomes "/".
QString WithSlash(QString dir) {
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

QString ExecutableDir() {
    // On Linux, /proc/self/exe links to the running executable. The result is empty when the link
    // cannot be read, and the caller then falls back to the config folder.
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return exe.isEmpty() ? QString() : QFileInfo(exe).absolutePath();
}

Edition g_edition = Edition::Full;

QString ConfigDir() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is not to be trusted: it would follow the current directory.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    // Example: with XDG_CONFIG_HOME=/x the result is "/x/tickora/", or "/x/tickora-lite/" for the
    // lite edition; the result always ends in '/'.
    return WithSlash(base) +
           (g_edition == Edition::Lite ? QStringLiteral("tickora-lite/") : QStringLiteral("tickora/"));
}

struct StyleName {
    const char* name;
    bool FontStyle::*member;
};
// The order of this table sets the order of the names in FontStyleToText. The member pointers let
// both conversions loop over the four flags with no per-flag code.
constexpr std::array<StyleName, 4> kStyleNames{{{"fsBold", &FontStyle::bold},
                                                {"fsItalic", &FontStyle::italic},
                                                {"fsUnderline", &FontStyle::underline},
                                                {"fsStrikeOut", &FontStyle::strikeOut}}};

}  // namespace

QString ProgramDir() {
    QString dir = qEnvironmentVariable("TICKORA_HOME");
    if (dir.isEmpty()) {
        const QString exeDir = ExecutableDir();
        // access() with W_OK tests write permission on the folder itself. A folder that cannot be
        // found or written sends the program to the config folder.
        const bool writable = !exeDir.isEmpty() && ::access(QFile::encodeName(exeDir).constData(), W_OK) == 0;
        dir = writable ? exeDir : ConfigDir();
        // The lite sub-folder is added only in the executable-folder case, because ConfigDir
        // already picks a separate folder for each edition.
        if (writable && g_edition == Edition::Lite)
            dir = WithSlash(dir) + QStringLiteral("lite");
    }
    dir = WithSlash(dir);
    // Creates the folder and any missing parents on every call, including a folder taken from
    // TICKORA_HOME.
    QDir().mkpath(dir);
    return dir;
}

void SetEdition(Edition edition) {
    g_edition = edition;
}

Edition CurrentEdition() {
    return g_edition;
}

QString ResolveFileName(const QString& name, const QString& directory) {
    // Example: "sub/a.wav" is returned as it is, whatever the directory.
    if (name.contains(u'\\') || name.contains(u'/'))
        return name;
    if (name.isEmpty())
        return directory;
    // An empty directory gives an empty last character, so the name gets a leading '/': ("", "x")
    // gives "/x".
    const QString last = RightChars(directory, 1);
    if (last == u"/" || last == u"\\")
        return directory + name;
    return directory + u'/' + name;
}

QString PadText(const QString& text, const QString& fill, int length, bool fillRight) {
    qsizetype b = 0, e = text.size();
    // Trimming removes every UTF-16 unit up to 0x20 (space and control characters) from both ends.
    while (b < e && text[b].unicode() <= 0x20)
        ++b;
    while (e > b && text[e - 1].unicode() <= 0x20)
        --e;
    const QString trimmed = text.mid(b, e - b);
    // A negative length also returns the trimmed text. Example: (" 7 ", "0", 3, false) trims to
    // "7" and pads to "007".
    if (length == 0 || trimmed.size() >= length)
        return trimmed;
    // The fill is repeated once per missing character, so a fill of several characters makes the
    // result longer than length: "ab" with length 4 and text "x" gives "abababx".
    const QString padding = fill.repeated(length - trimmed.size());
    return fillRight ? trimmed + padding : padding + trimmed;
}

QString RightChars(const QString& text, int n) {
    // A non-positive n gives an empty string; QString::right returns the whole text when n is
    // larger than it.
    return n <= 0 ? QString() : text.right(n);
}

QString FontStyleToText(const FontStyle& style) {
    QStringList names;
    // Example: bold and underline give "[fsBold,fsUnderline]"; no flags give "[]".
    for (const StyleName& s : kStyleNames) {
        if (style.*s.member)
            names << QString::fromLatin1(s.name);
    }
    return u'[' + names.join(u',') + u']';
}

FontStyle TextToFontStyle(const QString& text) {
    FontStyle style;
    // Each flag is a separate substring test, so the brackets and the order of the names don't
    // matter. An empty text leaves every flag false.
    for (const StyleName& s : kStyleNames)
        style.*s.member = text.contains(QLatin1String(s.name), Qt::CaseSensitive);
    return style;
}

FontStyle FontStyleOf(const QFont& font) {
    // Aggregate initialisation in member order: bold, italic, underline, strikeOut.
    return {font.bold(), font.italic(), font.underline(), font.strikeOut()};
}

void ApplyFontStyle(QFont& font, const FontStyle& style) {
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStrikeOut(style.strikeOut);
}
