#pragma once
// Page "显示": background, note texts after stop, titles and time, font buttons. The binder moves the values;
// this class holds the previews on the main window and the font buttons, which change the main window's
// labels at once (saved from there on OK, undone by the settings load after Cancel).
#include <QWidget>
#include <memory>

#include "dialog/config_host.h"
#include "dialog/page_context.h"

namespace Ui {
class DisplayPage;
}

class DisplayPage : public QWidget {
    Q_OBJECT
  public:
    DisplayPage(const PageContext& context, QWidget* parent = nullptr);
    ~DisplayPage() override;

    // The effect editor for one label of the main window; the label takes its result at once.
    void FontButtonClick(ConfigLabel label);
    void title1Change();
    void title2Change();
    void cb_Center_Title1Click();
    void cb_Center_Title2Click();
    void TrackBar1Change();
    void cb_color_styleChange();
    void cb_image_styleChange();

  private:
    const PageContext& context_;
    std::unique_ptr<Ui::DisplayPage> ui;
};
