#include "present/presentation_link.h"

#include <QTimer>
#include <algorithm>
#include <utility>

#include "engine/command_texts.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"

namespace {

// The window modes that are not full screen: time only and custom size. Every other value shows the window
// full screen, where the timer would hide the slides.
bool LeavesSlidesVisible(int showMode) {
    return showMode == 1 || showMode == 2;
}

// The stage a file name asks for: its first character as a digit 1..9, else 0.
int StageOfFileName(const QString& name) {
    if (name.isEmpty())
        return 0;
    const QChar c = name.front();
    return c >= u'1' && c <= u'9' ? c.unicode() - u'0' : 0;
}

// Seconds from now to the close moment, which lies graceSecs after the end of the standard time.
int SecondsToClose(CloseCountdown kind, const CountdownCounters& c, int graceSecs) {
    const int shown = c.minutes * 60 + c.seconds;
    switch (kind) {
        case CloseCountdown::CountUp:
            return c.standardMinutes * 60 + c.standardSeconds + graceSecs - shown;
        case CloseCountdown::CountDownBeforeZero:
            return shown + graceSecs;
        case CloseCountdown::CountDownOvertime:
            return graceSecs - shown;
    }
    return 0;
}

}  // namespace

PresentationLink::PresentationLink(const SettingsFile& settings, PresentationHost& host,
                                   std::unique_ptr<PresentationClient> client)
    : settings_(settings), host_(host), client_(std::move(client)) {
    if (client_)
        client_->SetEvents(this);
}

PresentationLink::PresentationLink(const SettingsFile& settings, PresentationHost& host, ClientFactory makeClient)
    : settings_(settings), host_(host), makeClient_(std::move(makeClient)) {}

PresentationLink::~PresentationLink() {
    if (client_)
        client_->SetEvents(nullptr);
}

void PresentationLink::ApplySettingsStep() {
    linkOn_ =
        LeavesSlidesVisible(keys::Read(settings_, keys::sys::ShowMode)) && keys::Read(settings_, keys::sys::ConnPPT);
    autoClose_ = linkOn_ && keys::Read(settings_, keys::sys::AutoClosePPT);
    graceSecs_ = keys::Read(settings_, keys::sys::AutoClosePPTSecs);
    hintSecs_ = keys::Read(settings_, keys::sys::AutoClosePPTHintSecs);
    hintBefore_ = keys::Read(settings_, keys::sys::hint_closeppt1);
    hintAfter_ = keys::Read(settings_, keys::sys::hint_closeppt2);
    if (linkOn_ && !client_ && makeClient_) {
        client_ = std::exchange(makeClient_, {})();
        if (client_)
            client_->SetEvents(this);
    }
    if (!client_)
        return;
    if (!linkOn_) {
        if (std::exchange(connected_, false))
            client_->Disconnect();
        return;
    }
    if (client_->Connect())
        connected_ = true;
    else
        Die();
}

void PresentationLink::PresentationCountdownStep(CloseCountdown kind) {
    if (!autoClose_ || !client_)
        return;
    const std::optional<Presentation> active = client_->ActivePresentation();
    if (!active)
        return;
    // Past the close moment a presentation still open closes at once: no warning counts below zero.
    const int n = std::max(0, SecondsToClose(kind, host_.Counters(), graceSecs_));
    if (kind != CloseCountdown::CountDownBeforeZero && n == 0) {
        client_->ClosePresentation(*active);
        closedForTimeUp_ = kind == CloseCountdown::CountUp && graceSecs_ == 0;
        return;
    }
    if (n <= hintSecs_)
        host_.ShowBalloon(command_text::Shown(command_text::kMessageCaption),
                          hintBefore_ + QString::number(n) + hintAfter_, kBalloonTimeoutMs);
}

void PresentationLink::PresentationTimeUp() {
    // One close per time up: the countdown step of the same second may have closed already.
    if (autoClose_ && graceSecs_ == 0 && !std::exchange(closedForTimeUp_, false))
        CloseActivePresentation();
    closedForTimeUp_ = false;
}

void PresentationLink::CloseActivePresentation() {
    if (!client_)
        return;
    if (const std::optional<Presentation> active = client_->ActivePresentation())
        client_->ClosePresentation(*active);
}

void PresentationLink::PPAPresentationOpen(const Presentation& presentation) {
    if (!linkOn_)
        return;
    host_.LogLine(QStringLiteral("打开文件: ") + presentation.fullName);
    if (keys::Read(settings_, keys::sys::AutoChangeSegbyFilename)) {
        if (const int stage = StageOfFileName(presentation.name))
            host_.SelectStage(stage);
    }
    if (host_.StartReadsClear())
        host_.StartAction();
}

void PresentationLink::PPASlideShowBegin(const Presentation&) {
    if (!linkOn_)
        return;
    host_.ShowBegan();
    // After a stop the first start only clears; the second then starts from the stage's beginning.
    if (host_.StartReadsClear())
        host_.StartAction();
    host_.StartAction();
}

void PresentationLink::PPASlideShowEnd(const Presentation&) {
    if (linkOn_)
        host_.StopAction();
}

void PresentationLink::PPAPresentationClose(const Presentation& presentation) {
    if (!linkOn_ || !host_.StartReadsClear())
        return;
    host_.LogLine(QStringLiteral("关闭文件: ") + presentation.fullName);
    host_.StartAction();
}

void PresentationLink::ConnectionFailed() {
    Die();
}

void PresentationLink::Die() {
    if (!client_)
        return;
    client_->SetEvents(nullptr);
    connected_ = false;
    retired_ = std::move(client_);
    QTimer::singleShot(0, &retireContext_, [this] { retired_.reset(); });
}
