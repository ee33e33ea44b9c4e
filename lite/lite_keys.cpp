#include "lite/lite_keys.h"

namespace keys::lite {
namespace {

#define KEY(shape, space, id, section, name, suffixes, kind, mainDef, dialogDef, control, trimmed, lo, hi, written) \
    &space::id.spec,
constexpr const Spec* kRows[] = {
#include "lite/lite_key_table.inc"
};
#undef KEY

}  // namespace

std::span<const Spec* const> All() {
    return kRows;
}

}  // namespace keys::lite
