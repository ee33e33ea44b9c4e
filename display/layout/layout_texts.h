#pragma once
// Fixed user-facing texts of the window layout. Line breaks are this platform's "\n".
namespace layout::text {

inline constexpr const char* kWindowHint = "右键更多选项...\n双击空白处 开始/停止";
inline constexpr const char* kTimeHintPause = "双击暂停/继续";
inline constexpr const char* kTimeHintStartStop = "双击开始/停止";
inline constexpr const char* kButtonsTooSmall = "界面太小，无法正常显示所有按钮，已取消按钮显示！";
inline constexpr const char* kMessageCaption = "提示";
inline constexpr const char* kNotePlaceholder = "提示文字";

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
