/*
 * Reads the window-mode settings and turns them, together with the screen and the measured label
 * sizes, into a WindowModeResult. The result holds the window's geometry, which elements and menu
 * items show, where each element sits and how much room its text has. ApplyWindowMode takes what
 * ReadWindowModeSettings returns and branches on the normalised mode. Time only sizes the window
 * to the digits. Full screen and custom size fill or place the window, lay out the button bar,
 * then run PlaceElements and FitLabels in that order, because FitLabels reads the positions and
 * bar just set. The button-bar, button-toggle and monitor helpers are also called by the window
 * directly.
 */
#include "display/layout/window_mode.h"

#include <algorithm>
#include <limits>

#include "display/layout/layout_texts.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"

namespace layout {

namespace {

// The lower bound first, then the upper: when they cross, the upper wins.
int Clamp(int value, int low, int high) {
    return std::min(std::max(value, low), high);
}

int Centred(int outer, int inner) {
    return (outer - inner) / 2;
}

int NormalisedMode(int mode) {
    // Any other value, including an out-of-range number from a hand-edited file, becomes full
    // screen.
    return (mode == kTimeOnly || mode == kCustomSize) ? mode : kFullScreen;
}

// A hand-edited size must not leave the window unmapped (X rejects sizes of 0 or above 32767) or too small
// to find: nonsense takes the default, the rest stays between a usable minimum and the monitor.
int UsableExtent(std::optional<int> stored, int screenExtent, int minimum) {
    // Example: on a 1920-wide screen, a missing width gives 960, a stored 0 or -5 also gives 960,
    // and a stored 5000 gives 1920. If the minimum exceeds the screen, the screen's extent wins.
    const int value = stored.value_or(screenExtent / 2);
    if (value <= 0)
        return screenExtent / 2;
    return Clamp(value, minimum, screenExtent);
}

// The opacity range the settings dialog offers; below it the window is all but invisible and cannot be
// found again to fix the setting.
constexpr int kMinAlpha = 60;
constexpr int kMaxAlpha = 255;

void PlaceElements(const WindowModeSettings& s, const WindowModeInput& in, WindowModeResult& r) {
    const int W = r.geometry.width();
    const int H = r.geometry.height();
    const auto& size = in.sizes;
    // An empty optional means nothing was saved for that tag in this mode, so the given default is
    // used.
    const auto stored = [&](const std::array<std::optional<int>, kTagCount>& values, int tag, int def) {
        return values[tag].value_or(def);
    };
    const auto centredLeft = [&](int tag) { return Centred(W, size[tag].width()); };

    // Time digits: not clamped.
    const int timeTop = stored(s.storedTop, kTime, Centred(H, size[kTime].height()));
    // With centring on, the stored left is ignored; the top still comes from the settings.
    const int timeLeft = s.centre.time ? centredLeft(kTime) : stored(s.storedLeft, kTime, centredLeft(kTime));
    r.positions[kTime] = QPoint(timeLeft, timeTop);

    // Example: a stored top of 3 is raised to 10, and a stored left of 1500 in a 1920-wide window
    // is cut to 960, half the width.
    const int title1Top = Clamp(stored(s.storedTop, kTitle1, 50), 10, H);
    const int title1Left =
        s.centre.title1 ? centredLeft(kTitle1) : Clamp(stored(s.storedLeft, kTitle1, centredLeft(kTitle1)), 5, W / 2);
    r.positions[kTitle1] = QPoint(title1Left, title1Top);

    // The default hangs from title 1's resolved top and measured height, so title 1 must be placed
    // first.
    const int title2Top = Clamp(stored(s.storedTop, kTitle2, title1Top + size[kTitle1].height() + 100), 0, H);
    const int title2Left =
        s.centre.title2 ? centredLeft(kTitle2) : Clamp(stored(s.storedLeft, kTitle2, centredLeft(kTitle2)), 5, W / 2);
    r.positions[kTitle2] = QPoint(title2Left, title2Top);

    // The note and the group take their stored places unclamped, so a saved place outside the
    // window stays outside.
    r.positions[kNote] =
        QPoint(stored(s.storedLeft, kNote, 20), stored(s.storedTop, kNote, title2Top + size[kTitle2].height() + 150));
    r.positions[kGroup] = QPoint(stored(s.storedLeft, kGroup, 20), stored(s.storedTop, kGroup, 300));

    // The GIF's default hangs from the bottom of the monitor, not of the window.
    r.positions[kGif] = QPoint(Clamp(stored(s.storedLeft, kGif, 0), 0, W),
                               Clamp(stored(s.storedTop, kGif, in.screen.height() - size[kGif].height()), 0, H));

    // In a window narrower than 310 the bounds cross, and the left becomes W - 300.
    r.positions[kMarquee] =
        QPoint(Clamp(stored(s.storedLeft, kMarquee, 100), 10, W - 300),
               Clamp(stored(s.storedTop, kMarquee, timeTop + size[kTime].height() + 100), 0, H - 150));

    // The schedule line in the top right corner, kept on the window.
    r.positions[kSchedule] = QPoint(Clamp(stored(s.storedLeft, kSchedule, W * 3 / 4), 0, W - 40),
                                    Clamp(stored(s.storedTop, kSchedule, 20), 0, H - 20));
}

// The room each label's text has. A window keeps a small margin on either side; the digits end above the
// button bar, by as much as they start below the top when centred.
void FitLabels(const WindowModeSettings& s, const WindowModeInput& in, WindowModeResult& r) {
    // Time only has no window to fit into: the digits get the screen, less a fortieth of its width
    // on each side, at the font size from the settings.
    if (r.showMode == kTimeOnly) {
        const int margin = in.screen.width() / 40;
        r.fits[kTime] = {QSize(in.screen.width() - 2 * margin, in.screen.height()), s.timeOnlyFontSize};
        return;
    }
    const int W = r.geometry.width();
    const int H = r.geometry.height();
    const int margin = W / 40;
    // Without a button bar the digits may reach the window's bottom.
    const int barTop = r.buttons ? r.buttons->topLeft[0].y() : H;
    // With no stored top, the digits are taken to start as far below the top as the bar is above
    // the bottom. Example: W 1920, H 1080, bar at 940 gives top 140 and a box 1824 by 940 - 48 -
    // 140 = 752. The max keeps the height at least 1.
    const int timeTop = s.storedTop[kTime].value_or(H - barTop);
    r.fits[kTime].box = QSize(W - 2 * margin, std::max(1, barTop - margin - timeTop));
    r.fits[kTitle1].box = QSize(W - 2 * margin, H);
    r.fits[kTitle2].box = QSize(W - 2 * margin, H);
    for (const int tag : {kNote, kGroup, kSchedule}) {
        // An element without a position counts as at the left edge, and the box never narrows
        // below a quarter of the width.
        const int left = r.positions[tag] ? std::max(0, r.positions[tag]->x()) : 0;
        r.fits[tag].box = QSize(std::max(W / 4, W - left - margin), H);
    }
}

void ApplyFullOrCustom(const WindowModeSettings& s, const WindowModeInput& in, WindowModeResult& r) {
    const QRect& screen = in.screen;
    if (r.showMode == kFullScreen) {
        r.geometry = screen;
    } else {
        const int width = UsableExtent(s.width, screen.width(), kMinCustomSize.width());
        const int height = UsableExtent(s.height, screen.height(), kMinCustomSize.height());
        const int left = Clamp(s.leftUser.value_or(5), 0, screen.width());
        const int top = Clamp(s.topUser.value_or(5), 0, screen.height());
        // An empty screen list falls back to the primary screen alone, so BringOntoScreens always
        // has a screen to use.
        const QList<QRect> screens = in.screens.isEmpty() ? QList<QRect>{screen} : in.screens;
        // With fillsScreen false the window keeps its size and is only shifted onto the screen
        // that holds its centre or overlaps it most.
        r.geometry = BringOntoScreens(QRect(screen.x() + left, screen.y() + top, width, height), screens, false);
    }
    r.backgroundVisible = true;
    r.colourKey = false;
    // Laid out before FitLabels, which takes the first button's top as the digits' lower limit.
    r.buttons = LayoutButtons(r.geometry.size(), s.buttonScale);
    r.visible[kTitle1] = true;
    r.visible[kTitle2] = true;
    r.visible[kNote] = true;
    r.visible[kGroup] = s.group;
    r.visible[kTime] = true;
    r.smartItemVisible = true;
    r.buttonItemVisible = true;
    r.timeLabelHint = text::Shown(text::kTimeHintPause);
    r.loadGif = true;
    r.adjustItemVisible = true;
    r.adjustItemTicked = false;
    PlaceElements(s, in, r);
    FitLabels(s, in, r);
}

void ApplyTimeOnly(const WindowModeSettings& s, const WindowModeInput& in, WindowModeResult& r) {
    for (int tag : {kTitle1, kTitle2, kNote, kGroup, kMarquee, kGif, kSchedule})
        r.visible[tag] = false;
    r.visible[kTime] = true;
    r.buttonsVisible = false;
    r.buttonItemTicked = false;
    r.smartItemVisible = false;
    // The window is exactly the digits' size, so the digits sit at its top-left.
    r.positions[kTime] = QPoint(0, 0);
    const QSize size = in.sizes[kTime];
    r.adjustItemVisible = false;
    r.buttonItemVisible = false;
    const QRect& screen = in.screen;
    // Centred on the screen by default. The clamp keeps the digits wholly on the screen, measured
    // from the screen's own top-left; if the digits are larger than the screen, the upper bound
    // wins.
    const int left = Clamp(s.left.value_or(Centred(screen.width(), size.width())), 0, screen.width() - size.width());
    const int top = Clamp(s.top.value_or(Centred(screen.height(), size.height())), 0, screen.height() - size.height());
    r.geometry = QRect(QPoint(screen.x() + left, screen.y() + top), size);
    r.timeLabelHint = text::Shown(text::kTimeHintStartStop);
    FitLabels(s, in, r);
    if (s.transparentWhenOnlyTime) {
        r.backgroundVisible = false;
        // The window colour is the font colour with its RGB bits inverted, so the colour key never
        // matches the digits. Example: white digits 0xFFFFFF give black 0x000000.
        r.windowColour = QColor::fromRgb(in.timeFontColour.rgb() ^ 0xFFFFFFu);
        r.colourKey = true;
    } else {
        r.backgroundVisible = true;
        r.colourKey = false;
    }
}

}  // namespace

WindowModeSettings ReadWindowModeSettings(const SettingsFile& f) {
    namespace sys = keys::sys;
    using keys::At;
    WindowModeSettings s;
    // Normalised here and again in ApplyWindowMode, so a settings struct built another way is
    // covered too.
    s.showMode = NormalisedMode(keys::Read(f, sys::ShowMode));
    s.width = ReadOptionalInt(f, At(sys::Width));
    s.height = ReadOptionalInt(f, At(sys::Height));
    s.leftUser = ReadOptionalInt(f, At(sys::Left_user));
    s.topUser = ReadOptionalInt(f, At(sys::Top_user));
    s.left = ReadOptionalInt(f, At(sys::Left));
    s.top = ReadOptionalInt(f, At(sys::Top));
    s.transparentWhenOnlyTime = keys::Read(f, sys::TransparentWhenOnlyTime);
    s.transparent = keys::Read(f, sys::Transparent);
    s.canotBemini = keys::Read(f, sys::CanotBemini);
    s.group = keys::Read(f, sys::Group);
    s.centre = ReadCentreSwitches(f);
    s.colorStyle = keys::Read(f, keys::bk::ColorStyle);
    s.imageStyle = keys::Read(f, keys::bk::ImageStyle);
    // The button scale is a percentage kept within 50 to 400, and the time-only font size within 0
    // to 1000.
    s.buttonScale = Clamp(keys::Read(f, sys::ButtonScale), 50, 400);
    s.timeOnlyFontSize = Clamp(keys::Read(f, keys::timelabel::TimeOnlySize), 0, 1000);
    // Only the modes with elements read positions, and the mode digit selects this mode's saved
    // set, the same keys SaveLayout writes.
    if (s.showMode != kTimeOnly) {
        const QChar mode = QChar(u'0' + s.showMode);
        for (const PositionKeys& row : PositionKeyTable()) {
            s.storedTop[row.tag] = ReadOptionalInt(f, At(*row.top, mode));
            s.storedLeft[row.tag] = ReadOptionalInt(f, At(*row.left, mode));
        }
    }
    return s;
}

bool HintsEnabled(const SettingsFile& settings) {
    return keys::Read(settings, keys::sys::Hint);
}

ButtonBar LayoutButtons(QSize client, int scale) {
    const int W = client.width();
    // Below 600 px wide, the margins shrink from a tenth to a thirteenth of the width and the
    // standard button from 70 to 58 px.
    const bool narrow = W < 600;
    const int margin = narrow ? W / 13 : W / 10;
    ButtonBar bar;
    const int standard = narrow ? 58 : 70;
    // A larger bar leaves at least a third of a button between buttons, and never drops below the standard.
    const int roomy = (W - 2 * margin) * 3 / (3 * kButtonCount + 5);
    // A request is capped by what fits at roomy but never drops below 100. A request under 100
    // skips both limits and is kept as asked.
    bar.scale = std::max(100, std::min(scale, roomy * 100 / standard));
    if (scale < 100)
        bar.scale = scale;
    bar.width = standard * bar.scale / 100;
    bar.height = 25 * bar.scale / 100;
    // Whatever remains of the inner width is split into five gaps; it goes negative when the
    // buttons are too wide.
    const int gap = (W - 2 * margin - kButtonCount * bar.width) / 5;
    // The bar's top is at 87% of the client height.
    const int top = client.height() * 87 / 100;
    for (int i = 0; i < kButtonCount; ++i)
        bar.topLeft[i] = QPoint(margin + i * (bar.width + gap), top);
    // Fits only if the first two buttons are at least 5 px apart, so a gap below 5, or a negative
    // one, gives false.
    bar.fits = bar.topLeft[1].x() >= bar.topLeft[0].x() + bar.width + 5;
    return bar;
}

std::optional<ButtonToggle> N_buttonClick(int showMode, bool ticked) {
    // Time only has no buttons, so nothing is toggled or written.
    if (showMode == kTimeOnly)
        return std::nullopt;
    const bool now = !ticked;
    return ButtonToggle{now, WriteOf(keys::At(keys::sys::ShowButtons), now)};
}

WindowModeResult ApplyWindowMode(const WindowModeSettings& s, const WindowModeInput& in) {
    WindowModeResult r;
    r.showMode = NormalisedMode(s.showMode);
    if (r.showMode == kTimeOnly) {
        ApplyTimeOnly(s, in, r);
    } else {
        ApplyFullOrCustom(s, in, r);
    }
    // Example: a stored opacity of 10 gives alpha 60, and 300 gives 255.
    r.alpha = Clamp(s.transparent, kMinAlpha, kMaxAlpha);
    // Full screen never blends or floats. In the other modes the CanotBemini setting keeps the
    // window on top, hides its taskbar button and removes the minimise item.
    r.alphaBlend = r.showMode != kFullScreen;
    const bool floating = r.showMode != kFullScreen && s.canotBemini;
    r.stayOnTop = floating;
    r.hideTaskbarButton = floating;
    r.miniItemVisible = !floating;
    r.colorStyle = s.colorStyle;
    r.imageStyle = s.imageStyle;
    return r;
}

bool SecondMonitorSwitch(bool twoDesktop, int showMode, int monitorCount) {
    // The switch applies only in full screen with exactly two monitors.
    return twoDesktop && showMode == kFullScreen && monitorCount == 2;
}

std::optional<QRect> PlaceOnSecondMonitor(bool switchOn, const QList<QRect>& screens) {
    // screens[1] is taken as the second monitor, so the order of the list decides which one that
    // is.
    if (!switchOn || screens.size() < 2)
        return std::nullopt;
    return screens[1];
}

QRect BringOntoScreens(const QRect& window, const QList<QRect>& screens, bool fillsScreen) {
    if (screens.isEmpty())
        return window;
    // A window whose centre lies on a screen stays where it is, or is given that whole screen when
    // it is meant to fill it.
    const QPoint centre = window.center();
    for (const QRect& s : screens) {
        if (s.contains(centre))
            return fillsScreen ? s : window;
    }
    // Otherwise the screen with the largest overlap wins; on a tie the earlier screen stays, and
    // with no overlap at all the first screen is used.
    QRect target = screens.front();
    long long best = 0;
    for (const QRect& s : screens) {
        const QRect overlap = s.intersected(window);
        const long long area = static_cast<long long>(overlap.width()) * overlap.height();
        if (area > best) {
            best = area;
            target = s;
        }
    }
    if (fillsScreen)
        return target;
    QRect moved = window;
    // The min runs before the max, so a window larger than the screen aligns with its left and top
    // edges. Example: x 2500 and width 800 onto a screen spanning 0 to 1920 gives left 1120.
    const int left = std::max(std::min(window.x(), target.x() + target.width() - window.width()), target.x());
    const int top = std::max(std::min(window.y(), target.y() + target.height() - window.height()), target.y());
    moved.moveTopLeft(QPoint(left, top));
    return moved;
}

bool FloatsAboveShows(int showMode, bool stayOnTop) {
    // Only the time-only window counts as floating above shows, and only with stay-on-top set.
    return showMode == kTimeOnly && stayOnTop;
}

}  // namespace layout
