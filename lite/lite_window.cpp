#include "lite/lite_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QUrl>
#include <algorithm>

#include "app/about_box.h"
#include "desktop/display_platform.h"
#include "desktop/help_commands.h"
#include "desktop/hotkey_backend.h"
#include "desktop/shortcut_text.h"
#include "display/aa_label.h"
#include "display/balloon_hint.h"
#include "display/gradient_background.h"
#include "display/hints.h"
#include "lite/lite_action_commands.h"
#include "lite/lite_keys.h"
#include "lite/lite_settings_command_host.h"
#include "lite/lite_sounds.h"
#include "settings/key_catalogue.h"
#include "settings/label_font.h"
#include "settings/settings_file.h"
#include "settings/text_helpers.h"
#include "settings/timing_codes.h"
#include "sound/media_player.h"

namespace {

using layout::MenuId;

constexpr int kTitleMinFontSize = 16;
constexpr int kBalloonMs = 5000;
// The lite settings dialog is not built yet: "设置" stays disabled until it is.

const char* const kButtonNames[layout::kButtonCount] = {"cmdstart", "cmdstop",  "cmdpause",
                                                        "cmdset",   "cmdabout", "cmdquit"};
const char* const kButtonCaptions[layout::kButtonCount] = {layout::text::kStart, layout::text::kStop,
                                                           layout::text::kPause, layout::text::kSettings,
                                                           layout::text::kAbout, layout::text::kQuit};

QString Caption() {
    return layout::text::Shown(layout::text::kMessageCaption);
}

}  // namespace

const std::array<std::optional<MenuId>, 14> LiteMainWindow::kMenuOrder{
    MenuId::N_start, MenuId::N_stop,  MenuId::N_pause,  std::nullopt,  MenuId::N_button,
    MenuId::N_mute,  std::nullopt,    MenuId::N_adjust, MenuId::N_set, std::nullopt,
    MenuId::N_mini,  MenuId::N_about, MenuId::N_Help,   MenuId::N_quit};

LiteMainWindow::LiteMainWindow(const Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint), clock_(clock) {
    setObjectName(QStringLiteral("Tfrmmain"));
    setWindowTitle(command_text::Shown(lite_text::kProgramTitle));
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
    connect(&moveSettle_, &QTimer::timeout, this, [this] {
        FinishWindowMove();
        if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
            systemMoving_ = false;
    });
    FormCreate();
}

LiteMainWindow::~LiteMainWindow() {
    // The subsystems call back into the widgets; they go first.
    looks_.reset();
    engine_.reset();
    sounds_.reset();
}

void LiteMainWindow::CreateControls() {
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
        const char* hint;
    };
    const LabelDesign designs[] = {
        {&title1, "title1", layout::kTitle1, {304, 32}, "", layout::text::kTitleAdjustHint},
        {&Title2,
         "Title2",
         layout::kTitle2,
         {104, 48},
         layout::text::kTitle2Placeholder,
         layout::text::kTitleAdjustHint},
        {&lblnote, "lblnote", layout::kNote, {64, 96}, "", layout::text::kNoteAdjustHint},
        {&lbl, "lbl", layout::kTime, {152, 136}, "00:00", nullptr},
    };
    for (const LabelDesign& d : designs) {
        auto* l = new AALabel(this);
        l->setObjectName(QString::fromLatin1(d.name));
        l->setTag(d.tag);
        l->move(d.place);
        l->setText(layout::text::Shown(d.caption));
        if (d.hint)
            SetHint(l, layout::text::Shown(d.hint));
        ConnectAdjustable(l);
        *d.field = l;
    }
    connect(lbl, &AALabel::doubleClicked, this, [this] { lblDblClick(); });
    connect(title1, &AALabel::doubleClicked, this, [this] { title1DblClick(title1); });
    connect(Title2, &AALabel::doubleClicked, this, [this] { title1DblClick(Title2); });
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

