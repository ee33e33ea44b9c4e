/*
 * Builds a two-level set of tab pages that all share one `PageContext`. All controls are filled
 * through a `SettingBinder` while previews are suppressed. On OK, three pages are validated first;
 * then the selected stage and every setting are written, in the fixed order of
 * `write_order::Steps`, inside one `SettingsBatch` that is committed only if no step threw.
 * `context_.live` stays false through construction and is set last, so neither loading nor the
 * first refreshes preview anything on the main window. Tab changes show or hide the slide-show
 * button and the timeline gauge, and both the stage page and the system page's mode refresh the
 * gauge.
 */
#include "dialog/unt_Config.h"
#include "dialog/compositor_limits.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>
#include <variant>

#include "dialog/display_page.h"
#include "dialog/effect_page.h"
#include "dialog/file_name_edit.h"
#include "dialog/font_labels.h"
#include "dialog/marquee_page.h"
#include "dialog/remote_page.h"
#include "dialog/setting_binder.h"
#include "dialog/sound_page.h"
#include "dialog/stage_time_page.h"
#include "dialog/stage_timeline.h"
#include "dialog/system_page.h"
#include "dialog/write_order.h"
#include "settings/settings_file.h"
#include "settings/timing_codes.h"

namespace {

constexpr QSize kClientSize(600, 526);

}  // namespace

Tfrm_Config::Tfrm_Config(SettingsFile& settings, ConfigHost& host, QWidget* parent, DialogHooks hooks)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      context_{settings, host, std::move(hooks)} {
    setObjectName(QStringLiteral("frm_Config"));
    setWindowTitle(QCoreApplication::translate("Tickora", "设置"));
    QFont f = font();
    f.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), f.family()});
    f.setPixelSize(12);
    setFont(f);
    // Each page receives `context_` by reference, so this dialog pointer, and the `live` and
    // `stayOnTop` flags set later, are seen by every page.
    context_.dialog = this;
    CreatePages();
    resize(kClientSize);

    // FormCreate.
    PageContro->setCurrentIndex(0);
    // The first tab added is already current, so these calls emit no `currentChanged`. That is why
    // the two change handlers are called explicitly below to set the first visibility of the
    // button and the gauge.
    PageControl->setCurrentIndex(0);
    // This must follow `CreatePages`, which creates the binder. The stage is selected after it, so
    // the loaded values are in place first.
    LoadDialogSettings();
    stage_->selectStage(host.currentStage());
    setStaysOnTop(host.stayOnTop());
    PageControChange();
    PageControlChange();
    AnnotateCompositorLimits(*this);
    // Set last: the pages' previews check this flag, so nothing done during construction acts on
    // the main window.
    context_.live = true;
}

Tfrm_Config::~Tfrm_Config() = default;

