#include "display/layout/popup_menu.h"

#include <array>
#include <cstring>

namespace layout {

namespace {

using O = MenuOwner;
constexpr std::array<MenuItemInfo, 17> kItems{{
    {"N_start", "开始", "清零", nullptr, nullptr, O::Session, false},
    {"N_stop", "停止", nullptr, nullptr, nullptr, O::Session, false},
    {"N_pause", "暂停", nullptr, nullptr, nullptr, O::Session, false},
    {"N_reset", "复位", nullptr, nullptr, nullptr, O::Session, false},
    {"N_group", "阶段选择", nullptr, nullptr, nullptr, O::Stages, true},
    {"N_button", "按钮", nullptr, nullptr, nullptr, O::WindowMode, false},
    {"N_mute", "静音", nullptr, "Ctrl+J", nullptr, O::Mute, false},
    {"N_bs", "报时", nullptr, "Ctrl+B", nullptr, O::Speech, false},
    {"N_LCD", "LCD(电子钟)", nullptr, nullptr, nullptr, O::LcdFace, false},
    {"N_adjust", "允许调整", nullptr, nullptr, "允许调整位置与字体大小", O::Adjust, false},
    {"N_smart", "智能调整", nullptr, nullptr, nullptr, O::Adjust, false},
    {"N_set", "设置", nullptr, "Ctrl+S", nullptr, O::SettingsDialog, false},
    {"N_mini", "最小化", nullptr, nullptr, nullptr, O::WindowMode, false},
    {"N_about", nullptr, nullptr, nullptr, nullptr, O::About, false},
    {"N_Help", "帮助", nullptr, "F1", nullptr, O::Help, false},
    {"N_quit", "退出", nullptr, nullptr, nullptr, O::Program, false},
    {"nN15", "常见问题", nullptr, nullptr, nullptr, O::Help, false},
}};

}  // namespace

std::span<const MenuItemInfo> PopupMenuItems() {
    return kItems;
}

const MenuItemInfo* FindMenuItem(const char* name) {
    for (const MenuItemInfo& item : kItems) {
        if (std::strcmp(item.name, name) == 0)
            return &item;
    }
    return nullptr;
}

}  // namespace layout
