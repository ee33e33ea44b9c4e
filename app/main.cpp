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
#include <algorithm>

#include "app/about_box.h"
#include "app/action_commands.h"
#include "app/marquee_control.h"
#include "app/remote_link.h"
#include "app/settings_command_host.h"
#include "desktop/display_platform.h"
#include "display/aa_label.h"
#include "display/balloon_hint.h"
#include "display/gif_view.h"
#include "display/gradient_background.h"
#include "display/hints.h"
#include "display/marquee_text.h"
#include "engine/date_time_format.h"
#include "osc/osc_link.h"
#include "settings/key_catalogue.h"
#include "settings/label_font.h"
#include "settings/settings_file.h"
#include "settings/text_helpers.h"
#include "settings/timing_codes.h"
#include "sound/event_sounds.h"
#include "sound/media_player.h"
#include "sound/voice_output.h"

namespace {

constexpr int kTitleMinFontSize = 16;
constexpr int kLogNoticeMs = 10000;
const char* const kButtonNames[layout::kButtonCount] = {"cmdstart", "cmdstop",  "cmdpause",
                                                        "cmdset",   "cmdabout", "cmdquit"};
const char* const kButtonCaptions[layout::kButtonCount] = {layout::text::kStart, layout::text::kStop,
                                                           layout::text::kPause, layout::text::kSettings,
                                                           layout::text::kAbout, layout::text::kQuit};

// Font sections of the labels, by tag.
struct LabelSection {
    int tag;
    const char* section;
};
constexpr LabelSection kTitleFonts[] = {{layout::kTitle1, keys::label::Title1.section},
                                        {layout::kTitle2, keys::label::Title2.section}};
constexpr LabelSection kOtherFonts[] = {{layout::kNote, keys::label::NoteLabel.section},
                                        {layout::kGroup, keys::label::Group.section}};

QString ShortDateLongTime() {
    return FormatDateTime(QStringLiteral("c"), QDateTime::currentDateTime(), QLocale::system());
}

}  // namespace

Tfrmmain::Tfrmmain(const Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint), clock_(clock), log_([] { return ShortDateLongTime(); }) {
    setObjectName(QStringLiteral("Tfrmmain"));
    setWindowTitle(layout::text::Shown(layout::text::kProgramTitle));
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
    // A system move reports no end: the window standing still stands in for it.
    connect(&moveSettle_, &QTimer::timeout, this, [this] { SystemMoveSettled(); });
    FormCreate();
    connect(qApp, &QGuiApplication::screenRemoved, this, [this] { OnScreensChanged(); });
    connect(qApp, &QGuiApplication::screenAdded, this, [this] { OnScreensChanged(); });
}

