#include "app/remote_link.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>

#include "app/main.h"
#include "app/marquee_control.h"
#include "app/room_controls.h"
#include "display/aa_label.h"
#include "display/gradient_background.h"
#include "display/marquee_text.h"
#include "remote/remote_server.h"
#include "remote/remote_token.h"
#include "settings/color_value.h"
#include "settings/settings_file.h"
#include "sound/event_sounds.h"

namespace {

RemoteOutcome Refuse(const char* why) {
    return {false, QCoreApplication::translate("Tickora", why)};
}

QString Shown(const QWidget* w, const QString& text) {
    return w && !w->isHidden() ? text : QString();
}

}  // namespace

RemoteLink::RemoteLink(Tfrmmain& window) : window_(window) {}

RemoteLink::~RemoteLink() = default;

void RemoteLink::ApplySettingsStep() {
    remote::RemoteConfig config = remote::ReadRemoteConfig(window_.settings());
    if (!config.enabled) {
        server_.reset();
        failed_ = {};
        return;
    }
    if (!remote::IsValidHash(config.tokenHash)) {
        try {
            const QString token = remote::IssueToken(window_.settings());
            config = remote::ReadRemoteConfig(window_.settings());
            window_.MessageBox(
                QMessageBox::Information, layout::text::Shown(layout::text::kMessageCaption),
                QCoreApplication::translate("Tickora", "远程控制已开启。控制口令（只显示这一次）：\n%1\n\n控制页：%2")
                    .arg(token, remote::ControlUrl(config)));
        } catch (const SettingsWriteError& e) {
            window_.showWriteError(e.message());
        }
    }
    if (server_ && server_->running() && server_->config() == config)
        return;
    if (!server_)
        server_ = std::make_unique<remote::RemoteServer>(*this, window_.clock());
    QString error, logged;
    if (server_->Start(config, &error, &logged)) {
        failed_ = {};
        return;
    }
    qWarning("remote view not started: %s", qPrintable(logged));
    if (failed_ == config)
        return;
    failed_ = config;
    // A log line is a record and stays in the program's own words whatever the interface language.
    Log(QStringLiteral("远程访问无法在 %1:%2 上开启：%3").arg(config.listen).arg(config.port).arg(logged));
    window_.showBalloon(layout::text::Shown(layout::text::kMessageCaption),
                        QCoreApplication::translate("Tickora", "远程访问无法在 %1:%2 上开启：%3")
                            .arg(config.listen)
                            .arg(config.port)
                            .arg(error),
                        8000);
}

void RemoteLink::Changed() {
    if (server_)
        server_->Changed();
}

void RemoteLink::PhaseShown(QChar phase) {
    phase_ = phase;
    Changed();
}

RemoteSnapshot RemoteLink::Snapshot() const {
    using layout::MenuId;
    RemoteSnapshot s;
    TimerEngine& engine = window_.engine();
    s.timeText = window_.label(layout::kTime)->text();
    s.steadyTimeText = engine.SteadyTimeText();
    s.remaining = engine.RemainingSeconds();
    s.phase = phase_;
    switch (engine.state()) {
        case TimerEngine::State::Running:
            s.state = QStringLiteral("running");
            break;
        case TimerEngine::State::Paused:
            s.state = QStringLiteral("paused");
            break;
        default:
            s.state = QStringLiteral("stopped");
    }
    s.timerMode = int(engine.session().TimerMode);
    s.stage = engine.stages().CurrentStage();
    const AALabel* group = window_.label(layout::kGroup);
    s.stageName = Shown(group, group->text());
    const AALabel* note = window_.label(layout::kNote);
    s.note = Shown(note, note->text());
    const AALabel* t1 = window_.label(layout::kTitle1);
    const AALabel* t2 = window_.label(layout::kTitle2);
    s.title1 = Shown(t1, t1->text());
    s.title2 = Shown(t2, t2->text());
    s.marquee = window_.marquee().shown() ? window_.marquee().widget()->text() : QString();
    s.digitColour = ColorFromValue(window_.label(layout::kTime)->fontColor()).name();
    s.backgroundStart = window_.background()->gradientColorStart().name();
    s.backgroundStop = window_.background()->gradientColorStop().name();
    s.muted = window_.sounds().muted();
    auto enabled = [this](MenuId id) {
        const QAction* a = window_.action(id);
        return a && a->isEnabled();
    };
    s.canStart = enabled(MenuId::N_start);
    s.canPause = enabled(MenuId::N_pause);
    s.canStop = enabled(MenuId::N_stop);
    s.canReset = enabled(MenuId::N_reset);
    s.startCaption = window_.action(MenuId::N_start)->text();
    s.pauseCaption = window_.action(MenuId::N_pause)->text();
    const RoomControls& room = window_.room();
    if (const std::optional<QTime> end = room.endsAt())
        s.endsAt = end->toString(QStringLiteral("HH:mm:ss"));
    if (const std::optional<ScheduleOffset> offset = room.schedule()) {
        s.offsetSeconds = int(offset->offsetSeconds);
        s.offsetText = offset->Text();
        s.offsetLook = offset->look == ScheduleLook::Behind  ? QStringLiteral("behind")
                       : offset->look == ScheduleLook::Ahead ? QStringLiteral("ahead")
                                                             : QStringLiteral("onTime");
    }
    s.blackout = room.blackout();
    s.flashing = room.flashing();
    return s;
}

