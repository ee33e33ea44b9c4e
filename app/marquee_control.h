#pragma once
// The marquee on the main window: the scrolling line, its message list, its right-click menu PopupMenu1 (also
// the second title's while the marquee is shown) and the dynamic second title. The window forwards the
// marquee's step of the settings load, its menu commands, the clear after a stop and the close here.
#include <QObject>
#include <functional>
#include <optional>

#include "display/marquee/marquee_list.h"

class AALabel;
class MarqueeText;
class QActionGroup;
class QMenu;
class QWidget;
class SettingsFile;

class MarqueeControl : public QObject {
    Q_OBJECT
  public:
    // centre: CenterLabel of the window, for a second title held centred.
    MarqueeControl(QWidget* window, SettingsFile& settings, AALabel* title2, std::function<void(AALabel*)> centre);

    MarqueeText* widget() const { return Marquee; }
    QMenu* menu() const { return PopupMenu1; }
    const marquee::MarqueeList& list() const { return list_; }
    // The marquee stands on the face (the settings asked for it and the window mode lets it).
    bool shown() const;

    // After the fonts of the labels, before the window mode.
    void ApplySettingsStep();

    void N_marquee_nextClick() { Run(marquee::MarqueeCommand::Next); }
    void N_marquee_priClick() { Run(marquee::MarqueeCommand::Previous); }
    void N_marquee_lastClick() { Run(marquee::MarqueeCommand::Last); }
    void N_marquee_firstClick() { Run(marquee::MarqueeCommand::First); }
    void LocateClick(int tag) { Run(marquee::MarqueeCommand::Locate, tag); }
    // The start command cleared the display after a stop.
    void AfterClear();
    // The close step: MarqueeID as the list says and the LCD tick. May throw SettingsWriteError.
    void WriteCloseState(bool lcdTicked);
    // The dialog saved the list.
    void SetCount(int count) { list_.SetCount(count); }

    // The settings dialog's previews.
    void PreviewVisible(bool visible);
    void PreviewMode(int mode);
    void PreviewSize(int width, int height);
    void PreviewDelay(int ms);
    void PreviewStep(int pixels);

  private:
    void Run(marquee::MarqueeCommand command, int tag = 0);
    // A navigation's answer: the text, the hint and the tick of the locate item; nothing when nothing was shown.
    void ShowStep(const std::optional<marquee::Shown>& shown);
    void Show(const marquee::Shown& shown);
    void RebuildLocate(const std::vector<marquee::LocateItem>& items, int checked);
    void ShowHint();

    SettingsFile& settings_;
    AALabel* title2_;
    std::function<void(AALabel*)> centre_;
    marquee::MarqueeList list_;
    MarqueeText* Marquee = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* N_locate = nullptr;
    QActionGroup* locateGroup_ = nullptr;
};
