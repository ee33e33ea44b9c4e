#pragma once
// Fixed user-facing texts of the main window, each written once. Line breaks are this platform's "\n".
#include "engine/command_texts.h"

namespace layout::text {

inline constexpr const char* kProgramTitle = command_text::kProgramTitle;
inline constexpr const char* kMessageCaption = command_text::kMessageCaption;

// Captions shared by the menu items and the buttons.
inline constexpr const char* kStart = command_text::kStart;
inline constexpr const char* kClear = command_text::kClear;
inline constexpr const char* kStop = "停止";
inline constexpr const char* kPause = command_text::kPause;
inline constexpr const char* kReset = "复位";
inline constexpr const char* kStages = "阶段选择";
inline constexpr const char* kButtons = "按钮";
inline constexpr const char* kMute = "静音";
inline constexpr const char* kAnnounce = "报时";
inline constexpr const char* kLcd = "LCD(电子钟)";
inline constexpr const char* kAdjust = "允许调整";
inline constexpr const char* kAdjustHint = "允许调整位置与字体大小";
inline constexpr const char* kSmartAdjust = "智能调整";
inline constexpr const char* kSettings = "设置";
inline constexpr const char* kMinimise = "最小化";
inline constexpr const char* kAbout = "关于";
inline constexpr const char* kAboutItem = "关于 Tickora";
inline constexpr const char* kHelp = "帮助";
inline constexpr const char* kQuit = "退出";
inline constexpr const char* kFaq = "常见问题";

inline constexpr const char* kWindowHint = "右键更多选项...\n双击空白处 开始/停止";
inline constexpr const char* kTimeHintPause = "双击暂停/继续";
inline constexpr const char* kTimeHintStartStop = "双击开始/停止";
inline constexpr const char* kButtonsTooSmall = "界面太小，无法正常显示所有按钮，已取消按钮显示！";
inline constexpr const char* kNotePlaceholder = "提示文字";
inline constexpr const char* kStopFirst = "请先停止计时！";
inline constexpr const char* kTimeTextureUnreadable = "无法读取时间的纹理图片，已保留原来的纹理。";
// Followed by the path and the system's reason.
inline constexpr const char* kLogNotWritable = "操作日志无法写入，本次运行的记录不会保存：\n";

inline constexpr const char* kTitleAdjustHint =
    "右键菜单中选中“调整”后\n双击居中\n单击拖动\n或单击选中后：\nCtrl+←：左移\nCtrl+→：右移\nCtrl+↑：上移\n"
    "Ctrl+↓：下移\nCtrl+F11：减小字号\nCtrl+F12：增大字号";
inline constexpr const char* kGroupAdjustHint =
    "右键菜单中选中“调整”后\n单击拖动\n或单击选中后：\nCtrl+←：左移\nCtrl+→：右移\nCtrl+↑：上移\nCtrl+↓：下移\n"
    "Ctrl+F11：减小字号\nCtrl+F12：增大字号";
inline constexpr const char* kNoteAdjustHint =
    "右键菜单中选中“调整”后\n单击选中后：\nCtrl+←：左移\nCtrl+→：右移\nCtrl+↑：上移\nCtrl+↓：下移\n"
    "Ctrl+F11：减小字号\nCtrl+F12：增大字号";
inline constexpr const char* kGifHint = "左键拖动位置\n“设置”->“显示”->“GIF文件”选择文件或置空";

}  // namespace layout::text
