#include "app/timer_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include "app/about_box.h"
#include "desktop/display_platform.h"
#include "display/aa_label.h"
#include "display/layout/layout_texts.h"
#include "display/looks/phase_looks.h"
#include "engine/tick_driver.h"
#include "settings/key_catalogue.h"
#include "settings/label_font.h"
#include "settings/settings_file.h"
#include "settings/text_helpers.h"
#include "sound/media_player.h"

namespace {

constexpr int kTitleMinFontSize = 16;
constexpr int kBalloonMs = 5000;
constexpr int kWaylandNoticeMs = 15000;

// The label fonts by tag; a title is never drawn below kTitleMinFontSize.
struct LabelSection {
    int tag;
    const char* section;
    bool title;
};
constexpr LabelSection kLabelFonts[] = {
    {layout::kTitle1, keys::label::Title1.section, true},         {layout::kTitle2, keys::label::Title2.section, true},
    {layout::kNote, keys::label::NoteLabel.section, false},       {layout::kGroup, keys::label::Group.section, false},
    {layout::kSchedule, keys::label::OffsetLabel.section, false},
};

QString Caption() {
    return layout::text::Shown(layout::text::kMessageCaption);
}

}  // namespace

TimerWindow::TimerWindow(const QString& title, TimerFace::Parts parts, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint),
      messages_(std::make_unique<MessageBoxes>(*this, title)),
      settings_(std::make_unique<SettingsFile>(ProgramDir() + QStringLiteral("js.ini"))) {
    setObjectName(QStringLiteral("Tfrmmain"));
    setWindowTitle(title);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    resize(958, 628);
    face_ = new TimerFace(*this, parts,
                          {[this] { return layout::ReadCentreSwitches(*settings_); },
                           [this](const std::vector<layout::SettingWrite>& writes) { ApplyWrites(writes); }});
    connect(face_, &TimerFace::timeDoubleClicked, this, [this] { lblDblClick(); });
    connect(face_, &TimerFace::titleDoubleClicked, this, [this](AALabel* t) { title1DblClick(t); });
    connect(face_, &TimerFace::backgroundDoubleClicked, this, [this] { BGDblClick(); });
    face_->setKeyHandler([this](const QKeyEvent* event) { return FormKeyDown(event); });
    // Ended by the session or a signal, not closed: the close steps run all the same (the log is written).
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (!closed_) {
            closed_ = true;
            FormClose();
        }
    });
}

TimerWindow::~TimerWindow() = default;

void TimerWindow::CreateMenu(std::span<const WindowMenu::Entry> entries) {
    menu_ = std::make_unique<WindowMenu>(*this, entries);
    menu_->ConnectButtons(*face_);
    hotkeyHost_ = std::make_unique<MenuHotkeyHost>(*this, *menu_, *face_);
}

void TimerWindow::CreateLooks(std::unique_ptr<FaceLookHost> host) {
    lookHost_ = std::move(host);
    looks_ = std::make_unique<looks::PhaseLooks>(*settings_, *lookHost_);
}

void TimerWindow::FirstSettingsLoad(std::function<void(const QString&)> told) {
    startingUp_ = true;
    RunGuarded([this] { ApplySettings(); });
    startingUp_ = false;
    if (display_platform::NativeWayland())
        QTimer::singleShot(1000, this, [this, told = std::move(told)] {
            showBalloon(Caption(), display_platform::NativeWaylandLimits(), kWaylandNoticeMs);
            if (told)
                told(display_platform::NativeWaylandLimits());
        });
}

void TimerWindow::Timer2Timer() {
    looks_->Timer2Timer();
}

void TimerWindow::LoadLabelFonts() {
    for (const LabelSection& s : kLabelFonts) {
        AALabel* l = label(s.tag);
        if (!l)
            continue;
        LabelFont f = l->labelFont();
        ::LoadLabelFont(*settings_, f, QString::fromLatin1(s.section));
        if (s.title && f.font.pointSize() < kTitleMinFontSize)
            f.font.setPointSize(kTitleMinFontSize);
        l->setLabelFont(f);
    }
    AALabel* lbl = label(layout::kTime);
    LabelFont timeFont = lbl->labelFont();
    if (!::LoadLabelFont(*settings_, timeFont, QString::fromLatin1(keys::label::TimeLabel.section)))
        showBalloon(Caption(), layout::text::Shown(layout::text::kTimeTextureUnreadable), kBalloonMs);
    lbl->setLabelFont(timeFont);
    lbl->setEffectTransparent(false);
}

