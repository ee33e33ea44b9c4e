#include "app/marquee_control.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "display/aa_label.h"
#include "display/hints.h"
#include "display/layout/layout_keys.h"
#include "display/marquee_text.h"
#include "engine/command_texts.h"
#include "settings/key_catalogue.h"
#include "settings/label_font.h"
#include "settings/settings_file.h"

MarqueeControl::MarqueeControl(QWidget* window, SettingsFile& settings, AALabel* title2,
                               std::function<void(AALabel*)> centre)
    : QObject(window), settings_(settings), title2_(title2), centre_(std::move(centre)) {
    Marquee = new MarqueeText(window);
    Marquee->setObjectName(QStringLiteral("Marquee"));
    Marquee->setTag(layout::kMarquee);
    Marquee->hide();
    PopupMenu1 = new QMenu(window);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setToolTipsVisible(true);
    for (const marquee::MarqueeMenuItem& item : marquee::MarqueeMenuItems()) {
        if (item.command == marquee::MarqueeCommand::Locate) {
            N_locate = PopupMenu1->addMenu(command_text::Shown(item.caption));
            N_locate->setObjectName(QString::fromLatin1(item.name));
            continue;
        }
        QAction* a = PopupMenu1->addAction(command_text::Shown(item.caption));
        a->setObjectName(QString::fromLatin1(item.name));
        if (item.hint)
            a->setToolTip(command_text::Shown(item.hint));
        connect(a, &QAction::triggered, this, [this, command = item.command] { Run(command); });
    }
    locateGroup_ = new QActionGroup(this);
    Marquee->setPopupMenu(PopupMenu1);
    // The hint promises it: a double click shows the next message.
    connect(Marquee, &MarqueeText::doubleClicked, this, [this] { N_marquee_nextClick(); });
}

bool MarqueeControl::shown() const {
    return list_.loaded() && !Marquee->isHidden();
}

void MarqueeControl::ApplySettingsStep() {
    const marquee::MarqueeLoad load = list_.ApplySettings(settings_);
    // Loaded while hidden too: the settings dialog saves the font it finds on the widget.
    LabelFont font = Marquee->labelFont();
    ::LoadLabelFont(settings_, font, QString::fromLatin1(keys::label::Marquee.section));
    Marquee->setLabelFont(font);
    if (!load.visible) {
        Marquee->hide();
        return;
    }
    Marquee->resize(load.size);
    Marquee->setStep(load.step);
    Marquee->setDelay(load.delay);
    if (load.scroll)
        Marquee->setScrollMode(*load.scroll);
    if (load.shown)
        Show(*load.shown);
    RebuildLocate(load.locate, load.checkedLocate);
    ShowHint();
    Marquee->show();
}

void MarqueeControl::Run(marquee::MarqueeCommand command, int tag) {
    ShowStep(list_.Run(command, marquee::SettingsMessages(settings_), tag));
}

void MarqueeControl::AfterClear() {
    ShowStep(list_.AfterClear(marquee::SettingsMessages(settings_), shown(),
                              keys::Read(settings_, keys::marquee::AutoNext)));
}

void MarqueeControl::ShowStep(const std::optional<marquee::Shown>& s) {
    if (!s)
        return;
    Show(*s);
    ShowHint();
    const QList<QAction*> items = N_locate->actions();
    if (const int checked = list_.CheckedLocate(int(items.size())); checked > 0)
        items[checked - 1]->setChecked(true);
}

void MarqueeControl::Show(const marquee::Shown& s) {
    if (s.title2Text) {
        title2_->setText(*s.title2Text);
        if (s.centreTitle2)
            centre_(title2_);
    }
    Marquee->setText(s.marqueeText);
}

void MarqueeControl::ShowHint() {
    SetHint(Marquee, list_.HintText());
}

void MarqueeControl::RebuildLocate(const std::vector<marquee::LocateItem>& items, int checked) {
    for (QAction* a : N_locate->actions()) {
        locateGroup_->removeAction(a);
        N_locate->removeAction(a);
        a->deleteLater();
    }
    for (const marquee::LocateItem& item : items) {
        QAction* a = N_locate->addAction(item.caption);
        a->setCheckable(true);
        a->setData(item.tag);
        locateGroup_->addAction(a);
        connect(a, &QAction::triggered, this, [this, tag = item.tag] { LocateClick(tag); });
        if (item.tag == checked)
            a->setChecked(true);
    }
}

void MarqueeControl::WriteCloseState(bool lcdTicked) {
    marquee::WriteCloseState(settings_, list_, lcdTicked);
}

void MarqueeControl::PreviewVisible(bool visible) {
    Marquee->setVisible(visible);
}

void MarqueeControl::PreviewMode(int mode) {
    if (const auto scroll = marquee::ScrollModeFromSetting(mode))
        Marquee->setScrollMode(*scroll);
}

void MarqueeControl::PreviewSize(int width, int height) {
    Marquee->resize(width, height);
}

void MarqueeControl::PreviewDelay(int ms) {
    Marquee->setDelay(ms);
}

void MarqueeControl::PreviewStep(int pixels) {
    Marquee->setStep(pixels);
}
