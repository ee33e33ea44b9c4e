#pragma once
// The speaker's mirror as [Mirror] says: its window (display/face/mirror_window.h) stands on the chosen monitor
// while that monitor is there. A monitor plugged in brings it back, one unplugged takes it away; a monitor that
// is not there is told once in a balloon until the mirror could be shown again.
#include <QMetaObject>
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

class MirrorWindow;
class SettingsFile;
class TimerFace;

class MirrorLink : public QObject {
    Q_OBJECT
  public:
    // source: the timer's face. contextMenu: a right click on the mirror at this global point. balloon: a
    // message for the user (a monitor missing).
    MirrorLink(TimerFace& source, const SettingsFile& settings, std::function<void(QPoint globalPos)> contextMenu,
               std::function<void(const QString&)> balloon);
    ~MirrorLink() override;

    // ApplySettings' step: reads [Mirror] and creates, re-places or removes the window.
    void ApplySettingsStep();
    // The time without its blink, for the mirror's steady colon.
    void setSteadyTime(std::function<QString()> steady) { steady_ = std::move(steady); }
    // Empty while no mirror stands.
    MirrorWindow* window() const { return window_.get(); }

  private:
    // The window as the settings read last and the monitors now present say.
    void Realise();

    TimerFace& source_;
    const SettingsFile& settings_;
    std::function<void(QPoint)> contextMenu_;
    std::function<void(const QString&)> balloon_;
    std::function<QString()> steady_;
    bool enabled_ = false;
    int monitor_ = 2;  // 1-based, the primary first
    int showMode_ = 0;
    bool stageName_ = false;
    bool missingTold_ = false;
    std::unique_ptr<MirrorWindow> window_;
    QMetaObject::Connection screenMoved_;
};
