#include "app/main.h"

#include <QAction>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "app/action_commands.h"
#include "app/main_timer_host.h"
#include "app/marquee_control.h"
#include "app/mirror_link.h"
#include "app/presentation_host_adapter.h"
#include "app/remote_link.h"
#include "app/room_controls.h"
#include "app/settings_command_host.h"
#include "app/stage_menus.h"
#include "desktop/global_hotkeys.h"
#include "desktop/help_commands.h"
#include "desktop/hotkey_backend.h"
#include "display/aa_label.h"
#include "display/face/face_look_host.h"
#include "display/face/timer_face.h"
#include "display/gif_view.h"
#include "display/hints.h"
#include "display/layout/layout.h"
#include "display/looks/phase_looks.h"
#include "display/marquee_text.h"
#include "engine/date_time_format.h"
#include "osc/osc_link.h"
#include "present/presentation_link.h"
#include "settings/key_catalogue.h"
#include "settings/label_font.h"
#include "settings/settings_file.h"
#include "settings/text_helpers.h"
#include "settings/timing_codes.h"
#include "sound/event_sounds.h"
#include "sound/media_player.h"
#include "sound/voice_output.h"

namespace {

constexpr int kLogNoticeMs = 10000;

QString ShortDateLongTime() {
    return FormatDateTime(QStringLiteral("c"), QDateTime::currentDateTime(), QLocale::system());
}

}  // namespace

Tfrmmain::Tfrmmain(const Clock& clock, QWidget* parent)
    : TimerWindow(layout::text::Shown(layout::text::kProgramTitle), {}, parent),
      clock_(clock),
      log_([] { return ShortDateLongTime(); }) {
    CreateControls();
    CreateMenu();
    FormCreate();
    connect(qApp, &QGuiApplication::screenRemoved, this, [this] { face_->BringOntoScreens(); });
    connect(qApp, &QGuiApplication::screenAdded, this, [this] { face_->BringOntoScreens(); });
}

Tfrmmain::~Tfrmmain() {
    // The subsystems call back into the widgets; they go first. The link acts on the engine and lets go of
    // the presentation program (waiting briefly for one that hangs) while the application still exists.
    // The remote server's and the OSC listener's threads end before anything they read goes.
    mirror_.reset();
    actionCommands_.reset();
    osc_.reset();
    remote_.reset();
    link_.reset();
    hotkeys_.reset();
    sounds_.reset();
    voice_.reset();
    looks_.reset();
    lookHost_.reset();
    engine_.reset();
}

void Tfrmmain::Action_helpExecute() {
    help_->Action_helpExecute();
}

void Tfrmmain::nN15Click() {
    help_->nN15Click();
}

void Tfrmmain::ApplyPhaseLooks(QChar phase) {
    timerHost_->ApplyPhaseLooks(phase);
}

void Tfrmmain::ShowCommands(const CommandState& state) {
    timerHost_->SetCommands(state);
}

void Tfrmmain::CreateControls() {
    GIFAnimator = new GifView(face_);
    GIFAnimator->setObjectName(QStringLiteral("GIFAnimator"));
    GIFAnimator->setTag(layout::kGif);
    GIFAnimator->resize(250, 60);
    GIFAnimator->hide();
    SetHint(GIFAnimator, layout::text::Shown(layout::text::kGifHint));
    face_->addDecoration(GIFAnimator);
    marquee_ = new MarqueeControl(face_, *settings_, label(layout::kTitle2), [this](AALabel* l) { CenterLabel(l); });
    face_->addDecoration(marquee_->widget());
    // While the marquee is shown the second title shares its menu.
    label(layout::kTitle2)->installEventFilter(this);
}

void Tfrmmain::CreateMenu() {
    using layout::MenuId;
    stageMenus_ = std::make_unique<StageMenus>(
        *this, [this](int stage) { g_Execute(stage); }, [this](int seconds) { Action_adjustExecute(seconds); });
    const auto stages = [this](QMenu& menu) { stageMenus_->FillStages(menu); };
    const auto timeAdjust = [this](QMenu& menu) { stageMenus_->FillTimeAdjust(menu); };
    // Every item of the table, in its order.
    const WindowMenu::Entry entries[] = {
        {MenuId::N_start, [this] { Action_startExecute(); }, {}},
        {MenuId::N_stop, [this] { Action_stopExecute(); }, {}},
        {MenuId::N_pause, [this] { Action_pauseExecute(); }, {}},
        {MenuId::N_reset, [this] { N_resetClick(); }, {}},
        {MenuId::N_adjtime, {}, timeAdjust},
        {MenuId::N_countto, [this] { room_->N_counttoClick(); }, {}},
        {MenuId::N_flash, [this] { room_->Flash(); }, {}},
        {MenuId::N_blackout, [this] { room_->N_blackoutClick(); }, {}},
        {MenuId::N_group, {}, stages},
        {MenuId::N_button, [this] { N_buttonClick(); }, {}},
        {MenuId::N_mute, [this] { N_muteClick(); }, {}},
        {MenuId::N_bs, [this] { Action_BSExecute(); }, {}},
        {MenuId::N_LCD, [this] { N_LCDClick(); }, {}},
        {MenuId::N_adjust, [this] { N_adjustClick(); }, {}},
        {MenuId::N_smart, [this] { N_smartClick(); }, {}},
        {MenuId::N_set, [this] { Action_setExecute(); }, {}},
        {MenuId::N_mini, [this] { N_miniClick(); }, {}},
        {MenuId::N_about, [this] { Action_aboutExecute(); }, {}},
        {MenuId::N_Help, [this] { Action_helpExecute(); }, {}},
        {MenuId::N_quit, [this] { Action_QUitExecute(); }, {}},
        {MenuId::nN15, [this] { nN15Click(); }, {}},
    };
    TimerWindow::CreateMenu(entries);
}

