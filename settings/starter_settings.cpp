/*
 * Gives a first start its js.ini by copying a shipped starter file into the program folder, scaled
 * from the 1920 x 1080 design screen to the actual screen. The copy goes to a staging name, where
 * a SettingsFile and a SettingsBatch rewrite the position and size keys and write the file once on
 * Commit. The staging file is then renamed to js.ini, and on any failure it is removed.
 */
#include "settings/starter_settings.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <array>
#include <cmath>

#include "settings/data_files.h"
#include "settings/settings_file.h"
#include "settings/text_helpers.h"

namespace {

struct ScaledKeys {
    const char* section;
    // Sections with fewer keys leave the rest of the array null, and the scaling loop skips those
    // entries.
    std::array<const char*, 12> keys;  // nullptr-padded
};

// The lengths of the face: positions per window mode (digit 0 and 2 appended) and font sizes.
constexpr std::array<ScaledKeys, 2> kPositions{{
    {"TIMELABEL", {"Top", "left"}},
    {"SYSTEM",
     {"Title1Top", "Title1Left", "Title2Top", "Title2Left", "NoteTop", "NoteLeft", "Grouptop", "GroupLeft", "GIFTop",
      "GIFleft", "MarqueeTop", "Marqueeleft"}},
}};
constexpr std::array<const char*, 7> kLabelSections{"Title1", "Title2",  "TimeLabel",  "NoteLabel",
                                                    "Group",  "Marquee", "OffsetLabel"};

// The "\x01" default tells an absent key from a present one; absent or non-integer values stay as
// written. For example, 75 at factor 0.5 gives lround(37.5), which is 38.
void ScaleKey(SettingsFile& file, const QString& section, const QString& key, double factor) {
    const QString none = QStringLiteral("\x01");
    const QString text = file.ReadString(section, key, none);
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (text == none || !ok)
        return;
    file.WriteInteger(section, key, static_cast<int>(std::lround(value * factor)));
}

}  // namespace

namespace starter {

// When the variable is set but empty, an empty name is returned and CopyStarter refuses it.
QString StarterFile() {
    if (qEnvironmentVariableIsSet("TICKORA_STARTER"))
        return qEnvironmentVariable("TICKORA_STARTER");
    return FindDataFile(QStringLiteral("starter/js.ini"));
}

double ScaleFor(QSize screen) {
    if (screen.width() <= 0 || screen.height() <= 0)
        return 1.0;
    // For example, a 1280 x 1024 screen gives min(0.667, 0.948), which is 0.667; an invalid size
    // gives 1.0.
    return std::min(double(screen.width()) / kDesignScreen.width(), double(screen.height()) / kDesignScreen.height());
}

bool CopyStarter(const QString& starter, const QString& programDir, QSize screen) {
    const QString target = programDir + QStringLiteral("js.ini");
    if (starter.isEmpty() || QFileInfo::exists(target) || !QFileInfo(starter).isFile())
        return false;
    // Made aside and renamed into place: a crash halfway leaves no js.ini, and the rename never replaces one
    // that appeared meanwhile.
    const QString staged = programDir + QStringLiteral("js.ini.starter");
    QFile::remove(staged);
    if (!QFile::copy(starter, staged))
        return false;
    // Owner write permission is needed because SettingsFile's commit refuses to replace a file
    // without write bits.
    QFile::setPermissions(staged, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const double factor = ScaleFor(screen);
    try {
        SettingsFile file(staged);
        SettingsBatch batch(file);
        // A factor within 0.001 of 1 skips the scaling, but the batch commit below still runs.
        if (std::abs(factor - 1.0) > 0.001) {
            // Places follow the screen's own width and height, so a 4:3 screen keeps the rows apart; sizes
            // take the smaller ratio.
            const double across = double(screen.width()) / kDesignScreen.width();
            const double down = double(screen.height()) / kDesignScreen.height();
            for (const ScaledKeys& group : kPositions) {
                for (const char* key : group.keys) {
                    if (key == nullptr)
                        continue;
                    const QString name = QString::fromLatin1(key);
                    // A name containing "top" in any case scales with the height ratio. On a 1280
                    // x 1024 screen, a Top0 of 500 becomes 474, while left0 uses 0.667.
                    const double along = name.contains(QLatin1String("top"), Qt::CaseInsensitive) ? down : across;
                    // Each key exists once per window mode, for example "Top0" and "Top2".
                    for (const char* mode : {"0", "2"})
                        ScaleKey(file, QString::fromLatin1(group.section), name + QLatin1String(mode), along);
                }
            }
            for (const char* section : kLabelSections)
                ScaleKey(file, QString::fromLatin1(section), QStringLiteral("FontSize"), factor);
            ScaleKey(file, QStringLiteral("Marquee"), QStringLiteral("Width"), factor);
            ScaleKey(file, QStringLiteral("TimeLabel"), QStringLiteral("TimeOnlySize"), factor);
            ScaleKey(file, QStringLiteral("SYSTEM"), QStringLiteral("ButtonScale"), factor);
        }
        // Writes the staging file once; a SettingsWriteError lands in the catch below.
        batch.Commit();
    } catch (...) {
        QFile::remove(staged);
        return false;
    }
    if (!QFile::rename(staged, target)) {
        QFile::remove(staged);
        return false;
    }
    return true;
}

bool CopyOnFirstStart() {
    // With no primary screen, the empty QSize makes ScaleFor return 1, so the starter is copied
    // unscaled.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return CopyStarter(StarterFile(), ProgramDir(), screen != nullptr ? screen->size() : QSize());
}

}  // namespace starter
