#include "app/main.h"

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "app/about_box.h"
#include "app/hints.h"
#include "display/aa_label.h"
#include "display/balloon_hint.h"
#include "display/gradient_background.h"
#include "engine/date_time_format.h"
#include "settings/key_catalogue.h"
#include "settings/label_font.h"
#include "settings/settings_file.h"
#include "settings/text_helpers.h"
#include "sound/event_sounds.h"
#include "sound/media_player.h"
#include "sound/timing_values.h"
#include "sound/voice_output.h"

namespace {

constexpr int kTitleMinFontSize = 16;
const char* const kButtonNames[layout::kButtonCount] = {"cmdstart", "cmdstop",  "cmdpause",
                                                        "cmdset",   "cmdabout", "cmdquit"};
const char* const kButtonCaptions[layout::kButtonCount] = {"开始", "停止", "暂停", "设置", "关于", "退出"};

// Font sections of the labels, by tag.
struct LabelSection {
    int tag;
    const char* section;
};
constexpr LabelSection kTitleFonts[] = {{layout::kTitle1, "Title1"}, {layout::kTitle2, "Title2"}};
constexpr LabelSection kOtherFonts[] = {{layout::kNote, "NoteLabel"}, {layout::kGroup, "Group"}};

QString ShortDateLongTime() {
    return FormatDateTime(QStringLiteral("c"), QDateTime::currentDateTime(), QLocale::system());
}

}  // namespace

