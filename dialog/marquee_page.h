#pragma once
// Page "滚动/动态标题二": the marquee messages and the marquee's settings. The binder moves the settings;
// this class moves the message list and edits it. Import, export and the live previews of the marquee
// belong to the marquee's own code.
#include <QWidget>
#include <memory>

#include "dialog/page_context.h"

namespace Ui {
class MarqueePage;
}

class MarqueePage : public QWidget {
    Q_OBJECT
  public:
    MarqueePage(const PageContext& context, QWidget* parent = nullptr);
    ~MarqueePage() override;

    QStringList messages() const;
    // Messages 1, 2, ... up to the first empty one or MarQueeCount, whichever comes first.
    void LoadMessages();
    // Message i under key i for every line; messages above them stay in the file. May throw
    // SettingsWriteError.
    void SaveMessages();
    // MarQueeCount: the number of lines.
    void SaveCount();

    void FormShow();  // the position label
    void btn_upClick();
    void btn_downClick();
    void btn_deleteClick();
    void btn_InsertClick();
    void btn_editClick();
    void btn_separateClick();
    void BitBtn_ClearClick();

  private:
    void ShowPosition();
    void Move(int by);

    const PageContext& context_;
    std::unique_ptr<Ui::MarqueePage> ui;
};
