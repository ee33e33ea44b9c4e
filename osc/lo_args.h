#pragma once
// liblo's arguments point into the packet, which aligns them to 4 bytes only: they are read byte-wise, never through
// lo_arg, a union that asks for 8.
#include <lo/lo.h>

#include <cstdint>
#include <cstring>

namespace osc {

inline std::int32_t IntArg(const lo_arg* arg) {
    std::int32_t value;
    std::memcpy(&value, arg, sizeof value);
    return value;
}

inline const char* StringArg(const lo_arg* arg) {
    return reinterpret_cast<const char*>(arg);
}

}  // namespace osc
