#include "lite/lite_window.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "desktop/global_hotkeys.h"
#include "desktop/help_commands.h"
#include "desktop/hotkey_backend.h"
#include "desktop/shortcut_text.h"
#include "display/aa_label.h"
#include "display/layout/layout.h"
#include "display/looks/look_keys.h"
#include "display/looks/phase_looks.h"
#include "lite/lite_action_commands.h"
#include "lite/lite_keys.h"
#include "lite/lite_settings_command_host.h"
#include "lite/lite_sounds.h"
#include "lite/lite_window_host.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"
#include "settings/text_helpers.h"
#include "settings/timing_codes.h"
#include "sound/media_player.h"

namespace {

using layout::MenuId;

// What the lite face has: neither a stage label, click-through nor the schedule line.
constexpr TimerFace::Parts kLiteFace{
    .stageLabel = false, .buttons = true, .clickThrough = false, .scheduleLabel = false};

}  // namespace

const std::array<std::optional<MenuId>, 14> LiteMainWindow::kMenuOrder{
    MenuId::N_start, MenuId::N_stop,  MenuId::N_pause,  std::nullopt,  MenuId::N_button,
    MenuId::N_mute,  std::nullopt,    MenuId::N_adjust, MenuId::N_set, std::nullopt,
    MenuId::N_mini,  MenuId::N_about, MenuId::N_Help,   MenuId::N_quit};

LiteMainWindow::LiteMainWindow(const Clock& clock, QWidget* parent)
    : TimerWindow(command_text::Shown(lite_text::kProgramTitle), kLiteFace, parent), clock_(clock) {
    CreateMenu();
    FormCreate();
}

LiteMainWindow::~LiteMainWindow() {
    // The subsystems call back into the widgets; they go first.
    looks_.reset();
    lookHost_.reset();
    engine_.reset();
    sounds_.reset();
}

void LiteMainWindow::ShowCommands(const CommandState& state) {
    windowHost_->SetCommands(state);
}

void LiteMainWindow::CreateMenu() {
    const std::pair<MenuId, std::function<void()>> handlers[] = {
        {MenuId::N_start, [this] { Action_startExecute(); }}, {MenuId::N_stop, [this] { Action_stopExecute(); }},
        {MenuId::N_pause, [this] { Action_pauseExecute(); }}, {MenuId::N_button, [this] { N_buttonClick(); }},
        {MenuId::N_mute, [this] { N_muteClick(); }},          {MenuId::N_adjust, [this] { N_adjustClick(); }},
        {MenuId::N_set, [this] { Action_setExecute(); }},     {MenuId::N_mini, [this] { N_miniClick(); }},
        {MenuId::N_about, [this] { Action_aboutExecute(); }}, {MenuId::N_Help, [this] { Action_helpExecute(); }},
        {MenuId::N_quit, [this] { Action_QUitExecute(); }},
    };
    std::vector<WindowMenu::Entry> entries;
    for (const std::optional<MenuId>& id : kMenuOrder) {
        const auto h = std::find_if(std::begin(handlers), std::end(handlers),
                                    [&](const auto& entry) { return id && entry.first == *id; });
        entries.push_back({id, h == std::end(handlers) ? std::function<void()>() : h->second, {}});
    }
    TimerWindow::CreateMenu(entries);
}

void LiteMainWindow::FormCreate() {
    windowHost_ = std::make_unique<LiteWindowHost>(*this);
    engine_ = std::make_unique<LiteEngine>(*settings_, *windowHost_, clock_);
    CreateLooks(std::make_unique<LiteLookHost>(*face_, engine_->session().FlashSeparator, startingUp_,
                                               [this] { Timer2Timer(); }));
    player_ = std::make_unique<MediaPlayer>();
    sounds_ = std::make_unique<LiteSounds>(*settings_, *player_, *messages_);
    hotkeys_ = std::make_unique<GlobalHotkeys>(*settings_, CreateHotkeyBackend(), *hotkeyHost_, 3);
    settingsHost_ = std::make_unique<LiteMainSettingsHost>(*this);
    actionCommands_ = std::make_unique<LiteActionCommands>(*this);

    FirstSettingsLoad();

    sounds_->LoadMute();
    action(MenuId::N_mute)->setChecked(sounds_->muted());
    const bool showButtons = keys::Read(*settings_, keys::sys::ShowButtons);
    action(MenuId::N_button)->setChecked(showButtons);
    face_->SetButtonsVisible(showButtons && !face_->timeOnly());
    hotkeys_->ArmStartupTimer();
}

void LiteMainWindow::ApplySettings() {
    setWindowOpacity(1.0);
    label(layout::kTitle1)->setText(keys::Read(*settings_, keys::title1::Caption));
    label(layout::kTitle2)->setText(keys::Read(*settings_, keys::lite::title2::Caption));
    LoadLabelFonts();
    face_->ShowNote(QString());
    player_->clear();

    // The session, phase "0" and the ready display, measured in the fonts just loaded.
    engine_->LoadSettings();
    ApplyWindowMode();
    if (engine_->session().CentreTime && !face_->timeOnly())
        CenterLabel(label(layout::kTime));
    hotkeys_->ApplySettingsStep();
    face_->ApplyHints(layout::HintsEnabled(*settings_));
    looks_->ApplyPhaseLooks(phase::kStandard);
    sounds_->RebuildPlayerList();
}

void LiteMainWindow::ApplyWindowMode() {
    TimerWindow::ApplyWindowMode(layout::ReadWindowModeSettings(*settings_));
    RunGuarded([this] { looks_->CheckColonWidth(); });
    // Direction and picture style are fixed in the lite edition.
    face_->setGradientDirection(static_cast<looks::GradientDirection>(looks::ColorStyleDefault()));
    face_->setImageStyle(static_cast<looks::ImageStyle>(looks::ImageStyleDefault()));
}

// ---- closing

void LiteMainWindow::FormClose() {
    hotkeys_->CloseStep();
    if (face_->adjustState().on())
        SaveLayout();
    StopTicking(engine_->tick(), *player_);
}

void LiteMainWindow::WindowStateChanged() {
    if (engine_)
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

// The help file in the program folder, else the HTML guide; without either only a message, no download offer.
void LiteMainWindow::Action_helpExecute() {
    const QString path = ProgramDir() + HelpCommands::HelpFileName();
    const QString guide = HelpCommands::GuidePath();
    if (QFileInfo(path).isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    else if (!guide.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(guide));
    else
        messages_->showWarning(QCoreApplication::translate("Tickora", "文件不存在！"));
}
