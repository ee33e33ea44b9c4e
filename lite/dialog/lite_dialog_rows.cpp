#include "lite/dialog/lite_dialog_rows.h"

#include <vector>

#include "lite/lite_keys.h"

namespace lite_dialog {
namespace {

// A full-table row under the lite dialog's control names; a family keeps only the lite phases' members.
keys::Spec Shown(const keys::Spec& row, const char* control, const char* suffixes = nullptr) {
    keys::Spec shown = row;
    shown.control = control;
    if (suffixes != nullptr)
        shown.suffixes = suffixes;
    return shown;
}

// In writing order; the lite table's own rows as they are, the full table's under the lite dialog's names.
std::vector<keys::Spec> Rows() {
    return {
        Shown(keys::sys::Hotkey.spec, "cb_hotkey"),
        Shown(keys::hotkey::start.spec, "HotKey_start"),
        Shown(keys::hotkey::pause.spec, "HotKey_pause"),
        Shown(keys::hotkey::stop.spec, "HotKey_stop"),
        Shown(keys::timelabel::MaoHao.spec, "cb_maohao"),
        keys::lite::sys::LiteAutoStop.spec,
        Shown(keys::sys::Hint.spec, "cb_hint"),
        Shown(keys::sys::AddZero.spec, "cbb_add"),
        Shown(keys::sys::Transparent.spec, "se_transparent"),
        Shown(keys::note::Text_AutoStop.spec, "FlatEdit_AfterAutoStop"),
        Shown(keys::note::Text_Stop1.spec, "FlatEdit_Stop1"),
        Shown(keys::note::Text_Stop2.spec, "FlatEdit_Stop2"),
        Shown(keys::bk::BKC.spec, "color_st1,color_a11,color_djs1,color_over1", kPhases),
        Shown(keys::bk::BKF.spec, "FilenameEdt_bmp_st,FilenameEdt_bmp_a1,FilenameEdt_bmp_djs,FilenameEdt_bmp_over",
              kPhases),
        Shown(keys::bk::BKBMP.spec, "CB_bmp_st,CB_bmp_a1,CB_bmp_djs,CB_bmp_over", kPhases),
        Shown(keys::timelabel::TLC.spec, "C_time_st,c_time_a1,c_time_djs,c_time_over", kPhases),
        Shown(keys::sound::SF.spec, "sound_st,sound_a1,sound_djs,sound_over", kPhases),
        Shown(keys::flash::F.spec, "CB_Flash_A1,CB_Flash_Over", "17"),
        Shown(keys::title1::Caption.spec, "title1"),
        Shown(keys::title1::Center.spec, "cb_Center_Title1"),
        keys::lite::title2::Caption.spec,
        Shown(keys::title2::Center.spec, "cb_Center_Title2"),
        Shown(keys::sys::ShowMode.spec, "RB_Full,RB_mini,RB_user"),
        Shown(keys::sys::CanotBemini.spec, "cb_CanMinimaze"),
        Shown(keys::sys::Width.spec, "edt_width"),
        Shown(keys::sys::Height.spec, "edt_height"),
    };
}

}  // namespace

std::span<const keys::Spec* const> BoundRows() {
    static const std::vector<keys::Spec> rows = Rows();
    static const std::vector<const keys::Spec*> pointers = [] {
        std::vector<const keys::Spec*> out;
        for (const keys::Spec& row : rows)
            out.push_back(&row);
        return out;
    }();
    return pointers;
}

}  // namespace lite_dialog