void Tfrmmain::FormCreate() {
    lcd_.LoadTick(*settings_);
    action(layout::MenuId::N_LCD)->setChecked(lcd_.ticked());
    timerHost_ = std::make_unique<MainTimerHost>(*this);
    engine_ = std::make_unique<TimerEngine>(*settings_, *timerHost_, clock_);
    room_ = new RoomControls(*this);
    CreateLooks(std::make_unique<FaceLookHost>(
        *face_, engine_->session().FlashSeparator, startingUp_, [this] { Timer2Timer(); },
        [this] {
            if (remote_)
                remote_->Changed();
        }));
    player_ = std::make_unique<MediaPlayer>();
    voice_ = std::make_unique<VoiceOutput>();
    sounds_ = std::make_unique<EventSounds>(*settings_, *player_, *voice_, *messages_);
    hotkeys_ = std::make_unique<GlobalHotkeys>(*settings_, CreateHotkeyBackend(), *hotkeyHost_);
    hotkeys_->SetLog([this](const QString& line) {
        if (engine_->session().LogOn)
            Log(line);
    });
    help_ = std::make_unique<HelpCommands>(*messages_, ProgramDir());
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

    mirror_ = std::make_unique<MirrorLink>(
        *face_, *settings_, [this](QPoint at) { popupMenu()->popup(at); },
        [this](const QString& text) { showBalloon(layout::text::Shown(layout::text::kMessageCaption), text, 8000); });
    mirror_->setSteadyTime([this] { return engine_->SteadyTimeText(); });

    FirstSettingsLoad([this](const QString& limits) {
        if (engine_->session().LogOn)
            Log(limits);
    });

    sounds_->loadMute();
    action(layout::MenuId::N_mute)->setChecked(sounds_->muted());
    const bool showButtons = keys::Read(*settings_, keys::sys::ShowButtons);
    action(layout::MenuId::N_button)->setChecked(showButtons);
    face_->SetButtonsVisible(showButtons && !face_->timeOnly());
    hotkeys_->ArmStartupTimer();
}

void Tfrmmain::ApplySettings() {
    setWindowOpacity(1.0);
    // Switches, stage menu, stage 1 in phase "0" and the tick; the window mode below lays out the rest.
    engine_->LoadProgramme();
    face_->setSecondMonitor(layout::SecondMonitorSwitch(
        keys::Read(*settings_, keys::sys::TwoDesktop), engine_->session().ShowMode, QGuiApplication::screens().size()));

    label(layout::kTitle1)->setText(keys::Read(*settings_, keys::title1::Caption));
    label(layout::kTitle2)->setText(keys::Read(*settings_, keys::title2::Caption));
    LoadLabelFonts();
    marquee_->ApplySettingsStep();

    face_->ShowNote(QString());
    player_->clear();

    if (const auto lcdFace = lcd_.AtSettingsLoad(ProgramDir())) {
        ApplyLcdFont(lcdFace->font);
        if (!lcdFace->balloon.isEmpty())
            showBalloon(layout::text::Shown(layout::text::kMessageCaption), lcdFace->balloon, 5000);
    }

    ApplyWindowMode();
    hotkeys_->ApplySettingsStep();
    CheckLogWritable();
    face_->ApplyHints(layout::HintsEnabled(*settings_));
    looks_->ApplyPhaseLooks(phase::kStandard);
    sounds_->CheckUserSounds();
    // The voice pack stands in for the optional word library: data files beside the program, chosen
    // by a setting, so it follows every settings load.
    voice_->loadPack(*settings_);
    face_->PlaceOnSecondMonitor();
    room_->ApplySettingsStep();
    link_->ApplySettingsStep();
    remote_->ApplySettingsStep();
    osc_->ApplySettingsStep();
    mirror_->ApplySettingsStep();
}

QWidget* Tfrmmain::element(int tag) const {
    return face_->element(tag);
}

// ---- closing

void Tfrmmain::FormClose() {
    hotkeys_->CloseStep();
    RunGuarded([this] {
        marquee_->WriteCloseState(lcd_.ticked());
        if (face_->adjustState().on())
            SaveLayout();
    });
    if (engine_->session().LogOn) {
        const LogWriteResult r = log_.WriteFile(ProgramDir(), QDate::currentDate());
        if (!r.ok)
            TellLogNotWritable(r.error, true);
    }
    StopTicking(engine_->tick(), *player_);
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

void Tfrmmain::WindowStateChanged() {
    if (engine_)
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

void Tfrmmain::N_LCDClick() {
    const lcd::LcdFace::Click click = lcd_.N_LCDClick(*settings_, ProgramDir());
    action(layout::MenuId::N_LCD)->setChecked(click.ticked);
    ApplyLcdFont(click.font);
    if (!click.balloon.isEmpty())
        showBalloon(layout::text::Shown(layout::text::kMessageCaption), click.balloon, 5000);
    RunGuarded([this] { looks_->CheckColonWidth(); });
    AALabel* lbl = label(layout::kTime);
    if (keys::Read(*settings_, keys::timelabel::Center))
        CenterLabel(lbl);
    lbl->update();
    face_->FitWindowToDigits();
}

void Tfrmmain::ApplyLcdFont(const lcd::TimeFontChange& change) {
    AALabel* lbl = label(layout::kTime);
    QFont f = lbl->font();
    lcd::ApplyTimeFont(f, change);
    lbl->setFont(f);
}

void Tfrmmain::Action_setExecute() {
    settingsHost_->Execute();
}