void Tfrm_Config::CreatePages() {
    PageContro = new QTabWidget(this);
    PageContro->setObjectName(QStringLiteral("PageContro"));
    // The pages are created without a parent; `addTab` in the loop below reparents them into their
    // tab widgets.
    system_ = new SystemPage(context_);
    display_ = new DisplayPage(context_);
    marquee_ = new MarqueePage(context_);
    remote_ = new RemotePage(context_);

    auto* timeEffect = new QWidget;
    timeEffect->setObjectName(QStringLiteral("Ts_GroupTimeEffect"));
    PageControl = new QTabWidget(timeEffect);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    stage_ = new StageTimePage(context_);
    effect_ = new EffectPage(context_);
    // The sound page gets a callback rather than the system page, so it reads the announcement
    // mode at the moment it asks. `system_` must already exist when the callback runs.
    sound_ = new SoundPage(context_, [this] { return system_->announcesElapsed(); });
    struct Page {
        QTabWidget* tabs;
        QWidget* page;
        const char* name;
        const char* caption;
    };
    // Within each tab widget, the order of these entries is the tab order. The wrapper has a null
    // name because it was named above.
    const Page pages[] = {
        {PageControl, stage_, "TabSheet_time", QT_TRANSLATE_NOOP("Tickora", "阶段/时间")},
        {PageControl, effect_, "TabSheet_effect", QT_TRANSLATE_NOOP("Tickora", "视觉效果")},
        {PageControl, sound_, "TabSheet4", QT_TRANSLATE_NOOP("Tickora", "声音效果")},
        {PageContro, system_, "TabSheet1", QT_TRANSLATE_NOOP("Tickora", "系统")},
        {PageContro, timeEffect, nullptr, QT_TRANSLATE_NOOP("Tickora", "阶段/时间/效果")},
        {PageContro, display_, "TabSheet3", QT_TRANSLATE_NOOP("Tickora", "显示")},
        {PageContro, marquee_, "rztbsht_marquee", QT_TRANSLATE_NOOP("Tickora", "滚动/动态标题二")},
        {PageContro, remote_, "TabSheet_remote", QT_TRANSLATE_NOOP("Tickora", "远程")},
    };
    for (const Page& p : pages) {
        if (p.name != nullptr)
            p.page->setObjectName(QString::fromLatin1(p.name));
        p.tabs->addTab(p.page, QCoreApplication::translate("Tickora", p.caption));
    }
    Gauge = new StageTimeline(timeEffect);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    auto* column = new QVBoxLayout(timeEffect);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(PageControl, 1);
    column->addWidget(Gauge);

    btn_ppt = new QPushButton(QCoreApplication::translate("Tickora", "幻灯片/\u3000漂浮模式"), this);
    btn_ppt->setObjectName(QStringLiteral("btn_ppt"));
    btn_ppt->setToolTip(QCoreApplication::translate("Tickora", "直接帮您设置为适合播放幻灯片的模式"));
    btnok = new QPushButton(QCoreApplication::translate("Tickora", "确 定"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    btnok->setDefault(true);
    btncancel = new QPushButton(QCoreApplication::translate("Tickora", "取 消"), this);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_ppt);
    buttons->addStretch();
    buttons->addWidget(btnok);
    buttons->addWidget(btncancel);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    main->addWidget(PageContro, 1);
    main->addLayout(buttons);

    // Built once every page exists. The binder sees the seven pages, not the wrapper that holds
    // the inner tabs.
    binder_ =
        std::make_unique<SettingBinder>(QList<QWidget*>{system_, stage_, effect_, sound_, display_, marquee_, remote_});
    // This runs after all pages are parented, so it reaches every file picker on any page. The
    // dialog hides around the file dialog only while it stays on top, so that it does not cover
    // that dialog.
    for (FileNameEdit* picker : findChildren<FileNameEdit*>()) {
        picker->setChooser(context_.hooks.openFile);
        connect(picker, &FileNameEdit::beforeDialog, this, [this] {
            if (context_.stayOnTop)
                hide();
        });
        connect(picker, &FileNameEdit::afterDialog, this, [this] {
            if (context_.stayOnTop)
                show();
        });
    }

    connect(btnok, &QPushButton::clicked, this, &Tfrm_Config::btnokClick);
    connect(btncancel, &QPushButton::clicked, this, &Tfrm_Config::btncancelClick);
    connect(btn_ppt, &QPushButton::clicked, this, &Tfrm_Config::btn_pptClick);
    connect(PageContro, &QTabWidget::currentChanged, this, &Tfrm_Config::PageControChange);
    connect(PageControl, &QTabWidget::currentChanged, this, &Tfrm_Config::PageControlChange);
    connect(stage_, &StageTimePage::timelineChanged, this, &Tfrm_Config::RefreshStageTimeline);
    connect(system_, &SystemPage::timerModeChanged, this, &Tfrm_Config::RefreshStageTimeline);
}

bool Tfrm_Config::HotkeysChanged() const {
    return system_->HotkeysChanged();
}

void Tfrm_Config::setStaysOnTop(bool on) {
    // Kept in the context as well, because the picker lambdas read the current value each time
    // they run.
    context_.stayOnTop = on;
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
}

void Tfrm_Config::LoadDialogSettings() {
    // Filling the controls is no change of the user's: nothing previews meanwhile.
    const bool live = std::exchange(context_.live, false);
    binder_->Load(context_.settings);
    marquee_->LoadMessages();
    context_.live = live;
}

void Tfrm_Config::SaveDialogSettings() {
    // `std::visit` sends each step to the `SaveStep` overload for its alternative. A
    // `SettingsWriteError` from any step leaves the loop at once.
    for (const write_order::Step& step : write_order::Steps())
        std::visit([this](const auto& s) { SaveStep(s); }, step);
}

void Tfrm_Config::SaveStep(const write_order::KeyStep& step) {
    binder_->Save(context_.settings, step.section, step.name);
}

void Tfrm_Config::SaveStep(const write_order::FontStep& step) {
    // The font step is matched by the address of its label section against `kFontLabels`, so only
    // a section listed there is saved. A label for which the host gives no font is skipped.
    for (const FontLabel& f : kFontLabels) {
        if (&f.section == step.label) {
            if (const std::optional<LabelFont> font = context_.host.labelFont(f.label))
                SaveLabelFont(context_.settings, *font, QString::fromLatin1(step.label->section));
        }
    }
}

void Tfrm_Config::SaveStep(const write_order::MessagesStep&) {
    marquee_->SaveMessages();
}

void Tfrm_Config::btnokClick() {
    // The checks run left to right and stop at the first failure: a failing page shows its own
    // message and the later pages are not checked.
    if (!stage_->PrepareSave() || !system_->PrepareSave() || !remote_->PrepareSave())
        return;
    try {
        // The selected stage is written before the other settings. `Commit` is reached only when
        // every step succeeded; a write error skips it, is shown, and leaves the dialog open.
        SettingsBatch batch(context_.settings);
        stage_->SaveSelected();
        SaveDialogSettings();
        batch.Commit();
    } catch (const SettingsWriteError& e) {
        context_.ShowWriteError(e.message());
        return;
    }
    // The main window is told the message count only after a successful commit.
    context_.host.setMarqueeCount(int(marquee_->messages().size()));
    accept();
}

void Tfrm_Config::btncancelClick() {
    QDialog::reject();
}

// This routes Esc and the close box through the same path as Cancel, which writes nothing.
void Tfrm_Config::reject() {
    btncancelClick();
}

void Tfrm_Config::btn_pptClick() {
    system_->btn_pptClick();
}

void Tfrm_Config::PageControChange() {
    btn_ppt->setVisible(PageContro->currentWidget() == system_);
}

void Tfrm_Config::PageControlChange() {
    // The sound page has the room of the timeline; elsewhere it shows as its last refresh left it.
    Gauge->setVisible(PageControl->currentWidget() != sound_ && Gauge->scale().visible);
}

void Tfrm_Config::RefreshStageTimeline() {
    // The leading `::` calls the free function of the same name rather than this method. The flag
    // is true only in count-up mode.
    Gauge->setScale(
        ::RefreshStageTimeline(stage_->page(), system_->timerMode() == static_cast<int>(TimerMode::CountUp)));
    // The new scale may change whether the gauge should show, so its visibility is worked out
    // again.
    PageControlChange();
}

void Tfrm_Config::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs after the base class has handled the show.
    marquee_->FormShow();
}
