#pragma once
// The order in which OK writes the settings (after the stage being edited): a key bound to a control, a
// label's font, or the message list its page writes itself. Keys keep their lines in an existing js.ini; the
// order decides how a new file reads.
#include <QString>
#include <variant>
#include <vector>

#include "settings/key_catalogue.h"

namespace write_order {

// A key bound to a control, named as keys::At places it.
struct KeyStep {
    QString section;
    QString name;
};
// The font and effect keys of a label section.
struct FontStep {
    const keys::LabelSection* label;
};
// The message lines, then their count.
struct MessagesStep {};

using Step = std::variant<KeyStep, FontStep, MessagesStep>;

// Every step, in writing order.
const std::vector<Step>& Steps();

}  // namespace write_order