Tfrmmain::Tfrmmain(const Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint), clock_(clock), log_([] { return ShortDateLongTime(); }) {
    setObjectName(QStringLiteral("Tfrmmain"));
    setWindowTitle(QStringLiteral("Tickora"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    resize(958, 628);
    CreateControls();
    CreateMenu();
    Timer2.setInterval(looks::PhaseFlash::kIntervalMs);
    connect(&Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    moveSettle_.setSingleShot(true);
    moveSettle_.setInterval(400);
    // Each pause of a system move stores the place: the move may go on after it.
    connect(&moveSettle_, &QTimer::timeout, this, [this] { FinishWindowMove(); });
    FormCreate();
    connect(qApp, &QGuiApplication::screenRemoved, this, [this] { OnScreensChanged(); });
    connect(qApp, &QGuiApplication::screenAdded, this, [this] { OnScreensChanged(); });
}

Tfrmmain::~Tfrmmain() {
    // The subsystems call back into the widgets; they go first.
    hotkeys_.reset();
    sounds_.reset();
    voice_.reset();
    looks_.reset();
    engine_.reset();
}

void Tfrmmain::CreateControls() {
    BG = new GradientBackground(this);
    BG->setObjectName(QStringLiteral("BG"));
    BG->setGeometry(rect());
    BG->installEventFilter(this);

    struct LabelDesign {
        AALabel** field;
        const char* name;
        int tag;
        QPoint place;
        const char* caption;
    };
    const LabelDesign designs[] = {
        {&title1, "title1", layout::kTitle1, {304, 32}, ""}, {&Title2, "Title2", layout::kTitle2, {104, 48}, "标题二"},
        {&lblnote, "lblnote", layout::kNote, {64, 96}, ""},  {&lblGroup, "lblGroup", layout::kGroup, {64, 208}, ""},
        {&lbl, "lbl", layout::kTime, {152, 136}, "00:00"},
    };
    for (const LabelDesign& d : designs) {
        auto* l = new AALabel(this);
        l->setObjectName(QString::fromLatin1(d.name));
        l->setTag(d.tag);
        l->move(d.place);
        l->setText(QString::fromUtf8(d.caption));
        l->installEventFilter(this);
        connect(l, &AALabel::clicked, this, [this, l] {
            if (adjust_.Select(l->tag()))
                ApplyMarks();
        });
        connect(l, &AALabel::mousePressed, this, [this, l](QPoint global, Qt::MouseButton button) {
            if (button != Qt::LeftButton)
                return;
            if (l == lbl) {
                const layout::PressPolicy p =
                    layout::PolicyForPress(layout::PressTarget::TimeDigits, showMode_, adjust_.on());
                if (p.moveWindow) {
                    DragWindow(global);
                    return;
                }
            }
            adjust_.Press(l->tag(), global, l->pos());
        });
        connect(l, &AALabel::mouseMoved, this, [this, l](QPoint global, Qt::MouseButtons buttons) {
            if (manualDrag_) {
                move(global - manualDragOffset_);
                return;
            }
            if (!(buttons & Qt::LeftButton) || adjust_.dragTag() != l->tag())
                return;
            if (auto p = adjust_.DragTo(global, l->size(), size(), layout::ReadCentreSwitches(*settings_)))
                l->move(*p);
        });
        connect(l, &AALabel::mouseReleased, this, [this](QPoint, Qt::MouseButton) {
            if (manualDrag_) {
                manualDrag_ = false;
                FinishWindowMove();
            }
        });
        *d.field = l;
    }
    connect(lbl, &AALabel::doubleClicked, this, [this] { lblDblClick(); });
    connect(title1, &AALabel::doubleClicked, this, [this] { title1DblClick(title1); });
    connect(Title2, &AALabel::doubleClicked, this, [this] { title1DblClick(Title2); });
    for (AALabel* t : {title1, Title2})
        SetHint(t, QString::fromUtf8(layout::text::kTitleAdjustHint));
    SetHint(lblGroup, QString::fromUtf8(layout::text::kGroupAdjustHint));
    SetHint(lblnote, QString::fromUtf8(layout::text::kNoteAdjustHint));
    TextEffect titleEffect;
    titleEffect.shadow = true;
    for (AALabel* t : {title1, Title2})
        t->setEffect(titleEffect);
    TextEffect timeEffect;
    timeEffect.texture = true;
    lbl->setEffect(timeEffect);

    const std::array<std::function<void()>, layout::kButtonCount> clicks = {
        [this] { Action_startExecute(); }, [this] { Action_stopExecute(); }, [this] { Action_pauseExecute(); }, [] {},
        [this] { Action_aboutExecute(); }, [this] { Action_QUitExecute(); }};
    for (int i = 0; i < layout::kButtonCount; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(kButtonCaptions[i]), this);
        b->setObjectName(QString::fromLatin1(kButtonNames[i]));
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(i == 0 ? QStringLiteral("QPushButton{background:#87CEFA;color:black;border:1px solid white;}"
                                                 "QPushButton:disabled{color:gray;}")
                                : QStringLiteral("QPushButton{background:rgba(255,255,255,40);color:black;"
                                                 "border:1px solid white;} QPushButton:disabled{color:gray;}"));
        b->resize(70, 25);
        b->move(10 + i * 80, 561);
        connect(b, &QPushButton::clicked, this, clicks[i]);
        buttons_[i] = b;
    }
    cmdstop->setEnabled(false);
    cmdpause->setEnabled(false);
    cmdset->setEnabled(false);  // the settings dialog is not part of this build yet
    balloon_ = new BalloonHint(this);
}

void Tfrmmain::CreateMenu() {
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    // Handlers of the items this build has; items of features still to come stay out of the menu.
    const std::map<QString, std::function<void()>> handlers = {
        {QStringLiteral("N_start"), [this] { Action_startExecute(); }},
        {QStringLiteral("N_stop"), [this] { Action_stopExecute(); }},
        {QStringLiteral("N_pause"), [this] { Action_pauseExecute(); }},
        {QStringLiteral("N_reset"), [this] { N_resetClick(); }},
        {QStringLiteral("N_button"), [this] { N_buttonClick(); }},
        {QStringLiteral("N_mute"), [this] { N_muteClick(); }},
        {QStringLiteral("N_bs"), [this] { Action_BSExecute(); }},
        {QStringLiteral("N_adjust"), [this] { N_adjustClick(); }},
        {QStringLiteral("N_smart"), [this] { N_smartClick(); }},
        {QStringLiteral("N_mini"), [this] { N_miniClick(); }},
        {QStringLiteral("N_about"), [this] { Action_aboutExecute(); }},
        {QStringLiteral("N_Help"), [this] { Action_helpExecute(); }},
        {QStringLiteral("N_quit"), [this] { Action_QUitExecute(); }},
        {QStringLiteral("nN15"), [this] { nN15Click(); }},
    };
    for (const layout::MenuItemInfo& item : layout::PopupMenuItems()) {
        const QString name = QString::fromLatin1(item.name);
        if (item.stageSubmenu) {
            N_group = PopupMenu->addMenu(QString::fromUtf8(item.caption));
            N_group->setObjectName(name);
            for (int k = 1; k <= kStageCount; ++k) {
                QAction* a = N_group->addAction(QString::number(k));
                a->setObjectName(QStringLiteral("N%11").arg(k));
                a->setShortcut(QKeySequence(QStringLiteral("Ctrl+%1").arg(k)));
                a->setShortcutContext(Qt::WindowShortcut);
                connect(a, &QAction::triggered, this, [this, k] { g_Execute(k); });
                addAction(a);  // Ctrl+n works without the menu open
                stageActions_[k - 1] = a;
            }
            continue;
        }
        auto h = handlers.find(name);
        if (h == handlers.end())
            continue;
        const QString caption = item.caption ? QString::fromUtf8(item.caption) : QStringLiteral("关于 Tickora");
        QAction* a = PopupMenu->addAction(caption);
        a->setObjectName(name);
        if (item.shortcut) {
            a->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);
        }
        if (item.hint)
            a->setStatusTip(QString::fromUtf8(item.hint));
        connect(a, &QAction::triggered, this, h->second);
        actions_[name] = a;
    }
    for (const char* checkable : {"N_button", "N_mute", "N_adjust"}) {
        if (QAction* a = action(QString::fromLatin1(checkable)))
            a->setCheckable(true);
    }
    for (const char* off : {"N_stop", "N_pause", "N_reset"})
        action(QString::fromLatin1(off))->setEnabled(false);
    Action_focus = new QAction(this);
    Action_focus->setObjectName(QStringLiteral("Action_focus"));
    Action_hide = new QAction(this);
    Action_hide->setObjectName(QStringLiteral("Action_hide"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu->popup(mapToGlobal(pos)); });
}

void Tfrmmain::FormCreate() {
    settings_ = std::make_unique<SettingsFile>(ProgramDir() + QStringLiteral("js.ini"));
    engine_ = std::make_unique<TimerEngine>(*settings_, *this, clock_);
    looks_ = std::make_unique<looks::PhaseLooks>(*settings_, *this);
    player_ = std::make_unique<MediaPlayer>();
    voice_ = std::make_unique<VoiceOutput>();
    sounds_ = std::make_unique<EventSounds>(*settings_, *player_, *voice_, *this);
    hotkeys_ = std::make_unique<GlobalHotkeys>(*settings_, CreateHotkeyBackend(), *this);
    help_ = std::make_unique<HelpCommands>(*this, ProgramDir());

    startingUp_ = true;
    RunGuarded([this] { ApplySettings(); });
    startingUp_ = false;

    sounds_->loadMute();
    action(QStringLiteral("N_mute"))->setChecked(sounds_->muted());
    const bool showButtons = keys::MainBool(*settings_, u"SYSTEM", u"ShowButtons");
    action(QStringLiteral("N_button"))->setChecked(showButtons);
    SetButtonsVisible(showButtons && showMode_ != layout::kTimeOnly);
    hotkeys_->ArmStartupTimer();
}

void Tfrmmain::RunGuarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const SettingsWriteError& e) {
        showWriteError(e.message());
    }
}

