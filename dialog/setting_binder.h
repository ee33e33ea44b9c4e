#pragma once
// Binds the dialog's controls to js.ini by walking the key table: every row that names a control is bound to
// the widget of that objectName in the page forms, in one line by the widget's kind:
//   check box <-> boolean; spin box, slider <-> integer within the row's range; drop-down list, radio group,
//   a row of radio buttons <-> integer item index; radio group <-> boolean (index 1 is true); editable combo
//   box, line edit, file picker <-> text; colour panel <-> colour; hotkey edit <-> shortcut.
// Reads use the row's "Dialog" default. A stored value outside the control's range shows the nearest valid
// one, so saving writes valid values. Rows a page moves itself are left out: the stage keys, the font keys
// and the message list (a list widget).
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <span>
#include <vector>

#include "settings/key_catalogue.h"

class QWidget;
class SettingsFile;

class SettingBinder {
  public:
    // The rows of keys::All().
    explicit SettingBinder(const QList<QWidget*>& forms);
    // The given rows, in their order (another edition's table); a single key is read with its own row's
    // default and range, a family member with the full table's row for it.
    SettingBinder(const QList<QWidget*>& forms, std::span<const keys::Spec* const> rows);

    // Every bound control from the file.
    void Load(const SettingsFile& settings) const;
    // The control of one key to the file; false when the key has no bound control. May throw
    // SettingsWriteError.
    bool Save(SettingsFile& settings, QStringView section, QStringView key) const;

    struct KeyName {
        QString section;
        QString key;
    };
    // The bound keys in table order.
    std::vector<KeyName> boundKeys() const;
    // Controls the table names that no form holds, or whose widget does not fit the key's kind.
    const QStringList& problems() const { return problems_; }

  private:
    struct Binding {
        KeyName name;
        std::function<void(const SettingsFile&)> load;
        std::function<void(SettingsFile&)> save;
    };
    void BindRow(const keys::Spec& row, const QList<QWidget*>& forms);
    bool Bind(const keys::Spec& row, const QString& section, const QString& key, const QList<QWidget*>& widgets);
    const Binding* Lookup(QStringView section, QStringView key) const;

    std::vector<Binding> bindings_;
    QStringList problems_;
};