layout::WindowModeResult TimerWindow::ApplyWindowMode(const layout::WindowModeSettings& settings) {
    const layout::WindowModeResult r = face_->ApplyWindowMode(settings);
    KeepAboveFullScreen(layout::FloatsAboveShows(r.showMode, r.stayOnTop));
    if (r.buttons && !r.buttons->fits) {
        MessageBox(QMessageBox::NoIcon, layout::text::Shown(layout::text::kButtonsTooSmall));
        action(layout::MenuId::N_button)->setChecked(true);
        N_buttonClick();
    }
    menu_->ApplyWindowMode(r);
    return r;
}

void TimerWindow::KeepAboveFullScreen(bool above) {
    if (!aboveFullScreen_) {
        winId();  // the window's QWindow, which lasts as long as the window
        aboveFullScreen_ = CreateAboveFullScreen(*windowHandle());
    }
    // The window manager reads the change when the window is next mapped.
    if (aboveFullScreen_->Keep(above)) {
        hide();
        show();
    }
}

void TimerWindow::ApplyWrites(const std::vector<layout::SettingWrite>& writes) {
    RunGuarded([&] { layout::ApplyWrites(*settings_, writes); });
}

void TimerWindow::StopTicking(TickDriver& tick, MediaPlayer& player) {
    tick.stop();
    lookHost_->stopFlashTimer();
    try {
        player.close();
    } catch (...) {
    }
}

// ---- shared handlers

void TimerWindow::N_buttonClick() {
    if (const auto toggle = menu_->ToggleButtons(face_->showMode(), sender() == action(layout::MenuId::N_button))) {
        ApplyWrites({toggle->write});
        face_->SetButtonsVisible(toggle->ticked);
    }
}

void TimerWindow::N_adjustClick() {
    action(layout::MenuId::N_adjust)->setChecked(face_->N_adjustClick(action(layout::MenuId::N_button)->isChecked()));
}

void TimerWindow::Action_aboutExecute() {
    const bool onTop = windowFlags() & Qt::WindowStaysOnTopHint;
    if (onTop)
        hide();
    AboutBox box(this);
    box.exec();
    show();
}

void TimerWindow::BGDblClick() {
    face_->clearWindowHint();
    switch (layout::BGDblClick(Counting())) {
        case layout::DoubleClickAction::Stop:
            Action_stopExecute();
            break;
        case layout::DoubleClickAction::Start:
            Action_startExecute();
            break;
        default:
            break;
    }
}

void TimerWindow::lblDblClick() {
    const QPushButton* pause = face_->button(FaceButton::Pause);
    switch (layout::lblDblClick(face_->adjustState().on(), face_->showMode(), Counting(), pause->isEnabled())) {
        case layout::DoubleClickAction::Centre:
            face_->CentreTimeLabel(false);
            break;
        case layout::DoubleClickAction::Start:
            Action_startExecute();
            break;
        case layout::DoubleClickAction::Stop:
            Action_stopExecute();
            break;
        case layout::DoubleClickAction::Pause:
            Action_pauseExecute();
            break;
        case layout::DoubleClickAction::None:
            break;
    }
}

void TimerWindow::title1DblClick(AALabel* title) {
    face_->title1DblClick(title);
}

void TimerWindow::SaveLayout() {
    face_->SaveLayout();
}

void TimerWindow::CenterLabel(AALabel* label) {
    face_->CenterLabel(label);
}

// ---- messages and parts

QMessageBox::StandardButton TimerWindow::MessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                                                    QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton preselected, bool onTop) {
    return messages_->Show(icon, caption, text, buttons, preselected, onTop);
}

void TimerWindow::showBalloon(const QString& header, const QString& text, int timeoutMs) {
    face_->showBalloon(header, text, timeoutMs);
}

QPushButton* TimerWindow::button(const QString& name) const {
    return face_->button(name);
}

AALabel* TimerWindow::label(int tag) const {
    return face_->label(tag);
}

GradientBackground* TimerWindow::background() const {
    return face_->background();
}

BalloonHint* TimerWindow::balloon() const {
    return face_->balloon();
}

const layout::AdjustState& TimerWindow::adjustState() const {
    return face_->adjustState();
}

int TimerWindow::showMode() const {
    return face_->showMode();
}

// ---- events

bool TimerWindow::FormKeyDown(const QKeyEvent* event) {
    return face_->AdjustKeyDown(event);
}

void TimerWindow::keyPressEvent(QKeyEvent* event) {
    if (!FormKeyDown(event))
        QWidget::keyPressEvent(event);
}

bool TimerWindow::FormCloseQuery() {
    if (BlocksClose()) {
        MessageBox(QMessageBox::Warning, layout::text::Shown(layout::text::kStopFirst));
        return false;
    }
    return true;
}

void TimerWindow::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    if (!closed_) {
        closed_ = true;
        FormClose();
    }
    event->accept();
}

void TimerWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        WindowStateChanged();
}
