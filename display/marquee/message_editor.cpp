/*
 * Holds the settings dialog's marquee message list as plain state. LoadDialogSettings or Load fill
 * items_ from js.ini, the button handlers edit items_ and selected_, and SaveDialogSettings writes
 * them back. Every change to the selection or to the item count goes through Select or
 * ShowPosition, so position_ stays in step with the list.
 */
#include "display/marquee/message_editor.h"

#include <algorithm>

#include "display/marquee/message_text.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"

namespace marquee {

void MessageEditor::LoadDialogSettings(const SettingsFile& settings) {
    const int count = std::clamp(keys::ReadDialog(settings, keys::marquee::MarQueeCount), 0, kMaxMessages);
    QStringList stored;
    for (int n = 1; n <= count; ++n) {
        const QString message = keys::ReadDialog(settings, keys::At(keys::marquee::Message, QString::number(n)));
        // Reading stops at the first empty message, so a gap hides every message after it.
        if (message.isEmpty())
            break;
        stored << message;
    }
    Load(stored, count);
}

void MessageEditor::Load(const QStringList& stored, int count) {
    items_.clear();
    const int n = std::clamp(count, 0, kMaxMessages);
    for (int i = 0; i < n && i < stored.size(); ++i) {
        const QString message = CleanMessage(stored[i]);
        // A stored message that cleans to nothing also ends the list here, unlike Replace, which
        // keeps such a message.
        if (message.isEmpty())
            break;
        items_ << message;
    }
    Select(-1);
}

int MessageEditor::SaveDialogSettings(SettingsFile& settings) const {
    const int count = static_cast<int>(items_.size());
    for (int i = 0; i < count; ++i)
        keys::Write(settings, keys::At(keys::marquee::Message, QString::number(i + 1)), items_[i]);
    // The count is written after the messages, so a write that throws leaves the old count in
    // place.
    keys::Write(settings, keys::marquee::MarQueeCount, count);
    return count;
}

void MessageEditor::Select(int index) {
    // Any index outside the list clears the selection; ShowPosition then reads, for example, "3/5"
    // for index 2 of five items and "0/5" for none.
    selected_ = index >= 0 && index < items_.size() ? index : -1;
    ShowPosition();
}

QString MessageEditor::SelectedText() const {
    return selected_ >= 0 ? items_[selected_] : QString();
}

void MessageEditor::btn_upClick() {
    if (selected_ <= 0)
        return;
    // The selection follows the moved item.
    items_.swapItemsAt(selected_, selected_ - 1);
    Select(selected_ - 1);
}

void MessageEditor::btn_downClick() {
    if (selected_ < 0 || selected_ + 1 >= items_.size())
        return;
    items_.swapItemsAt(selected_, selected_ + 1);
    Select(selected_ + 1);
}

void MessageEditor::btn_deleteClick() {
    if (selected_ < 0)
        return;
    items_.removeAt(selected_);
    Select(-1);
}

bool MessageEditor::btn_InsertClick(const QString& editText) {
    if (editText.trimmed().isEmpty() || items_.size() >= kMaxMessages)
        return false;
    // Only the check trims; the stored text keeps its blanks. The selection stays, and the label
    // is updated for the new size.
    items_ << CleanMessage(editText);
    ShowPosition();
    return true;
}

bool MessageEditor::btn_editClick(const QString& editText) {
    if (selected_ < 0)
        return false;
    items_[selected_] = CleanMessage(editText);
    return true;
}

QString MessageEditor::btn_separateClick(const QString& editText) {
    return editText + QChar(kSeparator);
}

void MessageEditor::BitBtn_ClearClick(bool yes) {
    if (yes) {
        items_.clear();
        selected_ = -1;
    }
    position_ = QStringLiteral("0/0");
}

void MessageEditor::Replace(const QStringList& messages) {
    items_.clear();
    for (const QString& message : messages) {
        if (items_.size() >= kMaxMessages)
            break;
        items_ << CleanMessage(message);
    }
    Select(-1);
}

void MessageEditor::ShowPosition() {
    position_ = QStringLiteral("%1/%2").arg(selected_ + 1).arg(items_.size());
}

}  // namespace marquee