void Tfrmmain::ApplySettings() {
    setWindowOpacity(1.0);
    engine_->LoadSettings();
    showMode_ = engine_->session().ShowMode;
    secondMonitor_ = layout::SecondMonitorSwitch(keys::MainBool(*settings_, u"SYSTEM", u"2Desktop"), showMode_,
                                                 QGuiApplication::screens().size());

    const StageMenu menu = engine_->BuildStageMenu();
    for (int i = 0; i < kStageCount; ++i) {
        stageActions_[i]->setText(menu.items[i].caption);
        stageActions_[i]->setVisible(menu.items[i].visible);
        stageActions_[i]->setEnabled(menu.items[i].enabled);
    }

    title1->setText(keys::MainText(*settings_, u"Title1", u"Caption"));
    Title2->setText(keys::MainText(*settings_, u"Title2", u"Caption"));
    LoadLabelFonts();

    lblnote->setText(QString());
    player_->clear();
    engine_->MakeStageOneCurrent();

    LabelFont timeFont = lbl->labelFont();
    if (!::LoadLabelFont(*settings_, timeFont, QStringLiteral("TimeLabel")))
        showBalloon(QStringLiteral("提示"), QStringLiteral("无法读取时间的纹理图片，已保留原来的纹理。"), 5000);
    lbl->setLabelFont(timeFont);
    lbl->setEffectTransparent(false);

    ApplyWindowMode();
    hotkeys_->ApplySettingsStep();
    ApplyHints();
    looks_->ApplyPhaseLooks();
    sounds_->CheckUserSounds();
    // The voice pack stands in for the optional word library: data files beside the program, chosen
    // by a setting, so it follows every settings load.
    voice_->loadPack(*settings_);
    PlaceOnSecondMonitor();
    engine_->ApplyTickSetting();
}