void LiteMainWindow::CreateMenu() {
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    PopupMenu->setToolTipsVisible(true);
    const std::pair<MenuId, std::function<void()>> handlers[] = {
        {MenuId::N_start, [this] { Action_startExecute(); }}, {MenuId::N_stop, [this] { Action_stopExecute(); }},
        {MenuId::N_pause, [this] { Action_pauseExecute(); }}, {MenuId::N_button, [this] { N_buttonClick(); }},
        {MenuId::N_mute, [this] { N_muteClick(); }},          {MenuId::N_adjust, [this] { N_adjustClick(); }},
        {MenuId::N_set, [this] { Action_setExecute(); }},     {MenuId::N_mini, [this] { N_miniClick(); }},
        {MenuId::N_about, [this] { Action_aboutExecute(); }}, {MenuId::N_Help, [this] { Action_helpExecute(); }},
        {MenuId::N_quit, [this] { Action_QUitExecute(); }},
    };
    for (const std::optional<MenuId>& id : kMenuOrder) {
        if (!id) {
            PopupMenu->addSeparator();
            continue;
        }
        const layout::MenuItemInfo& item = layout::MenuItem(*id);
        QAction* a = PopupMenu->addAction(layout::text::Shown(item.caption));
        a->setObjectName(QString::fromLatin1(item.name));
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
        const auto h = std::find_if(std::begin(handlers), std::end(handlers),
                                    [&](const auto& entry) { return entry.first == *id; });
        connect(a, &QAction::triggered, this, h->second);
        actions_[static_cast<std::size_t>(*id)] = a;
    }
    for (MenuId off : {MenuId::N_stop, MenuId::N_pause})
        action(off)->setEnabled(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu->popup(mapToGlobal(pos)); });
}

void LiteMainWindow::FormCreate() {
    settings_ = std::make_unique<SettingsFile>(ProgramDir() + QStringLiteral("js.ini"));
    engine_ = std::make_unique<LiteEngine>(*settings_, *this, clock_);
    looks_ = std::make_unique<looks::PhaseLooks>(*settings_, *this);
    player_ = std::make_unique<MediaPlayer>();
    sounds_ = std::make_unique<LiteSounds>(*settings_, *player_, *this);
    hotkeys_ = std::make_unique<GlobalHotkeys>(*settings_, CreateHotkeyBackend(), *this, 3);
    settingsHost_ = std::make_unique<LiteMainSettingsHost>(*this);
    actionCommands_ = std::make_unique<LiteActionCommands>(*this);

    startingUp_ = true;
    RunGuarded([this] { ApplySettings(); });
    startingUp_ = false;
    if (display_platform::NativeWayland())
        QTimer::singleShot(1000, this, [this] {
            showBalloon(layout::text::Shown(layout::text::kMessageCaption), display_platform::NativeWaylandLimits(),
                        15000);
        });

    sounds_->LoadMute();
    action(MenuId::N_mute)->setChecked(sounds_->muted());
    const bool showButtons = keys::Read(*settings_, keys::sys::ShowButtons);
    action(MenuId::N_button)->setChecked(showButtons);
    SetButtonsVisible(showButtons && showMode_ != layout::kTimeOnly);
    hotkeys_->ArmStartupTimer();
}

void LiteMainWindow::RunGuarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const SettingsWriteError& e) {
        showWriteError(e.message());
    }
}

void LiteMainWindow::ApplySettings() {
    setWindowOpacity(1.0);
    title1->setText(keys::Read(*settings_, keys::title1::Caption));
    Title2->setText(keys::Read(*settings_, keys::lite::title2::Caption));
    LoadLabelFonts();
    lblnote->setText(QString());
    player_->clear();
    LabelFont timeFont = lbl->labelFont();
    if (!::LoadLabelFont(*settings_, timeFont, QString::fromLatin1(keys::label::TimeLabel.section)))
        showBalloon(Caption(), layout::text::Shown(layout::text::kTimeTextureUnreadable), kBalloonMs);
    lbl->setLabelFont(timeFont);
    lbl->setEffectTransparent(false);

    // The session, phase "0" and the ready display, measured in the fonts just loaded.
    engine_->LoadSettings();
    ApplyWindowMode();
    if (engine_->session().CentreTime && showMode_ != layout::kTimeOnly)
        CenterLabel(lbl);
    hotkeys_->ApplySettingsStep();
    ApplyHints();
    looks_->ApplyPhaseLooks(phase::kStandard);
    sounds_->RebuildPlayerList();
}

void LiteMainWindow::LoadLabelFonts() {
    const std::pair<AALabel*, const keys::LabelSection*> sections[] = {
        {title1, &keys::label::Title1}, {Title2, &keys::label::Title2}, {lblnote, &keys::label::NoteLabel}};
    for (const auto& [l, section] : sections) {
        LabelFont f = l->labelFont();
        ::LoadLabelFont(*settings_, f, QString::fromLatin1(section->section));
        if (l != lblnote && f.font.pointSize() < kTitleMinFontSize)
            f.font.setPointSize(kTitleMinFontSize);
        l->setLabelFont(f);
    }
}

