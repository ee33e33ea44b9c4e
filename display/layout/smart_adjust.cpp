/*
 * Computes a fixed layout for every element from the client size and the measured sizes of their
 * texts at preset font sizes. The titles and the time digits are centred across the width. The two
 * titles and the stage group stack down from a fourteenth of the height, each spaced by one and a
 * half times the measured height above it. The digits start at 19/50 of the height, and the
 * marquee sits below them.
 */
#include "display/layout/smart_adjust.h"

#include <algorithm>

#include "display/layout/adjust_mode.h"
#include "display/layout/layout_texts.h"

namespace layout {

namespace {
constexpr int kTitleFont = 60;
constexpr int kGroupFont = 28;
constexpr int kTimeFont = 128;
}  // namespace

SmartAdjustResult N_smartClick(QSize client, const MeasureAt& measure) {
    const int W = client.width();
    const int H = client.height();
    SmartAdjustResult r;
    r.noteText = text::Shown(text::kNotePlaceholder);

    const QSize title1 = measure(kTitle1, kTitleFont);
    // Example: a client 1400 high puts title 1 at 100; with title 1 measuring 80 high, title 2
    // goes to 100 + 120 = 220.
    const int title1Top = H / 14;
    r.positions[kTitle1] = QPoint(CentredLeft(W, title1.width()), title1Top);
    r.fontSizes[kTitle1] = kTitleFont;

    const QSize title2 = measure(kTitle2, kTitleFont);
    const int title2Top = title1Top + title1.height() * 3 / 2;
    r.positions[kTitle2] = QPoint(CentredLeft(W, title2.width()), title2Top);
    r.fontSizes[kTitle2] = kTitleFont;

    const QSize group = measure(kGroup, kGroupFont);
    const int groupTop = title2Top + title2.height() * 3 / 2;
    const int groupLeft = W / 10;
    r.positions[kGroup] = QPoint(groupLeft, groupTop);
    r.fontSizes[kGroup] = kGroupFont;

    const QSize time = measure(kTime, kTimeFont);
    const int timeTop = H * 19 / 50;
    r.positions[kTime] = QPoint(CentredLeft(W, time.width()), timeTop);
    r.fontSizes[kTime] = kTimeFont;

    // Fixed offsets that do not scale with the window: 10 px from the left and 120 px below the
    // bottom of the digits.
    r.positions[kMarquee] = QPoint(10, timeTop + time.height() + 120);
    r.marqueeWidth = W * 2 / 5;
    r.fontSizes[kMarquee] = kGroupFont;

    // The note is not measured: it starts half the group's width in from the group's left and two
    // group heights below the group's top.
    r.positions[kNote] = QPoint(groupLeft + group.width() / 2, groupTop + 2 * group.height());
    r.fontSizes[kNote] = kGroupFont;

    const QSize schedule = measure(kSchedule, kGroupFont);
    // Right-aligned with a margin of a twentieth of the width, level with title 1. The max keeps a
    // schedule wider than the window from getting a negative left.
    r.positions[kSchedule] = QPoint(std::max(0, W - schedule.width() - W / 20), title1Top);
    r.fontSizes[kSchedule] = kGroupFont;
    return r;
}

}  // namespace layout