Tfrmmain::~Tfrmmain() {
    // The subsystems call back into the widgets; they go first. The link acts on the engine and lets go of
    // the presentation program (waiting briefly for one that hangs) while the application still exists.
    // The remote server's and the OSC listener's threads end before anything they read goes.
    actionCommands_.reset();
    osc_.reset();
    remote_.reset();
    link_.reset();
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
        {&title1, "title1", layout::kTitle1, {304, 32}, ""},
        {&Title2, "Title2", layout::kTitle2, {104, 48}, layout::text::kTitle2Placeholder},
        {&lblnote, "lblnote", layout::kNote, {64, 96}, ""},
        {&lblGroup, "lblGroup", layout::kGroup, {64, 208}, ""},
        {&lbl, "lbl", layout::kTime, {152, 136}, "00:00"},
    };
    for (const LabelDesign& d : designs) {
        auto* l = new AALabel(this);
        l->setObjectName(QString::fromLatin1(d.name));
        l->setTag(d.tag);
        l->move(d.place);
        l->setText(layout::text::Shown(d.caption));
        ConnectAdjustable(l);
        *d.field = l;
    }
    GIFAnimator = new GifView(this);
    GIFAnimator->setObjectName(QStringLiteral("GIFAnimator"));
    GIFAnimator->setTag(layout::kGif);
    GIFAnimator->resize(250, 60);
    GIFAnimator->hide();
    SetHint(GIFAnimator, layout::text::Shown(layout::text::kGifHint));
    ConnectAdjustable(GIFAnimator);
    connect(lbl, &AALabel::doubleClicked, this, [this] { lblDblClick(); });
    connect(title1, &AALabel::doubleClicked, this, [this] { title1DblClick(title1); });
    connect(Title2, &AALabel::doubleClicked, this, [this] { title1DblClick(Title2); });
    for (AALabel* t : {title1, Title2})
        SetHint(t, layout::text::Shown(layout::text::kTitleAdjustHint));
    SetHint(lblGroup, layout::text::Shown(layout::text::kGroupAdjustHint));
    SetHint(lblnote, layout::text::Shown(layout::text::kNoteAdjustHint));
    TextEffect titleEffect;
    titleEffect.shadow = true;
    for (AALabel* t : {title1, Title2})
        t->setEffect(titleEffect);
    TextEffect timeEffect;
    timeEffect.texture = true;
    lbl->setEffect(timeEffect);
    // The blinking separator's blank keeps the colon's room, so the digits stay put with any font.
    lbl->setBlankStandIn(u':');

    const std::array<std::function<void()>, layout::kButtonCount> clicks = {
        [this] { Action_startExecute(); }, [this] { Action_stopExecute(); },  [this] { Action_pauseExecute(); },
        [this] { Action_setExecute(); },   [this] { Action_aboutExecute(); }, [this] { Action_QUitExecute(); }};
    for (int i = 0; i < layout::kButtonCount; ++i) {
        auto* b = new QPushButton(layout::text::Shown(kButtonCaptions[i]), this);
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
        b->installEventFilter(this);  // key preview
        buttons_[i] = b;
    }
    cmdstop->setEnabled(false);
    cmdpause->setEnabled(false);
    balloon_ = new BalloonHint(this);
}

template <class Element>
void Tfrmmain::ConnectAdjustable(Element* e) {
    e->installEventFilter(this);
    connect(e, &Element::clicked, this, [this, e] {
        if (adjust_.Select(e->tag()))
            ApplyMarks();
    });
    connect(e, &Element::mousePressed, this,
            [this, e](QPoint global, Qt::MouseButton button) { ElementPressed(e, e->tag(), global, button); });
    connect(e, &Element::mouseMoved, this,
            [this, e](QPoint global, Qt::MouseButtons buttons) { ElementMoved(e, e->tag(), global, buttons); });
    connect(e, &Element::mouseReleased, this, [this](QPoint, Qt::MouseButton) { ElementReleased(); });
}

void Tfrmmain::ElementPressed(QWidget* e, int tag, QPoint global, Qt::MouseButton button) {
    systemMoving_ = false;  // a new press: any earlier drag is over
    if (button != Qt::LeftButton)
        return;
    if (e == lbl) {
        const layout::PressPolicy p = layout::PolicyForPress(layout::PressTarget::TimeDigits, showMode_, adjust_.on());
        if (p.moveWindow) {
            pendingDrag_.Press(global);
            return;
        }
    }
    adjust_.Press(tag, global, e->pos());
}

void Tfrmmain::ElementMoved(QWidget* e, int tag, QPoint global, Qt::MouseButtons buttons) {
    if (const auto from = pendingDrag_.Moved(global, buttons, QApplication::startDragDistance())) {
        // Moved by the program, not handed to the window manager: the manager would start from where the
        // pointer is now and lose the way travelled since the press.
        manualDrag_ = true;
        manualDragOffset_ = *from - pos();
    }
    if (manualDrag_) {
        move(global - manualDragOffset_);
        return;
    }
    if (!(buttons & Qt::LeftButton) || adjust_.dragTag() != tag)
        return;
    if (auto p = adjust_.DragTo(global, e->size(), size(), layout::ReadCentreSwitches(*settings_)))
        e->move(*p);
}

void Tfrmmain::ElementReleased() {
    pendingDrag_.Release();
    if (manualDrag_) {
        manualDrag_ = false;
        FinishWindowMove();
    }
}

