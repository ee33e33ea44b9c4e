#pragma once
// Inner page "声音效果": the sound file of every event, the sound mode of each event group, the quick fill of
// the caption "声音文件" and the test menu of "播放", which plays the chosen file or speaks a sample through
// the main window's sound.
#include <QWidget>
#include <functional>
#include <memory>

#include "dialog/page_context.h"

class QMenu;
namespace Ui {
class SoundPage;
}

class SoundPage : public QWidget {
    Q_OBJECT
  public:
    // announcesElapsed: the announcement mode of page "系统" as it stands (not as saved).
    SoundPage(const PageContext& context, std::function<bool()> announcesElapsed, QWidget* parent = nullptr);
    ~SoundPage() override;

    QMenu* testMenu() const { return menu_; }
    // An item of the test menu (tag 1..10): the custom file or, in spoken mode, the sample tag - 1.
    void N_StartClick(int tag);
    // The sound files of standard, alarms, final seconds and overtime are cleared; pause, continue and stop
    // keep theirs.
    void lbl10DblClick();

  private:
    const PageContext& context_;
    std::function<bool()> announcesElapsed_;
    std::unique_ptr<Ui::SoundPage> ui;
    QMenu* menu_;
};
