#pragma once
// One marquee message: its marquee part and the optional dynamic second title after the first "‖",
// and the limits every message list keeps to.
#include <QString>
#include <optional>

namespace marquee {

inline constexpr char16_t kSeparator = u'\u2016';  // "‖"
inline constexpr int kTitleLimit = 100;            // characters of the title part that are shown

// js.ini gives back at most this many characters of a value, so a longer message could not survive a save.
inline constexpr int kMaxMessageChars = 2047;
// More messages than anyone steps through; it bounds the locate menu and what a damaged count can ask for.
inline constexpr int kMaxMessages = 9999;

struct MessageParts {
    QString marquee;
    std::optional<QString> title;  // set when the message holds "‖": the text after the first one, cut to 100
    bool operator==(const MessageParts&) const = default;
};
// Only the first "‖" splits; a further one belongs to the title part.
MessageParts SplitMessage(const QString& message);

// A message as the list keeps it: control characters and byte-order marks dropped, tabs and line or paragraph
// separators made blanks, cut to
// kMaxMessageChars without splitting a surrogate pair.
QString CleanMessage(const QString& text);

// A message as a menu item shows it: '&' doubled so it is no mnemonic, cut to `limit` characters with "…".
QString MenuCaption(const QString& message, int limit = 80);

}  // namespace marquee
