#include "dialog/setting_binder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <climits>

#include "desktop/shortcut_text.h"
#include "dialog/colour_panel.h"
#include "dialog/file_name_edit.h"
#include "dialog/hotkey_edit.h"
#include "dialog/radio_group.h"
#include "settings/settings_file.h"

namespace {

using keys::Kind;

// Where one key lives and how the dialog reads it.
struct BoundKey {
    QString section;
    QString name;
    const keys::Spec* spec;

    template <class T>
    keys::Ref<T> At() const {
        return {section, name, spec};
    }
    int ReadInt(const SettingsFile& s) const { return keys::ReadDialog(s, At<keys::Int>()); }
    bool ReadBool(const SettingsFile& s) const { return keys::ReadDialog(s, At<keys::Bool>()); }
    QString ReadText(const SettingsFile& s) const { return keys::ReadDialog(s, At<keys::Text>()); }
    void WriteInt(SettingsFile& s, int v) const { s.WriteInteger(section, name, v); }
    void WriteBool(SettingsFile& s, bool v) const { s.WriteBool(section, name, v); }
    void WriteText(SettingsFile& s, const QString& v) const { keys::Write(s, At<keys::Text>(), v); }
    // The nearest index a list of `count` items can show.
    int Index(int value, int count) const { return qBound(0, keys::Clamp(*spec, value), qMax(0, count - 1)); }
};

struct Accessors {
    std::function<void(const SettingsFile&)> load;
    std::function<void(SettingsFile&)> save;
};

template <class W>
W* As(QWidget* w) {
    return qobject_cast<W*>(w);
}

void SetRange(const BoundKey& k, auto* w) {
    if (k.spec->hasRange())
        w->setRange(k.spec->min, k.spec->max);
    else
        w->setRange(INT_MIN, INT_MAX);
}

// One widget's accessors for the key, or nothing when the widget does not fit the key's kind.
std::optional<Accessors> BindOne(const BoundKey& k, QWidget* w) {
    switch (k.spec->kind) {
        case Kind::Boolean:
            if (auto* c = As<QCheckBox>(w))
                return Accessors{[=](const SettingsFile& s) { c->setChecked(k.ReadBool(s)); },
                                 [=](SettingsFile& s) { k.WriteBool(s, c->isChecked()); }};
            if (auto* g = As<RadioGroup>(w))
                return Accessors{[=](const SettingsFile& s) { g->setItemIndex(k.ReadBool(s) ? 1 : 0); },
                                 [=](SettingsFile& s) { k.WriteBool(s, g->itemIndex() == 1); }};
            break;
        case Kind::Integer:
            if (auto* b = As<QSpinBox>(w)) {
                SetRange(k, b);
                return Accessors{[=](const SettingsFile& s) { b->setValue(k.ReadInt(s)); },
                                 [=](SettingsFile& s) { k.WriteInt(s, b->value()); }};
            }
            if (auto* b = As<QSlider>(w)) {
                SetRange(k, b);
                return Accessors{[=](const SettingsFile& s) { b->setValue(k.ReadInt(s)); },
                                 [=](SettingsFile& s) { k.WriteInt(s, b->value()); }};
            }
            if (auto* c = As<QComboBox>(w); c && !c->isEditable())
                return Accessors{[=](const SettingsFile& s) { c->setCurrentIndex(k.Index(k.ReadInt(s), c->count())); },
                                 [=](SettingsFile& s) {
                                     if (c->currentIndex() >= 0)
                                         k.WriteInt(s, c->currentIndex());
                                 }};
            if (auto* g = As<RadioGroup>(w))
                return Accessors{[=](const SettingsFile& s) { g->setItemIndex(k.Index(k.ReadInt(s), g->count())); },
                                 [=](SettingsFile& s) {
                                     if (g->itemIndex() >= 0)
                                         k.WriteInt(s, g->itemIndex());
                                 }};
            break;
        case Kind::Colour:
            if (auto* p = As<ColourPanel>(w))
                return Accessors{[=](const SettingsFile& s) { p->setValue(k.ReadInt(s)); },
                                 [=](SettingsFile& s) { k.WriteInt(s, p->value()); }};
            break;
        case Kind::Text:
        case Kind::FileName:
            if (auto* e = As<QLineEdit>(w))
                return Accessors{[=](const SettingsFile& s) { e->setText(k.ReadText(s)); },
                                 [=](SettingsFile& s) { k.WriteText(s, e->text()); }};
            if (auto* f = As<FileNameEdit>(w))
                return Accessors{[=](const SettingsFile& s) { f->setText(k.ReadText(s)); },
                                 [=](SettingsFile& s) { k.WriteText(s, f->text()); }};
            if (auto* c = As<QComboBox>(w); c && c->isEditable())
                return Accessors{[=](const SettingsFile& s) { c->setEditText(k.ReadText(s)); },
                                 [=](SettingsFile& s) { k.WriteText(s, c->currentText()); }};
            break;
        case Kind::Shortcut:
            if (auto* h = As<HotkeyEdit>(w))
                return Accessors{[=](const SettingsFile& s) { h->setShortcut(TextToShortcut(k.ReadText(s))); },
                                 [=](SettingsFile& s) { k.WriteText(s, ShortcutToText(h->shortcut())); }};
            break;
        case Kind::FontStyle:
            break;
    }
    return std::nullopt;
}

// A row of radio buttons, one per value (ShowMode): the value checks its button; with none checked
// nothing is written.
Accessors BindButtons(const BoundKey& k, const QList<QRadioButton*>& buttons) {
    return {[=](const SettingsFile& s) { buttons[k.Index(k.ReadInt(s), int(buttons.size()))]->setChecked(true); },
            [=](SettingsFile& s) {
                for (qsizetype i = 0; i < buttons.size(); ++i) {
                    if (buttons[i]->isChecked()) {
                        k.WriteInt(s, int(i));
                        return;
                    }
                }
            }};
}

QWidget* FindControl(const QList<QWidget*>& forms, const QString& name) {
    for (QWidget* form : forms) {
        if (form->objectName() == name)
            return form;
        if (auto* w = form->findChild<QWidget*>(name))
            return w;
    }
    return nullptr;
}

bool MovedByPage(const keys::Spec& row) {
    return row.shape == keys::Shape::Stage || row.shape == keys::Shape::StageFamily || row.shape == keys::Shape::Font;
}

}  // namespace