void Tfrmmain::CreateMenu() {
    using layout::MenuId;
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    // The items carry hints ("允许调整位置与字体大小") that a menu shows only as tool tips.
    PopupMenu->setToolTipsVisible(true);
    // Handlers of the items this build has; items of features still to come stay out of the menu.
    const std::pair<MenuId, std::function<void()>> handlers[] = {
        {MenuId::N_start, [this] { Action_startExecute(); }}, {MenuId::N_stop, [this] { Action_stopExecute(); }},
        {MenuId::N_pause, [this] { Action_pauseExecute(); }}, {MenuId::N_reset, [this] { N_resetClick(); }},
        {MenuId::N_button, [this] { N_buttonClick(); }},      {MenuId::N_mute, [this] { N_muteClick(); }},
        {MenuId::N_bs, [this] { Action_BSExecute(); }},       {MenuId::N_LCD, [this] { N_LCDClick(); }},
        {MenuId::N_adjust, [this] { N_adjustClick(); }},      {MenuId::N_smart, [this] { N_smartClick(); }},
        {MenuId::N_mini, [this] { N_miniClick(); }},          {MenuId::N_set, [this] { Action_setExecute(); }},
        {MenuId::N_about, [this] { Action_aboutExecute(); }}, {MenuId::N_Help, [this] { Action_helpExecute(); }},
        {MenuId::N_quit, [this] { Action_QUitExecute(); }},   {MenuId::nN15, [this] { nN15Click(); }},
    };
    for (const layout::MenuItemInfo& item : layout::PopupMenuItems()) {
        const QString name = QString::fromLatin1(item.name);
        if (item.stageSubmenu) {
            N_group = PopupMenu->addMenu(layout::text::Shown(item.caption));
            N_group->setObjectName(name);
            for (int k = 1; k <= kStageCount; ++k) {
                QAction* a = N_group->addAction(QString::number(k));
                a->setObjectName(u'N' + QString::number(k) + u'1');
                a->setShortcut(QKeySequence(QStringLiteral("Ctrl+%1").arg(k)));
                a->setShortcutContext(Qt::WindowShortcut);
                // The caption already ends in "Ctrl+n".
                a->setShortcutVisibleInContextMenu(false);
                connect(a, &QAction::triggered, this, [this, k] { g_Execute(k); });
                addAction(a);  // Ctrl+n works without the menu open
                stageActions_[k - 1] = a;
            }
            continue;
        }
        if (item.owner == layout::MenuOwner::TimeAdjust) {
            N_adjtime = PopupMenu->addMenu(layout::text::Shown(item.caption));
            N_adjtime->setObjectName(name);
            for (std::size_t i = 0; i < layout::kTimeAdjustItemCount; ++i) {
                const layout::TimeAdjustItem& t = layout::TimeAdjustItems()[i];
                QAction* a = N_adjtime->addAction(layout::text::Shown(t.caption));
                a->setObjectName(QString::fromLatin1(t.name));
                // Shown beside the item only: the window reads these keys itself (TimeAdjustKeyDown), since
                // Shift turns them into other keys on some layouts.
                a->setShortcut(QKeySequence(QString::fromLatin1(t.shortcut)));
                a->setShortcutContext(Qt::WidgetShortcut);
                connect(a, &QAction::triggered, this, [this, seconds = t.seconds] { Action_adjustExecute(seconds); });
                adjustTimeActions_[i] = a;
            }
            actions_[static_cast<std::size_t>(item.id)] = N_adjtime->menuAction();
            continue;
        }
        const auto h = std::find_if(std::begin(handlers), std::end(handlers),
                                    [&](const auto& entry) { return entry.first == item.id; });
        if (h == std::end(handlers))
            continue;
        QAction* a = PopupMenu->addAction(layout::text::Shown(item.caption));
        a->setObjectName(name);
        a->setCheckable(item.checkable);
        if (item.shortcut) {
            a->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);
        }
        if (item.hint) {
            a->setToolTip(layout::text::Shown(item.hint));
            a->setStatusTip(a->toolTip());
        }
        connect(a, &QAction::triggered, this, h->second);
        actions_[static_cast<std::size_t>(item.id)] = a;
    }
    for (MenuId off : {MenuId::N_stop, MenuId::N_pause, MenuId::N_reset, MenuId::N_adjtime})
        action(off)->setEnabled(false);
    for (QAction* a : adjustTimeActions_)
        a->setEnabled(false);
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
    marquee_ = new MarqueeControl(this, *settings_, Title2, [this](AALabel* l) { CenterLabel(l); });
    ConnectAdjustable(marquee_->widget());
    lcd_.LoadTick(*settings_);
    action(layout::MenuId::N_LCD)->setChecked(lcd_.ticked());
    engine_ = std::make_unique<TimerEngine>(*settings_, *this, clock_);
    looks_ = std::make_unique<looks::PhaseLooks>(*settings_, *this);
    player_ = std::make_unique<MediaPlayer>();
    voice_ = std::make_unique<VoiceOutput>();
    sounds_ = std::make_unique<EventSounds>(*settings_, *player_, *voice_, *this);
    hotkeys_ = std::make_unique<GlobalHotkeys>(*settings_, CreateHotkeyBackend(), *this);
    help_ = std::make_unique<HelpCommands>(*this, ProgramDir());
    settingsHost_ = std::make_unique<MainSettingsHost>(*this);
    presentationHost_ = std::make_unique<PresentationHostAdapter>(
        *engine_, log_,
        [this](const QString& header, const QString& text, int timeoutMs) { showBalloon(header, text, timeoutMs); },
        [this] { FloatAboveShow(); });
    link_ =
        std::make_unique<PresentationLink>(*settings_, *presentationHost_, [] { return CreatePresentationClient(); });
    remote_ = std::make_unique<RemoteLink>(*this);
    actionCommands_ = std::make_unique<ActionCommands>(*this);
    osc_ = std::make_unique<osc::OscLink>(*remote_, *settings_, clock_, [this](const QString& text) {
        showBalloon(layout::text::Shown(layout::text::kMessageCaption), text, 8000);
    });

    startingUp_ = true;
    RunGuarded([this] { ApplySettings(); });
    startingUp_ = false;
    // Said once, when the window is up: what a native Wayland window cannot do here.
    if (display_platform::NativeWayland())
        QTimer::singleShot(1000, this, [this] {
            showBalloon(layout::text::Shown(layout::text::kMessageCaption), display_platform::NativeWaylandLimits(),
                        15000);
            if (engine_->session().LogOn)
                Log(display_platform::NativeWaylandLimits());
        });

    sounds_->loadMute();
    action(layout::MenuId::N_mute)->setChecked(sounds_->muted());
    const bool showButtons = keys::Read(*settings_, keys::sys::ShowButtons);
    action(layout::MenuId::N_button)->setChecked(showButtons);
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
    // Switches, stage menu, stage 1 in phase "0" and the tick; the window mode below lays out the rest.
    engine_->LoadProgramme();
    showMode_ = engine_->session().ShowMode;
    secondMonitor_ = layout::SecondMonitorSwitch(keys::Read(*settings_, keys::sys::TwoDesktop), showMode_,
                                                 QGuiApplication::screens().size());

    title1->setText(keys::Read(*settings_, keys::title1::Caption));
    Title2->setText(keys::Read(*settings_, keys::title2::Caption));
    LoadLabelFonts();
    marquee_->ApplySettingsStep();

    lblnote->setText(QString());
    player_->clear();

    LabelFont timeFont = lbl->labelFont();
    if (!::LoadLabelFont(*settings_, timeFont, QString::fromLatin1(keys::label::TimeLabel.section)))
        showBalloon(layout::text::Shown(layout::text::kMessageCaption),
                    layout::text::Shown(layout::text::kTimeTextureUnreadable), 5000);
    lbl->setLabelFont(timeFont);
    if (const auto face = lcd_.AtSettingsLoad(ProgramDir())) {
        ApplyLcdFont(face->font);
        if (!face->balloon.isEmpty())
            showBalloon(layout::text::Shown(layout::text::kMessageCaption), face->balloon, 5000);
    }
    lbl->setEffectTransparent(false);

    ApplyWindowMode();
    hotkeys_->ApplySettingsStep();
    CheckLogWritable();
    ApplyHints();
    looks_->ApplyPhaseLooks(phase::kStandard);
    sounds_->CheckUserSounds();
    // The voice pack stands in for the optional word library: data files beside the program, chosen
    // by a setting, so it follows every settings load.
    voice_->loadPack(*settings_);
    PlaceOnSecondMonitor();
    link_->ApplySettingsStep();
    remote_->ApplySettingsStep();
    osc_->ApplySettingsStep();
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
        QWidget* e = element(tag);
        // The GIF and the marquee keep their stored places while they are not on the face (no picture, no
        // messages): a js.ini shared with another installation keeps what it holds.
        const bool decoration = tag == layout::kGif || tag == layout::kMarquee;
        if (e && !(decoration && e->isHidden())) {
            s.present[tag] = true;
            s.positions[tag] = e->pos();
            s.fontSizes[tag] = tag == layout::kGif ? 0 : e->font().pointSize();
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

QWidget* Tfrmmain::element(int tag) const {
    switch (tag) {
        case layout::kGif:
            return GIFAnimator;
        case layout::kMarquee:
            return marquee_ ? marquee_->widget() : nullptr;
        default:
            return label(tag);
    }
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
        MessageBox(QMessageBox::Warning, layout::text::Shown(layout::text::kMessageCaption),
                   layout::text::Shown(layout::text::kStopFirst));
        return false;
    }
    return true;
}

