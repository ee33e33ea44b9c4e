#pragma once
// Typed handles of the lite edition's own keys, keys::lite::<space>::<id>, made from lite_key_table.inc with the
// full table's row macros: they are the same Key<T, Shape> types, so keys::Read and keys::Write take them, and
// a misspelt handle does not compile. Keys that mean the same in both editions keep their full handles
// (keys::sys::ShowMode, keys::sound::SF, ...).
#include <span>

#include "settings/key_catalogue.h"

namespace keys::lite {

#include "settings/key_macros.h"
// The table after its macros.
#include "lite/lite_key_table.inc"
#undef KEY
#undef FONT_KEY
#undef LABEL

// Every row of the lite table, in its order, for code that walks it (the lite dialog's binder, the tests).
std::span<const Spec* const> All();

}  // namespace keys::lite