void Tfrmmain::LoadLabelFonts() {
    auto load = [this](const LabelSection& s, bool title) {
        AALabel* l = label(s.tag);
        LabelFont f = l->labelFont();
        ::LoadLabelFont(*settings_, f, QString::fromLatin1(s.section));
        if (title && f.font.pointSize() < kTitleMinFontSize)
            f.font.setPointSize(kTitleMinFontSize);
        l->setLabelFont(f);
    };
    for (const LabelSection& s : kTitleFonts)
        load(s, true);
    for (const LabelSection& s : kOtherFonts)
        load(s, false);
}

void Tfrmmain::SaveLayout() {
    ApplyWrites(layout::SaveLayout(Snapshot()));
}

layout::LayoutSnapshot Tfrmmain::Snapshot() const {
    layout::LayoutSnapshot s;
    s.showMode = showMode_;
    for (int tag = 1; tag < layout::kTagCount; ++tag) {
        if (AALabel* l = label(tag)) {
            s.positions[tag] = l->pos();
            s.fontSizes[tag] = l->font().pointSize();
        }
    }
    s.windowPos = pos();
    return s;
}

void Tfrmmain::ApplyWrites(const std::vector<layout::SettingWrite>& writes) {
    RunGuarded([&] { layout::ApplyWrites(*settings_, writes); });
}

AALabel* Tfrmmain::label(int tag) const {
    switch (tag) {
        case layout::kTitle1:
            return title1;
        case layout::kTitle2:
            return Title2;
        case layout::kNote:
            return lblnote;
        case layout::kGroup:
            return lblGroup;
        case layout::kTime:
            return lbl;
        default:
            return nullptr;
    }
}

QAction* Tfrmmain::action(const QString& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QPushButton* Tfrmmain::button(const QString& name) const {
    for (QPushButton* b : buttons_)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

// ---- closing

bool Tfrmmain::FormCloseQuery() {
    if (engine_->BlocksClose()) {
        MessageBox(QMessageBox::Warning, QStringLiteral("提示"), QStringLiteral("请先停止计时！"));
        return false;
    }
    return true;
}

void Tfrmmain::FormClose() {
    hotkeys_->CloseStep();
    RunGuarded([this] {
        settings_->WriteInteger(QStringLiteral("SYSTEM"), QStringLiteral("MarqueeID"),
                                keys::MainInt(*settings_, u"SYSTEM", u"MarqueeID"));
        settings_->WriteBool(QStringLiteral("SYSTEM"), QStringLiteral("LCD"), false);
        if (adjust_.on())
            SaveLayout();
    });
    if (engine_->session().LogOn) {
        const LogWriteResult r = log_.WriteFile(ProgramDir(), QDate::currentDate());
        if (!r.ok)
            qWarning("operation log not written: %s", qPrintable(r.error));
    }
    engine_->tick().stop();
    Timer2.stop();
    try {
        player_->close();
    } catch (...) {
    }
}

void Tfrmmain::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void Tfrmmain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (colourKey_)
        UpdateTimeOnlyMask();
}

void Tfrmmain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    BG->setGeometry(rect());
}

void Tfrmmain::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && engine_)
        engine_->ShowTime();
}

// ---- commands of other subsystems

void Tfrmmain::N_muteClick() {
    RunGuarded([this] { sounds_->N_muteClick(); });
    action(QStringLiteral("N_mute"))->setChecked(sounds_->muted());
}

void Tfrmmain::Action_BSExecute() {
    sounds_->Action_BSExecute(Timing(), true);
}

TimingValues Tfrmmain::Timing() const {
    const TimerSession& s = engine_->session();
    TimingValues t;
    t.mode = static_cast<CountMode>(s.TimerMode);
    t.phase = s.PhaseCode;
    t.minutes = s.Minutes;
    t.seconds = s.Seconds;
    t.standardMinutes = s.StandardMinutes;
    t.standardSeconds = s.StandardSeconds;
    t.countingUp = s.CountingUp;
    t.running = engine_->TickEnabled() && s.TimerMode != 2;
    return t;
}

void Tfrmmain::Action_aboutExecute() {
    const bool onTop = windowFlags() & Qt::WindowStaysOnTopHint;
    if (onTop)
        hide();
    AboutBox box(this);
    box.exec();
    show();
}
