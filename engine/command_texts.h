#pragma once
// Captions the timer's state decides, shared with the window's menu and buttons (one spelling each).
namespace command_text {

inline constexpr const char* kProgramTitle = "Tickora";
inline constexpr const char* kStart = "开始";
inline constexpr const char* kClear = "清零";
inline constexpr const char* kPause = "暂停";
inline constexpr const char* kContinue = "继续";

}  // namespace command_text
