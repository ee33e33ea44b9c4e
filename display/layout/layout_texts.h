/*
 * Holds the main window's fixed captions, hints and messages as compile-time C strings. Some
 * constants alias the command texts, so a menu item, its button and its command share one source
 * string and one translation. The rest are wrapped in QT_TRANSLATE_NOOP under one shared context.
 * That leaves each literal unchanged in the program but lets Qt's translation tools extract it.
 * The lookup happens later, wherever the text is shown, under that same context.
 */
#pragma once
// Fixed user-facing texts of the main window, each written once. Line breaks are this platform's "\n".
#include "engine/command_texts.h"

namespace layout::text {

using command_text::Shown;

// Aliased rather than written again: a second literal would be a separate entry for translators
// and could end up worded differently from the command.
inline constexpr const char* kProgramTitle = command_text::kProgramTitle;
inline constexpr const char* kMessageCaption = command_text::kMessageCaption;

// Captions shared by the menu items and the buttons.
inline constexpr const char* kStart = command_text::kStart;
inline constexpr const char* kClear = command_text::kClear;
// Every marked text uses the same context as the others; looked up under a different context, Qt
// finds no entry and shows the source text.
inline constexpr const char* kStop = QT_TRANSLATE_NOOP("Tickora", "停止");
inline constexpr const char* kPause = command_text::kPause;
inline constexpr const char* kReset = QT_TRANSLATE_NOOP("Tickora", "复位");
inline constexpr const char* kStages = QT_TRANSLATE_NOOP("Tickora", "阶段选择");
inline constexpr const char* kButtons = QT_TRANSLATE_NOOP("Tickora", "按钮");
inline constexpr const char* kMute = QT_TRANSLATE_NOOP("Tickora", "静音");
inline constexpr const char* kAnnounce = QT_TRANSLATE_NOOP("Tickora", "报时");
inline constexpr const char* kLcd = QT_TRANSLATE_NOOP("Tickora", "LCD(电子钟)");
inline constexpr const char* kAdjust = QT_TRANSLATE_NOOP("Tickora", "允许调整");
inline constexpr const char* kAdjustHint = QT_TRANSLATE_NOOP("Tickora", "允许调整位置与字体大小");
inline constexpr const char* kSmartAdjust = QT_TRANSLATE_NOOP("Tickora", "智能调整");
inline constexpr const char* kSettings = QT_TRANSLATE_NOOP("Tickora", "设置");
inline constexpr const char* kMinimise = QT_TRANSLATE_NOOP("Tickora", "最小化");
inline constexpr const char* kAbout = QT_TRANSLATE_NOOP("Tickora", "关于");
inline constexpr const char* kAboutItem = QT_TRANSLATE_NOOP("Tickora", "关于 Tickora");
inline constexpr const char* kHelp = QT_TRANSLATE_NOOP("Tickora", "帮助");
inline constexpr const char* kQuit = QT_TRANSLATE_NOOP("Tickora", "退出");
inline constexpr const char* kFaq = QT_TRANSLATE_NOOP("Tickora", "常见问题");

// The \n breaks are part of the source string, so translators see them and must carry their own
// breaks into the translation.
inline constexpr const char* kWindowHint = QT_TRANSLATE_NOOP("Tickora", "右键更多选项...\n双击空白处 开始/停止");
inline constexpr const char* kTimeHintPause = QT_TRANSLATE_NOOP("Tickora", "双击暂停/继续");
inline constexpr const char* kTimeHintStartStop = QT_TRANSLATE_NOOP("Tickora", "双击开始/停止");
inline constexpr const char* kButtonsTooSmall =
    QT_TRANSLATE_NOOP("Tickora", "界面太小，无法正常显示所有按钮，已取消按钮显示！");
inline constexpr const char* kTitle2Placeholder = QT_TRANSLATE_NOOP("Tickora", "标题二");
inline constexpr const char* kNotePlaceholder = QT_TRANSLATE_NOOP("Tickora", "提示文字");
inline constexpr const char* kStopFirst = QT_TRANSLATE_NOOP("Tickora", "请先停止计时！");
inline constexpr const char* kTimeTextureUnreadable =
    QT_TRANSLATE_NOOP("Tickora", "无法读取时间的纹理图片，已保留原来的纹理。");
// Followed by the path and the system's reason.
inline constexpr const char* kLogNotWritable =
    QT_TRANSLATE_NOOP("Tickora", "操作日志无法写入，本次运行的记录不会保存：\n");

// The adjacent literals join into one string at compile time, so each adjust hint is one
// translation entry. The three hints share their Ctrl-arrow and Ctrl+F11/F12 lines and differ only
// in the lines before them.
inline constexpr const char* kTitleAdjustHint = QT_TRANSLATE_NOOP(
    "Tickora",
    "右键菜单中选中“调整”后\n双击居中\n单击拖动\n或单击选中后：\nCtrl+←：左移\nCtrl+→：右移\nCtrl+↑：上移\n"
    "Ctrl+↓：下移\nCtrl+F11：减小字号\nCtrl+F12：增大字号");
inline constexpr const char* kGroupAdjustHint = QT_TRANSLATE_NOOP(
    "Tickora",
    "右键菜单中选中“调整”后\n单击拖动\n或单击选中后：\nCtrl+←：左移\nCtrl+→：右移\nCtrl+↑：上移\nCtrl+↓：下移\n"
    "Ctrl+F11：减小字号\nCtrl+F12：增大字号");
inline constexpr const char* kNoteAdjustHint =
    QT_TRANSLATE_NOOP("Tickora",
                      "右键菜单中选中“调整”后\n单击选中后：\nCtrl+←：左移\nCtrl+→：右移\nCtrl+↑：上移\nCtrl+↓：下移\n"
                      "Ctrl+F11：减小字号\nCtrl+F12：增大字号");
inline constexpr const char* kGifHint =
    QT_TRANSLATE_NOOP("Tickora", "左键拖动位置\n“设置”->“显示”->“GIF文件”选择文件或置空");

}  // namespace layout::text
