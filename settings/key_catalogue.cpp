#include "settings/key_catalogue.h"

#include <QLatin1StringView>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstring>

#include "settings/settings_file.h"

namespace keys {
namespace {

using K = Kind;

// Conventions of the table:
//  - A family's control lists the controls of its members, comma-separated, in the order of its suffixes.
//  - A family with an empty stem is the marquee message list: keys "1", "2", ... (a number without a
//    leading zero).
//  - Entries in section "TIME" are the stage keys; they answer to [TIME1] .. [TIME9], not to [TIME].
//  - Booleans are "1"/"0"; colours are the signed decimal of the stored 32-bit value.
constexpr const char* kStageSection = "TIME";
constexpr const char* kActiveCaption = "-16777214";  // system colour of an active window caption
constexpr const char* kSkyBlue = "15780518";
constexpr const char* kPhases = "0123467";  // phases with a look of their own; 5, 8 and 9 never reach the display
constexpr const char* kModes = "02";        // full screen and custom size keep label positions

constexpr Spec kKeys[] = {
    // section, key, suffixes, kind, main, dialog, control, trimmed
    {"SYSTEM", "jsMode", nullptr, K::Integer, "1", "1", "RadioGroup_mode", false},
    {"SYSTEM", "ShowMode", nullptr, K::Integer, "0", "0", "RB_Full,RB_mini,RB_user", false},
    {"SYSTEM", "CanotBemini", nullptr, K::Boolean, "0", "0", "cb_CanMinimaze", false},
    {"SYSTEM", "TransparentWhenOnlyTime", nullptr, K::Boolean, "0", "0", "cb_Transparent", false},
    {"SYSTEM", "Hint", nullptr, K::Boolean, "0", "0", "cb_hint", false},
    {"SYSTEM", "ConnPPT", nullptr, K::Boolean, "1", "1", "cb_ConnPPT", false},
    {"SYSTEM", "AutoClosePPT", nullptr, K::Boolean, "0", "1", "CB_autoClosePPT", false},
    {"SYSTEM", "2Desktop", nullptr, K::Boolean, "0", "0", "cb_2Desktop", false},
    {"SYSTEM", "AutoClosePPTSecs", nullptr, K::Integer, "0", "30", "edt_AutoStopPPTSecs", false},
    {"SYSTEM", "AutoClosePPTHintSecs", nullptr, K::Integer, "0", "0", "edt_hintBeforeClosePPT", false},
    {"SYSTEM", "hint_closeppt1", nullptr, K::Text, "", "", "edt_hint_closeppt1", true},
    {"SYSTEM", "hint_closeppt2", nullptr, K::Text, "秒后将自动关闭PPT播放。", "秒后将自动关闭PPT播放",
     "edt_hint_closeppt2", true},
    {"SYSTEM", "AutoChangeSegbyFilename", nullptr, K::Boolean, "0", "0", "cb_AutoChangeSegbyFilename", false},
    {"SYSTEM", "datetimeformat", nullptr, K::Text, "d", "", "cbb_datetimeformat", true},
    {"SYSTEM", "EndShowDetail", nullptr, K::Boolean, "1", "0", "cb_EndShowDetail", false},
    {"SYSTEM", "RemainTime", nullptr, K::Boolean, "1", "1", "RG_BSmode", false},
    {"SYSTEM", "SoundMode_st", nullptr, K::Integer, "0", "0", "Soundmode_st", false},
    {"SYSTEM", "SoundMode_a", nullptr, K::Integer, "0", "0", "Soundmode_a", false},
    {"SYSTEM", "SoundMode_djs", nullptr, K::Integer, "0", "0", "Soundmode_djs", false},
    {"SYSTEM", "SoundMode_over", nullptr, K::Integer, "0", "0", "Soundmode_over", false},
    {"SYSTEM", "SoundMode_pause", nullptr, K::Integer, "0", "0", "Soundmode_pause", false},
    {"SYSTEM", "SoundMode_stop", nullptr, K::Integer, "0", "0", "Soundmode_stop", false},
    {"SYSTEM", "Group", nullptr, K::Boolean, "0", "0", "cb_Group", false},
    {"SYSTEM", "AutoAdjust", nullptr, K::Boolean, "0", "0", "CB_AutoAdjust", false},
    {"SYSTEM", "OverTimeMode", nullptr, K::Integer, "0", "0", "RzRadioGroup_OvertimeMode", false},
    {"SYSTEM", "Log", nullptr, K::Boolean, "0", "0", "cb_log", false},
    {"SYSTEM", "Transparent", nullptr, K::Integer, "255", "255", "TrackBar1", false},
    {"SYSTEM", "AddZero", nullptr, K::Integer, "0", "0", "cbb_add", false},
    // The main window sizes and places the custom-size window from the screen it is on.
    {"SYSTEM", "Width", nullptr, K::Integer, nullptr, "800", "edt_width", false},
    {"SYSTEM", "Height", nullptr, K::Integer, nullptr, "600", "edt_height", false},
    {"SYSTEM", "Left_user", nullptr, K::Integer, nullptr, "0", "edt_left", false},
    {"SYSTEM", "Top_user", nullptr, K::Integer, nullptr, "0", "edt_top", false},
    {"SYSTEM", "Left", nullptr, K::Integer, nullptr, nullptr, nullptr, false},
    {"SYSTEM", "Top", nullptr, K::Integer, nullptr, nullptr, nullptr, false},
    {"SYSTEM", "Hotkey", nullptr, K::Boolean, "0", "0", "cb_hotkey", false},
    {"SYSTEM", "MarqueeID", nullptr, K::Integer, "1", "1", "edt_MarqueeID", false},
    {"SYSTEM", "LCD", nullptr, K::Boolean, "0", nullptr, nullptr, false},
    {"SYSTEM", "Mute", nullptr, K::Boolean, "0", nullptr, nullptr, false},
    {"SYSTEM", "ShowButtons", nullptr, K::Boolean, "1", nullptr, nullptr, false},
    {"SYSTEM", "Title1Top", kModes, K::Integer, nullptr, nullptr, nullptr, false},
    {"SYSTEM", "Title1Left", kModes, K::Integer, nullptr, nullptr, nullptr, false},
    {"SYSTEM", "Title2Top", kModes, K::Integer, nullptr, nullptr, nullptr, false},
    {"SYSTEM", "Title2Left", kModes, K::Integer, nullptr, nullptr, nullptr, false},
    {"SYSTEM", "NoteTop", kModes, K::Integer, nullptr, nullptr, nullptr, false},
    {"SYSTEM", "NoteLeft", kModes, K::Integer, nullptr, nullptr, nullptr, false},
    {"SYSTEM", "GroupTop", kModes, K::Integer, nullptr, nullptr, nullptr, false},
    {"SYSTEM", "GroupLeft", kModes, K::Integer, nullptr, nullptr, nullptr, false},
    {"SYSTEM", "GIFTop", kModes, K::Integer, nullptr, nullptr, nullptr, false},
    {"SYSTEM", "GIFleft", kModes, K::Integer, nullptr, nullptr, nullptr, false},
    {"SYSTEM", "MarqueeTop", kModes, K::Integer, nullptr, nullptr, nullptr, false},
    {"SYSTEM", "MarqueeLeft", kModes, K::Integer, nullptr, nullptr, nullptr, false},

    {"TIMELABEL", "Center", nullptr, K::Boolean, "1", "1", "cb_Center_Time", false},
    {"TIMELABEL", "MaoHao", nullptr, K::Boolean, "1", "1", "CB_maohao", false},
    {"TIMELABEL", "TLC", kPhases, K::Colour, "0", "0",
     "C_time_st,c_time_a1,c_time_a2,c_time_a3,c_time_a4,c_time_djs,c_time_over", false},
    {"TIMELABEL", "Top", kModes, K::Integer, nullptr, nullptr, nullptr, false},
    {"TIMELABEL", "left", kModes, K::Integer, nullptr, nullptr, nullptr, false},

    {"Title1", "Caption", nullptr, K::Text, "Quenby工作室", "", "title1", true},
    {"Title1", "Center", nullptr, K::Boolean, "1", "1", "cb_Center_Title1", false},
    {"Title2", "Caption", nullptr, K::Text, "顶端标题第二行", "", "title2", true},
    {"Title2", "Center", nullptr, K::Boolean, "1", "1", "cb_Center_Title2", false},

    {"NOTELABEL", "Text_ST", nullptr, K::Text, "", "", "note_st", false},
    {"NOTELABEL", "Text_A", "1234", K::Text, "", "", "note_a1,note_a2,note_a3,note_a4", false},
    {"NOTELABEL", "Text_Dumiao", nullptr, K::Text, "", "", "note_djs", false},
    {"NOTELABEL", "Text_Over", nullptr, K::Text, "", "", "note_over", false},
    {"NOTELABEL", "Text_AutoStop", nullptr, K::Text, "时间到", "时间到", "FlatEdit_AfterAutoStop", false},
    {"NOTELABEL", "Text_Stop1", nullptr, K::Text, "实际用时", "实际用时", "FlatEdit_Stop1", false},
    {"NOTELABEL", "Text_Stop2", nullptr, K::Text, "超\u3000时：", "超\u3000时：", "FlatEdit_Stop2", false},

    {"BK", "ColorStyle", nullptr, K::Integer, "5", "5", "cb_color_style", false},
    {"BK", "ImageStyle", nullptr, K::Integer, "3", "3", "cb_image_style", false},
    {"BK", "GIFFile", nullptr, K::FileName, "", "", "filename_GIF", false},
    {"BK", "BKC", kPhases, K::Colour, kSkyBlue, kSkyBlue,
     "color_st1,color_a11,color_a21,color_a31,color_a41,color_djs1,color_over1", false},
    {"BK", "BKC6", nullptr, K::Colour, kSkyBlue, "65535", "color_djs1", false},
    {"BK", "BKC7", nullptr, K::Colour, kSkyBlue, "255", "color_over1", false},
    // "BKC1" + phase is the second colour; "BKC1" alone is the first colour of phase 1.
    {"BK", "BKC1", kPhases, K::Colour, kActiveCaption, kSkyBlue,
     "color_st2,color_A12,color_A22,color_A32,color_a42,color_djs2,color_over2", false},
    {"BK", "BKC10", nullptr, K::Colour, kActiveCaption, kActiveCaption, "color_st2", false},
    {"BK", "BKC16", nullptr, K::Colour, kActiveCaption, "65535", "color_djs2", false},
    {"BK", "BKC17", nullptr, K::Colour, kActiveCaption, "255", "color_over2", false},
    {"BK", "BKBMP", kPhases, K::Boolean, "0", "0",
     "CB_bmp_st,CB_bmp_a1,CB_bmp_a2,CB_bmp_a3,CB_bmp_a4,CB_bmp_djs,CB_bmp_over", false},
    {"BK", "BKF", kPhases, K::FileName, "", "",
     "FilenameEdt_bmp_st,FilenameEdt_bmp_a1,FilenameEdt_bmp_a2,FilenameEdt_bmp_a3,FilenameEdt_bmp_a4,"
     "FilenameEdt_bmp_djs,FilenameEdt_bmp_over",
     false},

    {"Flash", "F", "12347", K::Boolean, "0", "0", "CB_Flash_A1,CB_Flash_A2,CB_Flash_A3,CB_Flash_A4,CB_Flash_Over",
     false},
    // The final seconds flash when the key says so, but the dialog offers no box for it.
    {"Flash", "F6", nullptr, K::Boolean, "0", nullptr, nullptr, false},

    {"SOUND", "SF", "0123456789", K::FileName, "", "",
     "sound_st,sound_a1,sound_a2,sound_a3,sound_a4,sound_stop,sound_djs,sound_over,sound_pause,sound_continue", false},

    {"Hotkey", "start", nullptr, K::Shortcut, "F5", "F5", "HotKey_start", false},
    {"Hotkey", "pause", nullptr, K::Shortcut, "F8", "F8", "HotKey_pause", false},
    {"Hotkey", "stop", nullptr, K::Shortcut, "F9", "F9", "HotKey_stop", false},
    {"Hotkey", "focus", nullptr, K::Shortcut, "F12", "F12", "HotKey_focus", false},
    {"Hotkey", "hide", nullptr, K::Shortcut, "", "", "HotKey_hide", false},

    {"Marquee", "Visible", nullptr, K::Boolean, "0", "0", "CB_ShowMarquee", false},
    {"Marquee", "AutoNext", nullptr, K::Boolean, "0", "0", "cb_marquee_auto_next", false},
    {"Marquee", "Mode", nullptr, K::Integer, "0", "0", "cb_MarqueeMode", false},
    {"Marquee", "Width", nullptr, K::Integer, "200", "200", "edt_width_marquee", false},
    {"Marquee", "Height", nullptr, K::Integer, "200", "100", "edt_height_marquee", false},
    {"Marquee", "Delay", nullptr, K::Integer, "100", "100", "edt_delay", false},
    {"Marquee", "Step", nullptr, K::Integer, "1", "1", "edt_step", false},
    {"Marquee", "MarQueeCount", nullptr, K::Integer, "0", "0", "listbox", false},
    {"Marquee", "", "0123456789", K::Text, "", "", "listbox", false},

    {kStageSection, "Time_M_ST", nullptr, K::Integer, "5", "5", "SE_M_ST", false},
    {kStageSection, "Time_S_ST", nullptr, K::Integer, "0", "0", "SE_S_ST", false},
    {kStageSection, "Time_M_A", "1234", K::Integer, "0", "0", "SE_M_A1,SE_M_A2,Se_m_A3,Se_m_A4", false},
    {kStageSection, "Time_S_A", "1234", K::Integer, "0", "0", "Se_s_A1,Se_s_A2,Se_s_A3,Se_s_A4", false},
    {kStageSection, "Time_S_djs", nullptr, K::Integer, "0", "0", "Se_s_djs", false},
    {kStageSection, "T", "12346", K::Boolean, "0", "0", "cb_a1,cb_a2,cb_a3,cb_a4,cb_djs", false},
    {kStageSection, "Name", nullptr, K::Text, "", "", "edt_groups", false},
};

// The font and effect keys every label section holds. The effect keys default to whatever the label's
// effect holds when read, so they have no fixed default; the dialog edits them through its font buttons.
struct FontKey {
    const char* key;
    Kind kind;
    const char* mainDefault;
};
constexpr FontKey kFontKeys[] = {
    {"FontSize", K::Integer, "48"},          {"FontName", K::Text, "宋体"},
    {"FontColor", K::Colour, "0"},           {"FontStyle", K::FontStyle, "[]"},
    {"Alpha", K::Integer, nullptr},          {"Blur", K::Integer, nullptr},
    {"Noise", K::Integer, nullptr},          {"Spray", K::Integer, nullptr},
    {"Angle", K::Integer, nullptr},          {"Outline", K::Boolean, nullptr},
    {"HorzMirror", K::Boolean, nullptr},     {"VertMirror", K::Boolean, nullptr},
    {"Shadow", K::Boolean, nullptr},         {"ShadowAlpha", K::Integer, nullptr},
    {"ShadowBlur", K::Integer, nullptr},     {"ShadowColor", K::Colour, nullptr},
    {"ShadowOffsetX", K::Integer, nullptr},  {"ShadowOffsetY", K::Integer, nullptr},
    {"Gradual", K::Boolean, nullptr},        {"GradualStartColor", K::Colour, nullptr},
    {"GradualEndColor", K::Colour, nullptr}, {"GradualStyle", K::Integer, nullptr},
    {"Texture", K::Boolean, nullptr},        {"TextureMode", K::Integer, nullptr},
};

// The texture picture is named after the section, so these are the spellings the font code writes.
struct FontSection {
    const char* section;
    const char* button;
};
constexpr FontSection kFontSections[] = {
    {"Title1", "btn_font_1"},
    {"Title2", "btn_font_top2"},
    {"TimeLabel", "btn_font_timelabel"},
    {"NoteLabel", "FlatButton_textfont"},
    {"Group", "btn_font_group"},
    {"Marquee", "btn_font_marquee"},
};

constexpr std::size_t kCount = std::size(kKeys) + std::size(kFontSections) * std::size(kFontKeys);

constexpr std::array<Spec, kCount> BuildTable() {
    std::array<Spec, kCount> all{};
    std::size_t n = 0;
    for (const Spec& s : kKeys)
        all[n++] = s;
    for (const FontSection& sec : kFontSections) {
        for (const FontKey& f : kFontKeys) {
            all[n++] = Spec{sec.section, f.key, nullptr, f.kind, f.mainDefault, nullptr, sec.button, false};
        }
    }
    return all;
}

constexpr std::array<Spec, kCount> kTable = BuildTable();

bool SameName(QStringView a, const char* b) {
    return a.compare(QLatin1StringView(b), Qt::CaseInsensitive) == 0;
}

bool IsStageSection(QStringView section) {
    return section.size() == 5 &&
           section.first(4).compare(QLatin1StringView(kStageSection), Qt::CaseInsensitive) == 0 && section[4] >= u'1' &&
           section[4] <= u'9';
}

bool SectionMatches(const Spec& spec, QStringView section, bool stage) {
    const bool stageEntry = std::strcmp(spec.section, kStageSection) == 0;
    return stage ? stageEntry : !stageEntry && SameName(section, spec.section);
}

bool HasSuffix(const char* suffixes, QChar c) {
    return c.unicode() < 128 && c.unicode() != 0 && std::strchr(suffixes, c.toLatin1()) != nullptr;
}

bool FamilyMatches(const Spec& spec, QStringView key) {
    const QLatin1StringView stem(spec.key);
    if (stem.isEmpty()) {  // message list: a number without a leading zero
        if (key.isEmpty() || key.front() == u'0')
            return false;
        return std::all_of(key.begin(), key.end(), [&](QChar c) { return HasSuffix(spec.suffixes, c); });
    }
    return key.size() == stem.size() + 1 && key.first(stem.size()).compare(stem, Qt::CaseInsensitive) == 0 &&
           HasSuffix(spec.suffixes, key.back());
}

const Spec* Expect(QStringView section, QStringView key, bool (*kindFits)(Kind)) {
    const Spec* spec = Find(section, key);
    Q_ASSERT_X(spec != nullptr, "keys", "key not in the catalogue");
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

const char* DefaultOf(const Spec* spec, bool dialog) {
    const char* def = spec == nullptr ? nullptr : (dialog ? spec->dialogDefault : spec->mainDefault);
    Q_ASSERT_X(spec == nullptr || def != nullptr, "keys", "key has no fixed default: pass one explicitly");
    return def;
}

int ReadInt(const SettingsFile& settings, QStringView section, QStringView key, bool dialog) {
    const char* def = DefaultOf(Expect(section, key, IsNumber), dialog);
    return settings.ReadInteger(section.toString(), key.toString(), def ? QByteArrayView(def).toInt() : 0);
}

bool ReadBoolean(const SettingsFile& settings, QStringView section, QStringView key, bool dialog) {
    const char* def = DefaultOf(Expect(section, key, IsBoolean), dialog);
    return settings.ReadBool(section.toString(), key.toString(), def ? QByteArrayView(def).toInt() != 0 : false);
}

QString ReadText(const SettingsFile& settings, QStringView section, QStringView key, bool dialog) {
    const char* def = DefaultOf(Expect(section, key, IsText), dialog);
    return settings.ReadString(section.toString(), key.toString(), def ? QString::fromUtf8(def) : QString());
}

// Only blanks and control characters, as typed into an edit box; a full-width blank is text.
QString TrimBlanks(const QString& value) {
    qsizetype from = 0;
    qsizetype to = value.size();
    while (from < to && value[from].unicode() <= u' ')
        ++from;
    while (to > from && value[to - 1].unicode() <= u' ')
        --to;
    return value.sliced(from, to - from);
}

}  // namespace

std::span<const Spec> All() {
    return kTable;
}

const Spec* Find(QStringView section, QStringView key) {
    const bool stage = IsStageSection(section);
    const Spec* family = nullptr;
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
    settings.WriteString(section.toString(), key.toString(), spec && spec->trimmed ? TrimBlanks(value) : value);
}

}  // namespace keys
