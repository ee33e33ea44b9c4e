#pragma once
// Captions shared by the engine, the window's menu and buttons, its subsystems and the dialog (one spelling
// each). Header only: every layer may name them.
namespace command_text {

inline constexpr const char* kProgramTitle = "Tickora";
inline constexpr const char* kMessageCaption = "提示";
inline constexpr const char* kStart = "开始";
inline constexpr const char* kClear = "清零";
inline constexpr const char* kPause = "暂停";
inline constexpr const char* kContinue = "继续";

}  // namespace command_text
