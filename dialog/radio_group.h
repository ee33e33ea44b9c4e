#pragma once
// A captioned group of exclusive radio items in columns, read and set by item index (-1: none checked).
#include <QGroupBox>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QRadioButton;
class QVBoxLayout;

class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
    // Without a caption and a frame, as tight as a row of a form (the sound modes).
    Q_PROPERTY(bool bare READ bare WRITE setBare)
  public:
    explicit RadioGroup(QWidget* parent = nullptr);

    QStringList items() const { return items_; }
    void setItems(const QStringList& items);
    int columns() const { return columns_; }
    void setColumns(int columns);
    int count() const { return int(items_.size()); }
    bool bare() const { return bare_; }
    void setBare(bool bare);

    int itemIndex() const;
    // An index outside the items checks none.
    void setItemIndex(int index);
    QRadioButton* button(int index) const;

    // A widget in place of item `index`'s caption (a caption over a blank item).
    void setItemWidget(int index, QWidget* widget);
    // A widget below the items, inside the group.
    void addBelow(QWidget* widget);

  signals:
    void itemIndexChanged(int index);
    // The user chose an item (clicks and keys, not setItemIndex).
    void itemChosen(int index);

  private:
    void rebuild();

    QStringList items_;
    int columns_ = 1;
    bool bare_ = false;
    QButtonGroup* group_;
    QVBoxLayout* outer_;
    QGridLayout* grid_;
    std::vector<QHBoxLayout*> cells_;
};
