#pragma once
// The rows of js.ini the lite settings dialog binds to its controls: the lite table's own rows and the full
// table's rows the lite dialog shows, under the lite dialog's control names and limited to the lite phases.
// The stage of [TIME], jsMode and the label fonts are left out: the dialog moves them itself (jsMode because
// its first item means true, where the binder's radio group reads index 1 as true).
#include <span>

#include "settings/key_catalogue.h"

namespace lite_dialog {

// In writing order.
std::span<const keys::Spec* const> BoundRows();

// The phases with a look and a sound of their own, in the dialog's row order.
inline constexpr const char* kPhases = "0167";

}  // namespace lite_dialog
