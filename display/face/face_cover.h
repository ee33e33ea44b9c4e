#pragma once
// What may lie over a whole face for a moment: its colours inverted (an attention flash) or plain black
// (a blackout). It takes no clicks, so the face's menu and elements work through it.
#include <QWidget>

enum class FaceCoverKind { None, Inverted, Black };

class FaceCover : public QWidget {
    Q_OBJECT
  public:
    explicit FaceCover(QWidget* face);
    void setKind(FaceCoverKind kind);
    FaceCoverKind kind() const { return kind_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    FaceCoverKind kind_ = FaceCoverKind::None;
};
