#pragma once
// The marquee's message list on the main window: which message is shown, the steps through the list, the
// hint and the locate submenu, and its step of the settings load. Plain state and answers; the window puts
// them on the marquee widget, the second title and the menu.
//
// Messages are read where they live (js.ini [Marquee] "1", "2", ...) each time one is shown, through a
// MessageSource, so a test can hand in a plain list.
//
// Rules of the list:
//  - Showing message n shows nothing when it is empty or missing; the marquee keeps its text and the hint its
//    number. Otherwise the marquee takes the part before the first "‖" and, when there is one, the second title
//    the (at most 100) characters after it.
//  - Next: only while current < count (a negative current counts as 0); moves only when the message was shown.
//    Previous: moves only when the message was shown (there is no message 0). First, last and locate move the
//    current number even when the message they land on is empty.
//  - The hint follows every shown message: "双击到下一个\n右键更多\n<current>/<count>".
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "display/marquee/message_text.h"

class SettingsFile;

namespace marquee {

// Where the messages are read when one is shown.
struct MessageSource {
    std::function<QString(int n)> message;  // message n (1-based); empty when there is none
    std::function<bool()> centreTitle2;     // [Title2] Center
};
// The messages of js.ini; the settings file must outlive the source.
MessageSource SettingsMessages(const SettingsFile& settings);
// A plain list: message n is messages[n - 1].
MessageSource ListMessages(const QStringList& messages, bool centreTitle2 = false);

enum class ScrollMode { LeftToRight = 0, RightToLeft = 1, None = 2 };
// [Marquee] Mode; any other value leaves the scroll mode as it was.
std::optional<ScrollMode> ScrollModeFromSetting(int mode);

// What the window shows after a message was shown.
struct Shown {
    QString marqueeText;
    std::optional<QString> title2Text;  // set: Title2 takes it (and is centred when centreTitle2)
    bool centreTitle2 = false;
    bool operator==(const Shown&) const = default;
};

// One radio item of the locate submenu, in message order.
struct LocateItem {
    int tag = 0;      // the message number
    QString caption;  // the message, as a menu shows it
};

// The marquee step of the settings load.
struct MarqueeLoad {
    bool visible = false;  // Visible and at least one message; nothing below is set otherwise
    QSize size;            // Width, Height
    int step = 1;
    int delay = 100;
    std::optional<ScrollMode> scroll;  // empty: leave the scroll mode as it is
    std::optional<Shown> shown;        // the message MarqueeID, when it could be shown
    QString hint;
    std::vector<LocateItem> locate;
    int checkedLocate = 0;  // the locate item to tick; 0 for none
};

// The marquee's right-click menu PopupMenu1, top to bottom; the locate item holds the submenu.
enum class MarqueeCommand { Previous, Next, Last, First, Locate };
struct MarqueeMenuItem {
    const char* name;     // object name
    const char* caption;  // UTF-8
    const char* hint;     // nullptr for none
    MarqueeCommand command;
};
std::span<const MarqueeMenuItem> MarqueeMenuItems();

class MarqueeList {
  public:
    int count() const { return count_; }
    int current() const { return current_; }
    bool loaded() const { return loaded_; }

    // The marquee step of ApplySettings. The window then loads the marquee's font from [Marquee], applies
    // the answer and gives Title2 the marquee's right-click menu.
    MarqueeLoad ApplySettings(const SettingsFile& settings);
    // The same over a plain message list (tests, the settings dialog's preview).
    MarqueeLoad Load(const MessageSource& messages, int count, int marqueeId, bool visible);

    // The navigation handlers; each answers what to show, or nothing when nothing is shown.
    std::optional<Shown> N_marquee_nextClick(const MessageSource& messages);
    std::optional<Shown> N_marquee_priClick(const MessageSource& messages);
    std::optional<Shown> N_marquee_lastClick(const MessageSource& messages);
    std::optional<Shown> N_marquee_firstClick(const MessageSource& messages);
    std::optional<Shown> LocateClick(const MessageSource& messages, int tag);
    // One of the menu's commands (the locate item takes the chosen item's tag).
    std::optional<Shown> Run(MarqueeCommand command, const MessageSource& messages, int tag = 0);
    // The start command cleared the display after a stop: the next message when the marquee is visible and
    // [Marquee] AutoNext is on.
    std::optional<Shown> AfterClear(const MessageSource& messages, bool marqueeVisible, bool autoNext);

    // "双击到下一个\n右键更多\n<current>/<count>".
    QString HintText() const;
    // The locate item to tick after a message was shown; 0 when the submenu has fewer items.
    int CheckedLocate(int itemCount) const;

    // What the window writes to [SYSTEM] MarqueeID when it closes: the current message number once the
    // marquee was loaded; nothing while it never was (MarqueeID keeps what the dialog stored).
    std::optional<int> MarqueeIdAtClose() const;
    // The dialog saved the list: its new size.
    void SetCount(int count);

    // The locate submenu's items for messages 1 .. count.
    static std::vector<LocateItem> LocateItems(const MessageSource& messages, int count);

  private:
    std::optional<Shown> Show(const MessageSource& messages, int n);

    int count_ = 0;
    int current_ = 0;
    bool loaded_ = false;
};

// The close step: [SYSTEM] MarqueeID (when the list says so) and [SYSTEM] LCD. May throw SettingsWriteError.
void WriteCloseState(SettingsFile& settings, const MarqueeList& list, bool lcdTicked);

}  // namespace marquee