void LiteMainWindow::clickStart() {
    action(MenuId::N_start)->trigger();
}
void LiteMainWindow::clickPause() {
    action(MenuId::N_pause)->trigger();
}
void LiteMainWindow::clickStop() {
    action(MenuId::N_stop)->trigger();
}

void LiteMainWindow::setHotkeyShortcut(HotkeyAction which, const QKeySequence& shortcut, HotkeyScope scope) {
    const MenuId ids[] = {MenuId::N_start, MenuId::N_pause, MenuId::N_stop};
    const auto index = static_cast<std::size_t>(which);
    if (index >= std::size(ids))
        return;
    QAction* a = action(ids[index]);
    a->setShortcut(shortcut);
    if (scope == HotkeyScope::Window) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    } else {
        // Held system-wide, the key is shown only: taken in the window as well it would act twice.
        a->setShortcutContext(Qt::WidgetShortcut);
        removeAction(a);
    }
}

void LiteMainWindow::SaveLayout() {
    ApplyWrites(layout::SaveLayout(Snapshot()));
}

layout::LayoutSnapshot LiteMainWindow::Snapshot() const {
    layout::LayoutSnapshot s;
    s.showMode = showMode_;
    for (int tag = 1; tag < layout::kTagCount; ++tag) {
        if (AALabel* l = label(tag)) {
            s.present[tag] = true;
            s.positions[tag] = l->pos();
            s.fontSizes[tag] = l->font().pointSize();
        }
    }
    s.windowPos = pos();
    return s;
}

void LiteMainWindow::ApplyWrites(const std::vector<layout::SettingWrite>& writes) {
    RunGuarded([&] { layout::ApplyWrites(*settings_, writes); });
}

AALabel* LiteMainWindow::label(int tag) const {
    switch (tag) {
        case layout::kTitle1:
            return title1;
        case layout::kTitle2:
            return Title2;
        case layout::kNote:
            return lblnote;
        case layout::kTime:
            return lbl;
        default:
            return nullptr;
    }
}

QPushButton* LiteMainWindow::button(const QString& name) const {
    for (QPushButton* b : buttons_)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

// ---- closing

bool LiteMainWindow::FormCloseQuery() {
    if (engine_->BlocksClose()) {
        MessageBox(QMessageBox::Warning, layout::text::Shown(layout::text::kStopFirst));
        return false;
    }
    return true;
}

void LiteMainWindow::FormClose() {
    hotkeys_->CloseStep();
    if (adjust_.on())
        SaveLayout();
    engine_->tick().stop();
    Timer2.stop();
    try {
        player_->close();
    } catch (...) {
    }
}

void LiteMainWindow::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void LiteMainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    BG->setGeometry(rect());
}

void LiteMainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && engine_)
        engine_->ShowTime();
}

// ---- commands

void LiteMainWindow::N_muteClick() {
    RunGuarded([this] { sounds_->N_muteClick(); });
    action(MenuId::N_mute)->setChecked(sounds_->muted());
}

void LiteMainWindow::Action_setExecute() {
    settingsHost_->Execute();
}

void LiteMainWindow::Action_aboutExecute() {
    const bool onTop = windowFlags() & Qt::WindowStaysOnTopHint;
    if (onTop)
        hide();
    AboutBox box(this);
    box.exec();
    show();
}

// The help file in the program folder, else the HTML guide; without either only a message, no download offer.
void LiteMainWindow::Action_helpExecute() {
    const QString path = ProgramDir() + HelpCommands::HelpFileName();
    const QString guide = HelpCommands::GuidePath();
    if (QFileInfo(path).isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    else if (!guide.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(guide));
    else
        showWarning(QCoreApplication::translate("Tickora", "文件不存在！"));
}

void LiteMainWindow::MessageBox(QMessageBox::Icon icon, const QString& text) {
    if (messageHook_) {
        messageHook_(icon, Caption(), text);
        return;
    }
    if (DefaultMessageHook()) {
        DefaultMessageHook()(icon, Caption(), text);
        return;
    }
    QWidget* parent = QApplication::activeModalWidget();
    QMessageBox box(icon, Caption(), text, QMessageBox::Ok, parent ? parent : this);
    box.exec();
}

void LiteMainWindow::showWriteError(const QString& text) {
    if (messageHook_ || DefaultMessageHook()) {
        MessageBox(QMessageBox::Critical, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, command_text::Shown(lite_text::kProgramTitle), text, QMessageBox::Ok, this);
    box.exec();
}

LiteMainWindow::MessageHook& LiteMainWindow::DefaultMessageHook() {
    static MessageHook hook;
    return hook;
}
