#include "display/looks/background_style.h"

#include <array>

#include "display/looks/look_keys.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"

namespace looks {
namespace {

constexpr std::array kDirections{
    GradientDirection::gdBigSquareBox,  GradientDirection::gdDiagonalDown,     GradientDirection::gdDiagonalUp,
    GradientDirection::gdHorizontalBox, GradientDirection::gdHorizontalCenter, GradientDirection::gdHorizontalEnd,
    GradientDirection::gdSquareBox,     GradientDirection::gdVerticalBox,      GradientDirection::gdVerticalCenter,
    GradientDirection::gdVerticalEnd,
};

constexpr std::array kImageStyles{
    ImageStyle::isCenter, ImageStyle::isClip, ImageStyle::isFill, ImageStyle::isStretch, ImageStyle::isTiled,
};

template <typename Table>
std::optional<typename Table::value_type> Pick(const Table& table, int index) {
    if (index < 0 || index >= static_cast<int>(table.size()))
        return std::nullopt;
    return table[static_cast<std::size_t>(index)];
}

}  // namespace

std::optional<GradientDirection> GradientDirectionFor(int colorStyle) {
    return Pick(kDirections, colorStyle);
}

std::optional<ImageStyle> ImageStyleFor(int imageStyle) {
    return Pick(kImageStyles, imageStyle);
}

BackgroundStyle ReadBackgroundStyle(const SettingsFile& settings) {
    return {
        GradientDirectionFor(keys::Read(settings, keys::bk::ColorStyle)),
        ImageStyleFor(keys::Read(settings, keys::bk::ImageStyle)),
    };
}

}  // namespace looks
