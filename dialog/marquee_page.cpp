/*
 * Connects the marquee page's list, buttons and settings controls to marquee::MessageEditor and to
 * the host's previews. Each button hands its work to editor_ and then calls Show, which copies the
 * editor's items, selection and position text into the list widget and the label. Loading and
 * saving go through editor_ against context_.settings. Import and export ask for a file through
 * the dialog's hooks and report any error through context_.Message.
 */
#include "dialog/marquee_page.h"

#include <QCoreApplication>
#include <QSignalBlocker>

#include "display/marquee/import_export.h"
#include "engine/command_texts.h"
#include "ui_marquee_page.h"

namespace {

const char* const kImportTitle = QT_TRANSLATE_NOOP("Tickora", "导入滚动信息");
const char* const kExportTitle = QT_TRANSLATE_NOOP("Tickora", "导出滚动信息");

// The file the user picked, or nothing when cancelled or when there is no such dialog.
QString AskForFile(const PageContext& context, const DialogHooks::OpenFile& hook, const QString& title) {
    // The path stays empty when the hook is missing or the user cancels; callers treat an empty
    // path as nothing to do.
    QString path;
    context.Aside([&] {
        if (hook)
            path = hook(context.dialog, title, QString(), command_text::Shown(marquee::kFileFilter));
    });
    return path;
}

}  // namespace

MarqueePage::MarqueePage(const PageContext& context, QWidget* parent)
    : QWidget(parent), context_(context), ui(std::make_unique<Ui::MarqueePage>()) {
    ui->setupUi(this);
    ui->lbl_separator_note->setText(command_text::Shown(marquee::kSeparatorLine));
    connect(ui->listbox, &QListWidget::currentRowChanged, this, &MarqueePage::listboxChange);
    const std::pair<QPushButton*, void (MarqueePage::*)()> buttons[] = {
        {ui->btn_up, &MarqueePage::btn_upClick},
        {ui->btn_down, &MarqueePage::btn_downClick},
        {ui->btn_delete, &MarqueePage::btn_deleteClick},
        {ui->btn_Insert, &MarqueePage::btn_InsertClick},
        {ui->btn_edit, &MarqueePage::btn_editClick},
        {ui->btn_separate, &MarqueePage::btn_separateClick},
        {ui->BitBtn_Clear, &MarqueePage::BitBtn_ClearClick},
        {ui->btn_imp_marquee, &MarqueePage::btn_imp_marqueeClick},
        {ui->btn_exp_marquee, &MarqueePage::btn_exp_marqueeClick},
    };
    for (const auto& [button, click] : buttons)
        connect(button, &QPushButton::clicked, this, click);

    // The binder fills (and clamps) these while the dialog is not yet live: only the user's changes preview.
    connect(ui->CB_ShowMarquee, &QCheckBox::toggled, this, [this](bool on) {
        if (context_.live)
            context_.host.previewMarqueeVisible(on);
    });
    connect(ui->cb_MarqueeMode, &QComboBox::currentIndexChanged, this, [this](int mode) {
        // currentIndexChanged gives -1 when the combo is emptied, and -1 is not a mode.
        if (context_.live && mode >= 0)
            context_.host.previewMarqueeMode(mode);
    });
    connect(ui->edt_delay, &QSpinBox::valueChanged, this, [this](int ms) {
        if (context_.live)
            context_.host.previewMarqueeDelay(ms);
    });
    connect(ui->edt_step, &QSpinBox::valueChanged, this, [this](int pixels) {
        if (context_.live)
            context_.host.previewMarqueeStep(pixels);
    });
    // A change of the start line re-applies the width edit, as the width edit's own change does.
    for (QSpinBox* edit : {ui->edt_width_marquee, ui->edt_height_marquee, ui->edt_MarqueeID})
        connect(edit, &QSpinBox::valueChanged, this, &MarqueePage::PreviewSize);
}

MarqueePage::~MarqueePage() = default;

void MarqueePage::LoadMessages() {
    // Show runs after loading so that the list widget matches the editor's new items.
    editor_.LoadDialogSettings(context_.settings);
    Show();
}

int MarqueePage::SaveMessages() {
    return editor_.SaveDialogSettings(context_.settings);
}

