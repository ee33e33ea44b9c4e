#pragma once
// Page "滚动/动态标题二": a view over marquee::MessageEditor, which owns the list, its selection and the
// position label; the binder moves the marquee's settings. The settings controls preview on the main window
// as the user changes them, never while the dialog fills them.
#include <QWidget>
#include <memory>

#include "dialog/page_context.h"
#include "display/marquee/message_editor.h"

namespace Ui {
class MarqueePage;
}

class MarqueePage : public QWidget {
    Q_OBJECT
  public:
    MarqueePage(const PageContext& context, QWidget* parent = nullptr);
    ~MarqueePage() override;

    const marquee::MessageEditor& editor() const { return editor_; }
    const QStringList& messages() const { return editor_.items(); }
    // Messages 1, 2, ... up to the first empty one or MarQueeCount, whichever comes first.
    void LoadMessages();
    // Message i under key i for every line, then MarQueeCount; messages above them stay in the file. Returns
    // the new count. May throw SettingsWriteError.
    int SaveMessages();

    void FormShow();  // the position label
    void btn_upClick();
    void btn_downClick();
    void btn_deleteClick();
    void btn_InsertClick();
    void btn_editClick();
    void btn_separateClick();
    void BitBtn_ClearClick();
    // A file that cannot be read leaves the list as it was and says why.
    void btn_imp_marqueeClick();
    void btn_exp_marqueeClick();

  private:
    // The list, its selection and the position label as the editor has them.
    void Show();
    void listboxChange(int row);
    void PreviewSize();

    const PageContext& context_;
    std::unique_ptr<Ui::MarqueePage> ui;
    marquee::MessageEditor editor_;
};
