/*
 * Builds the sound page and its test menu, and turns a chosen menu item into either a spoken
 * sample or a file preview through the host in the PageContext. Each menu action carries its event
 * tag, both as action data and in the lambda that calls N_StartClick. N_StartClick maps the tag to
 * that event's mode group and file edit, and the mode decides which host call is made.
 * Double-clicking the caption label clears a fixed set of file edits. The page holds the context
 * by reference, so the context must outlive the page.
 */
#include "dialog/sound_page.h"

#include <QCoreApplication>
#include <QMenu>

#include "dialog/phase_rows.h"
#include "dialog/row_labels.h"
#include "ui_sound_page.h"

namespace {

// N_StartClick compares the event's mode group itemIndex with this; any other index previews the
// custom file instead.
constexpr int kSpoken = 1;            // mode item "系统报时"
// Size of the file-edit array in lbl10DblClick, which lists exactly seven edits.
constexpr int kClearedByCaption = 7;  // standard .. overtime

// The tag is what N_StartClick receives. The caption is a translatable source text, looked up in
// context "Tickora" when the menu is built.
struct TestItem {
    int tag;
    const char* caption;
};
// In menu order.
constexpr TestItem kTestItems[] = {
    {1, QT_TRANSLATE_NOOP("Tickora", "开始声音文件")},  {2, QT_TRANSLATE_NOOP("Tickora", "报警1声音文件")},
    {3, QT_TRANSLATE_NOOP("Tickora", "报警2声音文件")}, {4, QT_TRANSLATE_NOOP("Tickora", "报警3声音文件")},
    {5, QT_TRANSLATE_NOOP("Tickora", "报警4声音文件")}, {7, QT_TRANSLATE_NOOP("Tickora", "读秒声音文件")},
    {8, QT_TRANSLATE_NOOP("Tickora", "超时声音文件")},  {9, QT_TRANSLATE_NOOP("Tickora", "暂停声音文件")},
    {10, QT_TRANSLATE_NOOP("Tickora", "继续声音文件")}, {6, QT_TRANSLATE_NOOP("Tickora", "停止声音文件")},
};

}  // namespace

SoundPage::SoundPage(const PageContext& context, std::function<bool()> announcesElapsed, QWidget* parent)
    : QWidget(parent),
      context_(context),
      announcesElapsed_(std::move(announcesElapsed)),
      ui(std::make_unique<Ui::SoundPage>()),
      menu_(new QMenu(this)) {
    ui->setupUi(this);
    AddRowLabels(ui->grid_rows, 1, int(kPhaseRows.size()));
    menu_->setObjectName(QStringLiteral("PopupMenu_test"));
    // Tags follow the events, not the menu position. Stop has tag 6 but is the last action, so
    // N_StartClick's table, indexed by tag - 1, still finds it at index 5.
    for (const TestItem& item : kTestItems) {
        QAction* a = menu_->addAction(QCoreApplication::translate("Tickora", item.caption));
        a->setData(item.tag);
        const int tag = item.tag;
        // The tag is captured by value. Using this as the connection context drops the connection
        // when the page is destroyed.
        connect(a, &QAction::triggered, this, [this, tag] { N_StartClick(tag); });
    }
    // The menu is parented to the page and only attached to the play button.
    ui->btn_play->setMenu(menu_);
    connect(ui->lbl10, &ClickLabel::doubleClicked, this, &SoundPage::lbl10DblClick);
}

SoundPage::~SoundPage() = default;

void SoundPage::N_StartClick(int tag) {
    struct Event {
        RadioGroup* mode;
        FileNameEdit* file;
    };
    // By tag - 1.
    const Event events[] = {
        {ui->Soundmode_st, ui->sound_st},       {ui->Soundmode_a, ui->sound_a1},
        {ui->Soundmode_a, ui->sound_a2},        {ui->Soundmode_a, ui->sound_a3},
        {ui->Soundmode_a, ui->sound_a4},        {ui->Soundmode_stop, ui->sound_stop},
        {ui->Soundmode_djs, ui->sound_djs},     {ui->Soundmode_over, ui->sound_over},
        {ui->Soundmode_pause, ui->sound_pause}, {ui->Soundmode_pause, ui->sound_continue},
    };
    // Tags outside 1..10, such as 0 or 11, do nothing.
    if (tag < 1 || tag > int(std::size(events)))
        return;
    // Alarm tags 2..5 share one mode group, and so do pause and continue (9 and 10), so one mode
    // setting governs several files.
    const Event& e = events[tag - 1];
    // Spoken mode passes the zero-based tag - 1 and the live announcement mode. Otherwise the
    // one-based tag and the edit's current text, possibly empty, are passed.
    if (e.mode->itemIndex() == kSpoken)
        context_.host.speakSample(tag - 1, announcesElapsed_());
    else
        context_.host.previewSoundFile(tag, e.file->text());
}

void SoundPage::lbl10DblClick() {
    // Stop, pause and continue are absent from this list, so their files survive the double-click.
    FileNameEdit* const files[kClearedByCaption] = {ui->sound_st, ui->sound_a1,  ui->sound_a2,  ui->sound_a3,
                                                    ui->sound_a4, ui->sound_djs, ui->sound_over};
    for (FileNameEdit* f : files)
        f->setText(QString());
}
