/*
 * Defines the right-click menu's item table and the time-adjust sub-items as constexpr arrays and
 * hands them out as spans. Each MenuItemInfo row pairs an id with its object name, captions,
 * optional shortcut and tool tip, its owner feature and two flags. MenuItem indexes the array by
 * the id's value, so the rows must sit in MenuId order, which a static_assert checks at compile
 * time. TimeAdjustForKey maps a Ctrl key press onto one of the time-adjust rows by the seconds it
 * carries, so the shortcut texts shown and the keys read come from one table.
 */
#include "display/layout/popup_menu.h"

#include <QCoreApplication>
#include <array>

#include "display/layout/layout_texts.h"

namespace layout {

namespace {

// ASCII signs: every menu font has them, and the log line writes the amount the same way.
constexpr const char* kAdjustTime = QT_TRANSLATE_NOOP("Tickora", "调整时间");
constexpr const char* kCountTo = QT_TRANSLATE_NOOP("Tickora", "倒计时到…");
constexpr const char* kFlash = QT_TRANSLATE_NOOP("Tickora", "闪烁提醒");
constexpr const char* kBlackout = QT_TRANSLATE_NOOP("Tickora", "黑屏");
// The seconds are +60, -60, +10 and -10, once each. TimeAdjustForKey finds a row by this value and
// returns the first match, so two rows with equal seconds would leave the later one unreachable by
// key.
constexpr std::array<TimeAdjustItem, kTimeAdjustItemCount> kTimeItems{{
    {"N_adjtime_add60", QT_TRANSLATE_NOOP("Tickora", "+1 分钟"), "Ctrl+=", 60},
    {"N_adjtime_sub60", QT_TRANSLATE_NOOP("Tickora", "-1 分钟"), "Ctrl+-", -60},
    {"N_adjtime_add10", QT_TRANSLATE_NOOP("Tickora", "+10 秒"), "Ctrl+Shift+=", 10},
    {"N_adjtime_sub10", QT_TRANSLATE_NOOP("Tickora", "-10 秒"), "Ctrl+Shift+-", -10},
}};

using O = MenuOwner;
using I = MenuId;
namespace t = text;
// One row per MenuId, in enum order. The array size is kMenuItemCount, and any row left out is
// value-initialised with id 0, which InIdOrder rejects.
constexpr std::array<MenuItemInfo, kMenuItemCount> kItems{{
    {I::N_start, "N_start", t::kStart, t::kClear, nullptr, nullptr, O::Session, false, false},
    {I::N_stop, "N_stop", t::kStop, nullptr, nullptr, nullptr, O::Session, false, false},
    {I::N_pause, "N_pause", t::kPause, nullptr, nullptr, nullptr, O::Session, false, false},
    {I::N_reset, "N_reset", t::kReset, nullptr, nullptr, nullptr, O::Session, false, false},
    {I::N_adjtime, "N_adjtime", kAdjustTime, nullptr, nullptr, nullptr, O::TimeAdjust, false, false},
    {I::N_group, "N_group", t::kStages, nullptr, nullptr, nullptr, O::Stages, true, false},
    {I::N_button, "N_button", t::kButtons, nullptr, nullptr, nullptr, O::WindowMode, false, true},
    {I::N_mute, "N_mute", t::kMute, nullptr, "Ctrl+J", nullptr, O::Mute, false, true},
    {I::N_bs, "N_bs", t::kAnnounce, nullptr, "Ctrl+B", nullptr, O::Speech, false, false},
    {I::N_LCD, "N_LCD", t::kLcd, nullptr, nullptr, nullptr, O::LcdFace, false, true},
    {I::N_adjust, "N_adjust", t::kAdjust, nullptr, nullptr, t::kAdjustHint, O::Adjust, false, true},
    {I::N_smart, "N_smart", t::kSmartAdjust, nullptr, nullptr, nullptr, O::Adjust, false, false},
    {I::N_set, "N_set", t::kSettings, nullptr, "Ctrl+S", nullptr, O::SettingsDialog, false, false},
    {I::N_mini, "N_mini", t::kMinimise, nullptr, nullptr, nullptr, O::WindowMode, false, false},
    {I::N_about, "N_about", t::kAboutItem, nullptr, nullptr, nullptr, O::About, false, false},
    {I::N_Help, "N_Help", t::kHelp, nullptr, "F1", nullptr, O::Help, false, false},
    {I::N_quit, "N_quit", t::kQuit, nullptr, nullptr, nullptr, O::Program, false, false},
    {I::nN15, "nN15", t::kFaq, nullptr, nullptr, nullptr, O::Help, false, false},
    {I::N_countto, "N_countto", kCountTo, nullptr, nullptr, nullptr, O::Room, false, false},
    {I::N_flash, "N_flash", kFlash, nullptr, nullptr, nullptr, O::Room, false, false},
    {I::N_blackout, "N_blackout", kBlackout, nullptr, nullptr, nullptr, O::Room, false, true},
}};

// Evaluated only by the static_assert below: a reordered or missing row fails the build instead of
// making MenuItem return the wrong row.
constexpr bool InIdOrder() {
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        if (static_cast<std::size_t>(kItems[i].id) != i)
            return false;
    }
    return true;
}
static_assert(InIdOrder(), "the menu table is indexed by its ids");

}  // namespace

std::span<const MenuItemInfo> PopupMenuItems() {
    return kItems;
}

// No range check: the id must be one of the enum's values, and the table covers indices 0 to
// kMenuItemCount-1.
const MenuItemInfo& MenuItem(MenuId id) {
    return kItems[static_cast<std::size_t>(id)];
}

std::span<const TimeAdjustItem, kTimeAdjustItemCount> TimeAdjustItems() {
    return kTimeItems;
}

const TimeAdjustItem* TimeAdjustForKey(int key, bool ctrl, bool shift) {
    if (!ctrl)
        return nullptr;
    int sign = 0;
    // Both the plain and the shifted key codes are accepted, since with Shift held the key may
    // arrive as '+' or '_' instead of '=' or '-'.
    if (key == Qt::Key_Equal || key == Qt::Key_Plus)
        sign = 1;
    else if (key == Qt::Key_Minus || key == Qt::Key_Underscore)
        sign = -1;
    if (sign == 0)
        return nullptr;
    // Example: Ctrl+Shift with '-' gives sign -1 and seconds -10, which matches the
    // N_adjtime_sub10 row.
    const int seconds = sign * (shift ? 10 : 60);
    for (const TimeAdjustItem& item : kTimeItems)
        if (item.seconds == seconds)
            return &item;
    return nullptr;
}

}  // namespace layout
