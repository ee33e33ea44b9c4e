/*
 * Keeps the marquee's place in its message list and answers what the window should show. Load,
 * reached through ApplySettings, clamps the count, sets the start position and shows the first
 * message through N_marquee_nextClick. The navigation handlers and Run then move current_ and call
 * Show, which reads the message from the MessageSource, cleans it and splits it. loaded_ records
 * whether the marquee was visible at load, which decides whether MarqueeIdAtClose and
 * WriteCloseState store a position.
 */
#include "display/marquee/marquee_list.h"

#include <QCoreApplication>
#include <algorithm>

#include "settings/key_catalogue.h"
#include "settings/settings_file.h"

namespace marquee {

MessageSource SettingsMessages(const SettingsFile& settings) {
    // The lambdas hold a reference, so each call reads the current value from the file rather than
    // a copy taken here.
    return {[&settings](int n) { return keys::Read(settings, keys::At(keys::marquee::Message, QString::number(n))); },
            [&settings] { return keys::Read(settings, keys::title2::Center); }};
}

MessageSource ListMessages(const QStringList& messages, bool centreTitle2) {
    // The list is captured by value; numbers outside 1..size give an empty text, which Show treats
    // as no message.
    return {[messages](int n) { return n >= 1 && n <= messages.size() ? messages[n - 1] : QString(); },
            [centreTitle2] { return centreTitle2; }};
}

std::span<const MarqueeMenuItem> MarqueeMenuItems() {
    static constexpr MarqueeMenuItem kItems[] = {
        {"N_marquee_pri", "<", QT_TRANSLATE_NOOP("Tickora", "上一个"), MarqueeCommand::Previous},
        {"N_marquee_next", ">", nullptr, MarqueeCommand::Next},
        {"N_marquee_last", ">>", QT_TRANSLATE_NOOP("Tickora", "末一条"), MarqueeCommand::Last},
        {"N_marquee_first", "<<", QT_TRANSLATE_NOOP("Tickora", "第一条"), MarqueeCommand::First},
        {"N_locate", QT_TRANSLATE_NOOP("Tickora", "定位"), nullptr, MarqueeCommand::Locate},
    };
    // The array is static, so the span stays valid for the whole program.
    return kItems;
}

std::optional<ScrollMode> ScrollModeFromSetting(int mode) {
    switch (mode) {
        case 0:
            return ScrollMode::LeftToRight;
        case 1:
            return ScrollMode::RightToLeft;
        case 2:
            return ScrollMode::None;
        default:
            return std::nullopt;
    }
}

MarqueeLoad MarqueeList::ApplySettings(const SettingsFile& settings) {
    MarqueeLoad load = Load(SettingsMessages(settings), keys::Read(settings, keys::marquee::MarQueeCount),
                            keys::Read(settings, keys::sys::MarqueeID), keys::Read(settings, keys::marquee::Visible));
    if (!load.visible)
        return load;
    // A damaged size must not reach the layout; the file keeps what was typed.
    load.size = QSize(keys::Clamp(keys::marquee::Width.spec, keys::Read(settings, keys::marquee::Width)),
                      keys::Clamp(keys::marquee::Height.spec, keys::Read(settings, keys::marquee::Height)));
    load.step = keys::Read(settings, keys::marquee::Step);
    load.delay = keys::Read(settings, keys::marquee::Delay);
    load.scroll = ScrollModeFromSetting(keys::Read(settings, keys::marquee::Mode));
    return load;
}

MarqueeLoad MarqueeList::Load(const MessageSource& messages, int count, int marqueeId, bool visible) {
    // A damaged count must not make the locate menu loop for ever.
    SetCount(count);
    MarqueeLoad load;
    // This tests the clamped count_, so a negative count hides the marquee just as zero does.
    load.visible = visible && count_ != 0;
    loaded_ = load.visible;
    if (!load.visible)
        return load;
    // Any negative start counts as none shown; keeping it at -1 keeps the arithmetic in range.
    current_ = std::max(marqueeId, 0) - 1;
    // Next from current_ = marqueeId - 1 lands on marqueeId itself: MarqueeID 3 gives current 2
    // and shows message 3, while MarqueeID 0 gives -1, which next treats as 0, and shows message
    // 1.
    load.shown = N_marquee_nextClick(messages);
    load.locate = LocateItems(messages, count_);
    load.hint = HintText();
    load.checkedLocate = CheckedLocate(static_cast<int>(load.locate.size()));
    return load;
}

std::optional<Shown> MarqueeList::Show(const MessageSource& messages, int n) {
    // Keys above the count are ignored.
    if (n < 1 || n > count_)
        return std::nullopt;
    const QString message = CleanMessage(messages.message(n));
    if (message.isEmpty())
        return std::nullopt;
    const MessageParts parts = SplitMessage(message);
    Shown shown{parts.marquee, parts.title, false};
    // The centring callback is asked only when the message has a title part, and an unset callback
    // counts as not centred.
    if (parts.title)
        shown.centreTitle2 = messages.centreTitle2 && messages.centreTitle2();
    return shown;
}

std::optional<Shown> MarqueeList::N_marquee_nextClick(const MessageSource& messages) {
    // Example: with count 5, a current of 5 shows nothing, while a current of 2 shows message 3
    // and moves current to 3 only if it was shown.
    const int from = std::max(current_, 0);
    if (from >= count_)
        return std::nullopt;
    auto shown = Show(messages, from + 1);
    if (shown)
        current_ = from + 1;
    return shown;
}

std::optional<Shown> MarqueeList::N_marquee_priClick(const MessageSource& messages) {
    // From current 1 this asks for message 0, which Show refuses, so the position stays where it
    // was.
    auto shown = Show(messages, current_ - 1);
    if (shown)
        current_ -= 1;
    return shown;
}

std::optional<Shown> MarqueeList::N_marquee_lastClick(const MessageSource& messages) {
    // With count 0 this asks for message 0, which Show refuses, but current_ has already been set.
    current_ = count_;
    return Show(messages, current_);
}

std::optional<Shown> MarqueeList::N_marquee_firstClick(const MessageSource& messages) {
    current_ = 1;
    return Show(messages, current_);
}

std::optional<Shown> MarqueeList::LocateClick(const MessageSource& messages, int tag) {
    current_ = tag;
    if (tag > count_)
        return std::nullopt;
    return Show(messages, tag);
}

std::optional<Shown> MarqueeList::Run(MarqueeCommand command, const MessageSource& messages, int tag) {
    switch (command) {
        case MarqueeCommand::Previous:
            return N_marquee_priClick(messages);
        case MarqueeCommand::Next:
            return N_marquee_nextClick(messages);
        case MarqueeCommand::Last:
            return N_marquee_lastClick(messages);
        case MarqueeCommand::First:
            return N_marquee_firstClick(messages);
        case MarqueeCommand::Locate:
            return LocateClick(messages, tag);
    }
    // This is reached only for a value outside the enumerators.
    return std::nullopt;
}

std::optional<Shown> MarqueeList::AfterClear(const MessageSource& messages, bool marqueeVisible, bool autoNext) {
    if (!marqueeVisible || !autoNext)
        return std::nullopt;
    return N_marquee_nextClick(messages);
}

QString MarqueeList::HintText() const {
    // It reads current_ and count_ at the time of the call, so callers must fetch it after a move.
    return QCoreApplication::translate("Tickora", "双击到下一个\n右键更多\n%1/%2").arg(current_).arg(count_);
}

int MarqueeList::CheckedLocate(int itemCount) const {
    return current_ >= 1 && current_ <= itemCount ? current_ : 0;
}

std::optional<int> MarqueeList::MarqueeIdAtClose() const {
    if (!loaded_)
        return std::nullopt;
    return current_;
}

void MarqueeList::SetCount(int count) {
    // Bounding the count keeps the locate menu and the load loop to at most kMaxMessages items.
    count_ = std::clamp(count, 0, kMaxMessages);
}

std::vector<LocateItem> MarqueeList::LocateItems(const MessageSource& messages, int count) {
    std::vector<LocateItem> items;
    // The count is clamped again because this static function takes any count, not only count_.
    const int n = std::clamp(count, 0, kMaxMessages);
    items.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i)
        items.push_back({i, MenuCaption(CleanMessage(messages.message(i)))});
    return items;
}

void WriteCloseState(SettingsFile& settings, const MarqueeList& list, bool lcdTicked) {
    // MarqueeID is written before LCD, so a write that throws there leaves LCD unwritten.
    if (const auto id = list.MarqueeIdAtClose())
        keys::Write(settings, keys::sys::MarqueeID, *id);
    keys::Write(settings, keys::sys::LCD, lcdTicked);
}

}  // namespace marquee