void MarqueePage::FormShow() {
    // Re-applies the editor's own selection through Select before Show, so the list and the label
    // follow the editor's state when the page appears.
    editor_.Select(editor_.selected());
    Show();
}

void MarqueePage::Show() {
    // Blocking the list's signals keeps the item edits and setCurrentRow from reaching
    // listboxChange, which would call Select again and overwrite the message edit.
    const QSignalBlocker quiet(ui->listbox);
    const QStringList& items = editor_.items();
    QListWidget* list = ui->listbox;
    // Existing rows are reused: surplus rows are deleted from the end, changed texts are rewritten
    // and missing items are appended. With 5 rows and 3 items, rows 4 and 3 are deleted and rows
    // 0..2 are compared.
    while (list->count() > items.size())
        delete list->takeItem(list->count() - 1);
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() != items[i])
            list->item(i)->setText(items[i]);
    }
    if (list->count() < items.size())
        list->addItems(items.mid(list->count()));
    list->setCurrentRow(editor_.selected());
    ui->lbl_marquee->setText(editor_.position());
}

void MarqueePage::listboxChange(int row) {
    editor_.Select(row);
    // When the editor has no selection afterwards, the message edit keeps its text; the position
    // label is updated either way.
    if (editor_.selected() >= 0)
        ui->edt_Marquee->setText(editor_.SelectedText());
    ui->lbl_marquee->setText(editor_.position());
}

void MarqueePage::PreviewSize() {
    if (context_.live)
        context_.host.previewMarqueeSize(ui->edt_width_marquee->value(), ui->edt_height_marquee->value());
}

void MarqueePage::btn_upClick() {
    editor_.btn_upClick();
    Show();
}

void MarqueePage::btn_downClick() {
    editor_.btn_downClick();
    Show();
}

void MarqueePage::btn_deleteClick() {
    editor_.btn_deleteClick();
    Show();
}

void MarqueePage::btn_InsertClick() {
    // The edit is cleared only when the editor accepts the text, so a refused entry stays there
    // for correction.
    if (editor_.btn_InsertClick(ui->edt_Marquee->text()))
        ui->edt_Marquee->clear();
    Show();
}

void MarqueePage::btn_editClick() {
    if (editor_.btn_editClick(ui->edt_Marquee->text()))
        ui->edt_Marquee->clear();
    Show();
}

void MarqueePage::btn_separateClick() {
    // Only the edit's text changes here; the list is untouched until Insert or Edit.
    ui->edt_Marquee->setText(marquee::MessageEditor::btn_separateClick(ui->edt_Marquee->text()));
}

void MarqueePage::BitBtn_ClearClick() {
    const QMessageBox::StandardButton answer =
        context_.Message(QMessageBox::Warning, command_text::Shown(marquee::kClearQuestion),
                         QMessageBox::Yes | QMessageBox::No, command_text::Shown(marquee::kClearCaption));
    // The answer is passed on as a flag, the editor decides what a No does, and Show runs for
    // either answer.
    editor_.BitBtn_ClearClick(answer == QMessageBox::Yes);
    Show();
}

void MarqueePage::btn_imp_marqueeClick() {
    const QString path =
        AskForFile(context_, context_.hooks.openFile, QCoreApplication::translate("Tickora", kImportTitle));
    if (path.isEmpty())
        return;
    const marquee::ImportResult imported = marquee::ImportMessages(path);
    // A failed import leaves editor_ untouched and shows the importer's error.
    if (!imported.messages) {
        context_.Message(QMessageBox::Warning, imported.error);
        return;
    }
    editor_.Replace(*imported.messages);
    Show();
    // The notice counts the items as the editor holds them after Replace.
    if (imported.truncated)
        context_.Message(QMessageBox::Warning, marquee::TruncatedNotice(int(editor_.items().size())));
}

void MarqueePage::btn_exp_marqueeClick() {
    const QString path =
        AskForFile(context_, context_.hooks.saveFile, QCoreApplication::translate("Tickora", kExportTitle));
    if (path.isEmpty())
        return;
    const QString error = marquee::ExportMessages(path, editor_.items());
    // An empty error string means the export succeeded.
    if (!error.isEmpty())
        context_.Message(QMessageBox::Warning, error);
}