void Tfrmmain::FormClose() {
    hotkeys_->CloseStep();
    RunGuarded([this] {
        marquee_->WriteCloseState(lcd_.ticked());
        if (adjust_.on())
            SaveLayout();
    });
    if (engine_->session().LogOn) {
        const LogWriteResult r = log_.WriteFile(ProgramDir(), QDate::currentDate());
        if (!r.ok)
            TellLogNotWritable(r.error, true);
    }
    engine_->tick().stop();
    Timer2.stop();
    try {
        player_->close();
    } catch (...) {
    }
}

void Tfrmmain::CheckLogWritable() {
    if (!engine_->session().LogOn || logNoticeGiven_)
        return;
    const LogWriteResult r = OperationLog::CheckWritable(ProgramDir(), QDate::currentDate());
    if (!r.ok)
        TellLogNotWritable(r.error, false);
}

void Tfrmmain::TellLogNotWritable(const QString& reason, bool atClose) {
    qWarning("operation log not written: %s", qPrintable(reason));
    if (logNoticeGiven_)
        return;
    logNoticeGiven_ = true;
    const QString text = layout::text::Shown(layout::text::kLogNotWritable) + reason;
    // While the run goes on a balloon tells without holding anything; at close it would vanish unseen.
    if (atClose)
        MessageBox(QMessageBox::Warning, layout::text::Shown(layout::text::kMessageCaption), text);
    else
        showBalloon(layout::text::Shown(layout::text::kMessageCaption), text, kLogNoticeMs);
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
    action(layout::MenuId::N_mute)->setChecked(sounds_->muted());
}

