#pragma once
// The order in which OK writes the settings (after the stage being edited): "section/key" for a key bound
// to a control, "#..." for what a page writes itself. Keys keep their lines in an existing js.ini; the order
// decides how a new file reads.
#include <array>

namespace write_order {

inline constexpr const char* kFontPrefix = "#font:";  // followed by the label's section
inline constexpr const char* kMessages = "#messages";
inline constexpr const char* kMessageCount = "#count";  // MarqueePage writes the count with the messages

// clang-format off
inline constexpr std::array kSteps{
    "SYSTEM/jsMode", "SYSTEM/ShowMode", "SYSTEM/CanotBemini", "SYSTEM/TransparentWhenOnlyTime", "SYSTEM/Hint",
    "SYSTEM/ConnPPT", "SYSTEM/AutoClosePPT", "SYSTEM/2Desktop", "SYSTEM/AutoClosePPTSecs",
    "SYSTEM/AutoClosePPTHintSecs", "SYSTEM/hint_closeppt1", "SYSTEM/hint_closeppt2", "SYSTEM/AutoChangeSegbyFilename",
    "SYSTEM/datetimeformat", "SYSTEM/EndShowDetail",
    "Title1/Caption", "Title1/Center", "Title2/Caption", "Title2/Center", "TIMELABEL/Center",
    "#font:Title1", "#font:Title2", "#font:TimeLabel", "#font:NoteLabel",
    "SYSTEM/SoundMode_st", "SYSTEM/SoundMode_a", "SYSTEM/SoundMode_djs", "SYSTEM/SoundMode_over",
    "SYSTEM/SoundMode_pause", "SYSTEM/SoundMode_stop", "SYSTEM/RemainTime",
    "#font:Group", "#font:Marquee",
    "SYSTEM/AutoAdjust", "SYSTEM/OverTimeMode", "SYSTEM/Log", "SYSTEM/Transparent",
    "BK/ImageStyle", "BK/GIFFile", "SYSTEM/Group", "BK/ColorStyle",
    "SYSTEM/AddZero", "SYSTEM/Width", "SYSTEM/Height", "SYSTEM/left_user", "SYSTEM/Top_user", "TIMELABEL/MaoHao",
    "BK/BKC0", "BK/BKC1", "BK/BKC2", "BK/BKC3", "BK/BKC4", "BK/BKC6", "BK/BKC7",
    "BK/BKC10", "BK/BKC11", "BK/BKC12", "BK/BKC13", "BK/BKC14", "BK/BKC16", "BK/BKC17",
    "BK/BKF0", "BK/BKF1", "BK/BKF2", "BK/BKF3", "BK/BKF4", "BK/BKF6", "BK/BKF7",
    "BK/BKBMP0", "BK/BKBMP1", "BK/BKBMP2", "BK/BKBMP3", "BK/BKBMP4", "BK/BKBMP6", "BK/BKBMP7",
    "FLASH/F1", "FLASH/F2", "FLASH/F3", "FLASH/F4", "FLASH/F7",
    "NOTELABEL/Text_AutoStop", "NOTELABEL/Text_Stop1", "NOTELABEL/Text_Stop2", "NOTELABEL/Text_ST",
    "NOTELABEL/Text_A1", "NOTELABEL/Text_A2", "NOTELABEL/Text_A3", "NOTELABEL/Text_A4", "NOTELABEL/Text_Dumiao",
    "NOTELABEL/Text_Over",
    "TIMELABEL/TLC0", "TIMELABEL/TLC1", "TIMELABEL/TLC2", "TIMELABEL/TLC3", "TIMELABEL/TLC4", "TIMELABEL/TLC6",
    "TIMELABEL/TLC7",
    "Sound/SF0", "Sound/SF1", "Sound/SF2", "Sound/SF3", "Sound/SF4", "Sound/SF8", "Sound/SF9", "Sound/SF5",
    "Sound/SF6", "Sound/SF7",
    "SYSTEM/Hotkey", "Hotkey/start", "Hotkey/pause", "Hotkey/stop", "Hotkey/focus", "Hotkey/hide",
    "#messages", "Marquee/Visible", "Marquee/AutoNext", "Marquee/Mode", "Marquee/Width", "Marquee/Height",
    "Marquee/Delay", "Marquee/Step", "#count",
    "SYSTEM/MarqueeID",
};
// clang-format on

}  // namespace write_order
