#pragma once
// The list on the settings dialog's page "滚动/动态标题二": the items, the selection, the position label and
// the list buttons, as plain state. The page binds its controls to these handlers and shows what they answer.
#include <QString>
#include <QStringList>

class SettingsFile;

namespace marquee {

class MessageEditor {
  public:
    const QStringList& items() const { return items_; }
    int selected() const { return selected_; }  // -1: none
    // The position label: "<selected + 1>/<items>", "0/0" after the clear question.
    const QString& position() const { return position_; }

    // Dialog load: messages 1, 2, ... up to the first empty one or the count, whichever comes first.
    void LoadDialogSettings(const SettingsFile& settings);
    void Load(const QStringList& stored, int count);
    // Dialog save: key i for item i, then MarQueeCount. Returns the new count (the main window takes it at
    // once). May throw SettingsWriteError.
    int SaveDialogSettings(SettingsFile& settings) const;

    // The list's selection changed (also when the dialog is shown).
    void Select(int index);
    // The text the edit box receives for the selected item (empty when none).
    QString SelectedText() const;

    void btn_upClick();
    void btn_downClick();
    void btn_deleteClick();
    // Appends the edit box's text (untrimmed) when it holds more than blanks. Returns true when it did: the
    // page then empties the edit box.
    bool btn_InsertClick(const QString& editText);
    // Replaces the selected item with the edit box's text (also an empty one). Returns true when it did.
    bool btn_editClick(const QString& editText);
    // The edit box's new text.
    static QString btn_separateClick(const QString& editText);
    // After "清除全部滚动信息？": Yes removes every item; the label reads "0/0" whatever the answer.
    void BitBtn_ClearClick(bool yes);
    // Replaces the list with imported messages.
    void Replace(const QStringList& messages);

  private:
    void ShowPosition();

    QStringList items_;
    int selected_ = -1;
    QString position_ = QStringLiteral("0/0");
};

// The clear question of the page (caption "警告", warning icon, Yes and No).
inline constexpr const char* kClearQuestion = QT_TRANSLATE_NOOP("Tickora", "清除全部滚动信息？");
inline constexpr const char* kClearCaption = QT_TRANSLATE_NOOP("Tickora", "警告");
inline constexpr const char* kSeparatorLine = QT_TRANSLATE_NOOP("Tickora", "滚动与动态标题二之间用‖隔开");
// The import and export dialogs' filter.
inline constexpr const char* kFileFilter = QT_TRANSLATE_NOOP("Tickora", "文本文件 (*.txt)");

}  // namespace marquee