void Tfrmmain::Action_BSExecute() {
    sounds_->Action_BSExecute(engine_->Timing(), true);
}

void Tfrmmain::AdvanceMarqueeAfterClear() {
    marquee_->AfterClear();
}

void Tfrmmain::N_LCDClick() {
    const lcd::LcdFace::Click click = lcd_.N_LCDClick(*settings_, ProgramDir());
    action(layout::MenuId::N_LCD)->setChecked(click.ticked);
    ApplyLcdFont(click.font);
    if (!click.balloon.isEmpty())
        showBalloon(layout::text::Shown(layout::text::kMessageCaption), click.balloon, 5000);
    RunGuarded([this] { looks_->CheckColonWidth(); });
    if (keys::Read(*settings_, keys::timelabel::Center))
        CenterLabel(lbl);
    lbl->update();
    if (showMode_ == layout::kTimeOnly) {
        resize(lbl->size());
        UpdateTimeOnlyMask();
    }
}

void Tfrmmain::ApplyLcdFont(const lcd::TimeFontChange& change) {
    QFont f = lbl->font();
    lcd::ApplyTimeFont(f, change);
    lbl->setFont(f);
}

void Tfrmmain::Action_setExecute() {
    settingsHost_->Execute();
}

void Tfrmmain::Action_aboutExecute() {
    const bool onTop = windowFlags() & Qt::WindowStaysOnTopHint;
    if (onTop)
        hide();
    AboutBox box(this);
    box.exec();
    show();
}