RemoteOutcome RemoteLink::Check(const RemoteAction& a) const {
    using layout::MenuId;
    // The operator's own box or dialog is open on the face: it has the say until it closes.
    if (QApplication::activeModalWidget())
        return Refuse(QT_TRANSLATE_NOOP("Tickora", "计时器上有窗口未关闭"));
    auto item = [this](MenuId id, const char* why) {
        const QAction* action = window_.action(id);
        return action && action->isEnabled() ? RemoteOutcome{} : Refuse(why);
    };
    switch (a.kind) {
        case RemoteActionKind::Start:
            return item(MenuId::N_start, QT_TRANSLATE_NOOP("Tickora", "正在计时"));
        case RemoteActionKind::Pause:
            return item(MenuId::N_pause, QT_TRANSLATE_NOOP("Tickora", "未在计时"));
        case RemoteActionKind::Stop:
            return item(MenuId::N_stop, QT_TRANSLATE_NOOP("Tickora", "未在计时"));
        case RemoteActionKind::Reset:
            return item(MenuId::N_reset, QT_TRANSLATE_NOOP("Tickora", "未在计时"));
        case RemoteActionKind::Announce:
            return item(MenuId::N_bs, QT_TRANSLATE_NOOP("Tickora", "无法报时"));
        case RemoteActionKind::Stage: {
            if (window_.engine().tick().isActive())
                return Refuse(QT_TRANSLATE_NOOP("Tickora", "计时中不能切换阶段"));
            const QAction* stage = window_.findChild<QAction*>(u'N' + QString::number(a.stage) + u'1');
            return stage && stage->isVisible() && stage->isEnabled()
                       ? RemoteOutcome{}
                       : Refuse(QT_TRANSLATE_NOOP("Tickora", "没有这个阶段"));
        }
        case RemoteActionKind::MarqueeNext:
        case RemoteActionKind::MarqueePrevious:
        case RemoteActionKind::Message:
            return window_.marquee().shown() ? RemoteOutcome{} : Refuse(QT_TRANSLATE_NOOP("Tickora", "跑马灯未显示"));
        case RemoteActionKind::Adjust: {
            QString refusal;
            return window_.engine().CanAdjustTime(&refusal) ? RemoteOutcome{} : RemoteOutcome{false, refusal};
        }
        case RemoteActionKind::CountDownTo: {
            QString refusal;
            return window_.room().CanCountDownTo(&refusal) ? RemoteOutcome{} : RemoteOutcome{false, refusal};
        }
        case RemoteActionKind::Mute:
        case RemoteActionKind::Flash:
        case RemoteActionKind::Blackout:
            return {};
    }
    return Refuse(QT_TRANSLATE_NOOP("Tickora", "未知操作"));
}

RemoteOutcome RemoteLink::Perform(const RemoteAction& a) {
    switch (a.kind) {
        case RemoteActionKind::Start:
            window_.Action_startExecute();
            break;
        case RemoteActionKind::Pause:
            window_.Action_pauseExecute();
            break;
        case RemoteActionKind::Stop:
            window_.Action_stopExecute();
            break;
        case RemoteActionKind::Reset:
            window_.N_resetClick();
            break;
        case RemoteActionKind::Stage:
            window_.g_Execute(a.stage);
            break;
        case RemoteActionKind::Mute:
            window_.N_muteClick();
            break;
        case RemoteActionKind::Announce:
            window_.Action_BSExecute();
            break;
        case RemoteActionKind::MarqueeNext:
            window_.marquee().N_marquee_nextClick();
            break;
        case RemoteActionKind::MarqueePrevious:
            window_.marquee().N_marquee_priClick();
            break;
        case RemoteActionKind::Message:
            window_.marquee().widget()->setText(a.text);
            break;
        case RemoteActionKind::Adjust:
            window_.Action_adjustExecute(a.seconds);
            break;
        case RemoteActionKind::CountDownTo: {
            QString refusal;
            if (!window_.room().CountDownTo(a.at, &refusal))
                return {false, refusal};
            break;
        }
        case RemoteActionKind::Flash:
            window_.room().Flash();
            break;
        case RemoteActionKind::Blackout:
            window_.room().SetBlackout(a.onGiven ? a.on : !window_.room().blackout());
            break;
    }
    return {};
}

void RemoteLink::Log(const QString& message) {
    if (window_.engine().session().LogOn)
        window_.Log(message);
}