SettingBinder::SettingBinder(const QList<QWidget*>& forms) {
    for (const keys::Spec& row : keys::All()) {
        if (row.control != nullptr && !MovedByPage(row))
            BindRow(row, forms);
    }
}

SettingBinder::SettingBinder(const QList<QWidget*>& forms, std::span<const keys::Spec* const> rows) {
    for (const keys::Spec* row : rows) {
        if (row->control != nullptr && !MovedByPage(*row))
            BindRow(*row, forms);
    }
}

void SettingBinder::BindRow(const keys::Spec& row, const QList<QWidget*>& forms) {
    const QStringList names = QString::fromLatin1(row.control).split(u',');
    QList<QWidget*> widgets;
    for (const QString& name : names) {
        QWidget* w = FindControl(forms, name);
        if (w == nullptr) {
            problems_ << name + QStringLiteral(": no such control");
            return;
        }
        if (As<QListWidget>(w))
            return;  // the message list is moved by its page
        widgets << w;
    }
    const QString section = QString::fromLatin1(row.section);
    if (row.suffixes == nullptr) {
        Bind(row, section, QString::fromLatin1(row.key), widgets);
        return;
    }
    const QString suffixes = QString::fromLatin1(row.suffixes);
    if (suffixes.size() != widgets.size()) {
        problems_ << QString::fromLatin1(row.control) + QStringLiteral(": not one control per family member");
        return;
    }
    for (qsizetype i = 0; i < widgets.size(); ++i)
        Bind(row, section, QString::fromLatin1(row.key) + suffixes[i], {widgets[i]});
}

bool SettingBinder::Bind(const keys::Spec& row, const QString& section, const QString& key,
                         const QList<QWidget*>& widgets) {
    if (Lookup(section, key) != nullptr)
        return true;  // a family member's own row: its family bound it already
    const keys::Spec* spec = row.suffixes == nullptr ? &row : keys::Find(section, key);
    if (spec == nullptr) {
        problems_ << section + u'/' + key + QStringLiteral(": not in the key table");
        return false;
    }
    const BoundKey k{section, key, spec};
    std::optional<Accessors> a;
    if (widgets.size() == 1) {
        a = BindOne(k, widgets.front());
    } else {
        QList<QRadioButton*> buttons;
        for (QWidget* w : widgets) {
            if (auto* b = As<QRadioButton>(w))
                buttons << b;
        }
        if (buttons.size() == widgets.size() && spec->kind == Kind::Integer)
            a = BindButtons(k, buttons);
    }
    if (!a) {
        problems_ << widgets.front()->objectName() + QStringLiteral(": does not fit ") + section + u'/' + key;
        return false;
    }
    bindings_.push_back({{section, key}, std::move(a->load), std::move(a->save)});
    return true;
}

const SettingBinder::Binding* SettingBinder::Lookup(QStringView section, QStringView key) const {
    for (const Binding& b : bindings_) {
        if (b.name.section.compare(section, Qt::CaseInsensitive) == 0 &&
            b.name.key.compare(key, Qt::CaseInsensitive) == 0)
            return &b;
    }
    return nullptr;
}

void SettingBinder::Load(const SettingsFile& settings) const {
    for (const Binding& b : bindings_)
        b.load(settings);
}

bool SettingBinder::Save(SettingsFile& settings, QStringView section, QStringView key) const {
    const Binding* b = Lookup(section, key);
    if (b == nullptr)
        return false;
    b->save(settings);
    return true;
}

std::vector<SettingBinder::KeyName> SettingBinder::boundKeys() const {
    std::vector<KeyName> out;
    out.reserve(bindings_.size());
    for (const Binding& b : bindings_)
        out.push_back(b.name);
    return out;
}
