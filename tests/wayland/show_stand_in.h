#pragma once
// What a test knows of the show stand-in (show_stand_in.cpp).
#include <QRgb>

namespace wayland {

// The stand-in's one colour, which no timer face in the tests uses.
constexpr QRgb kStandInColour = 0xff2040a0;

}  // namespace wayland
