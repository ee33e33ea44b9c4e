#pragma once
// The background's fixed style, chosen once per settings load from [BK] ColorStyle and ImageStyle.
// The numbers follow the settings dialog's alphabetical item lists; a value outside a table leaves
// that part of the style unchanged.
#include <optional>

class SettingsFile;

namespace looks {

enum class GradientDirection {
    gdBigSquareBox,
    gdDiagonalDown,
    gdDiagonalUp,
    gdHorizontalBox,
    gdHorizontalCenter,
    gdHorizontalEnd,
    gdSquareBox,
    gdVerticalBox,
    gdVerticalCenter,
    gdVerticalEnd,
};

enum class ImageStyle { isCenter, isClip, isFill, isStretch, isTiled };

std::optional<GradientDirection> GradientDirectionFor(int colorStyle);
std::optional<ImageStyle> ImageStyleFor(int imageStyle);

struct BackgroundStyle {
    std::optional<GradientDirection> direction;  // nothing: keep the current direction
    std::optional<ImageStyle> imageStyle;        // nothing: keep the current picture style
};
BackgroundStyle ReadBackgroundStyle(const SettingsFile& settings);

}  // namespace looks
