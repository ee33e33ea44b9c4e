#include "present/impress/office_session.h"

#include <signal.h>

#include <QLoggingCategory>
#include <algorithm>
#include <chrono>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/document/XDocumentEventBroadcaster.hpp>
#include <com/sun/star/document/XDocumentEventListener.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/theGlobalEventBroadcaster.hpp>
#include <cppuhelper/implbase1.hxx>
#include <variant>

#include "present/impress/call_watchdog.h"
#include "present/impress/office_connection.h"
#include "present/impress/presentation_documents.h"
#include "present/impress/uno_text.h"

using namespace css;
using std::chrono::milliseconds;

Q_LOGGING_CATEGORY(lcImpress, "tickora.present.impress")

namespace {

struct EventJob {
    rtl::OUString name;
    uno::Reference<uno::XInterface> document;
};
struct CloseJob {
    quint64 id;
};
struct LostJob {};
using Job = std::variant<EventJob, CloseJob, LostJob>;

// Jobs for the worker, from the GUI thread and from the bridge's threads.
class JobQueue {
  public:
    void Push(Job job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        ready_.notify_all();
    }
    void Wake() { ready_.notify_all(); }
    // Waits for the time given; false when stop was requested.
    bool Pause(std::stop_token stop, std::chrono::milliseconds time) {
        std::unique_lock lock(mutex_);
        ready_.wait_for(lock, stop, time, [] { return false; });
        return !stop.stop_requested();
    }
    // The next job; nullopt when the deadline passed or stop was requested first.
    std::optional<Job> Take(std::stop_token stop, std::optional<std::chrono::steady_clock::time_point> until) {
        std::unique_lock lock(mutex_);
        const auto hasJob = [this] { return !jobs_.empty(); };
        const bool got = until ? ready_.wait_until(lock, stop, *until, hasJob) : ready_.wait(lock, stop, hasJob);
        if (!got || stop.stop_requested())
            return std::nullopt;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        return job;
    }

  private:
    std::mutex mutex_;
    std::condition_variable_any ready_;
    std::deque<Job> jobs_;
};

// Hears the office on the bridge's threads and only queues: a call back into the office from here could
// wait on the office's lock while the office waits for this call to return.
class EventForwarder final : public cppu::WeakImplHelper1<document::XDocumentEventListener> {
  public:
    explicit EventForwarder(std::shared_ptr<JobQueue> jobs) : jobs_(std::move(jobs)) {}
    void SAL_CALL documentEventOccured(const document::DocumentEvent& event) override {
        jobs_->Push(EventJob{event.EventName, event.Source});
    }
    // The broadcaster or the bridge went away: the office ended or the connection broke.
    void SAL_CALL disposing(const lang::EventObject&) override { jobs_->Push(LostJob{}); }

  private:
    std::shared_ptr<JobQueue> jobs_;
};

}  // namespace

class OfficeSession {
  public:
    // True while the session ends the office it started: its owner waits for that longer.
    bool Ending() const { return ending_; }
    OfficeSession(const ImpressOptions& options, std::shared_ptr<OfficeEventsOut> out)
        : options_(options), out_(std::move(out)), jobs_(std::make_shared<JobQueue>()), watchdog_([this] {
              qCInfo(lcImpress) << "the office left a call unanswered past its deadline";
              Abort();
          }) {}

    void Run(std::stop_token stop);
    void Close(quint64 id) { jobs_->Push(CloseJob{id}); }
    void Wake() { jobs_->Wake(); }
    // Never waits for the office: calls under way fail, and the session ends.
    void Abort() {
        connection_.Abort();
        Fail();
    }
    bool WaitUntilFinished(milliseconds limit) {
        std::unique_lock lock(finishMutex_);
        return finishedCv_.wait_for(lock, limit, [this] { return finished_; });
    }

  private:
    bool Connect(std::stop_token stop);
    void Follow(std::stop_token stop);
    // True when a show may be starting or ending.
    bool Handle(const Job& job);
    bool Alive();
    bool HoldsDocuments();
    void EndOfficesStartedSince(const std::vector<qint64>& before);
    bool EndOwnOffice();
    void LetGo();
    void Fail() {
        if (!failed_.exchange(true))
            out_->Failed();
    }
    void Finished() {
        {
            std::lock_guard lock(finishMutex_);
            finished_ = true;
        }
        finishedCv_.notify_all();
    }

    const ImpressOptions options_;
    std::shared_ptr<OfficeEventsOut> out_;
    std::shared_ptr<JobQueue> jobs_;
    OfficeConnection connection_;
    uno::Reference<EventForwarder> forwarder_;
    uno::Reference<document::XDocumentEventBroadcaster> broadcaster_;
    uno::Reference<frame::XDesktop2> desktop_;
    std::unique_ptr<PresentationDocuments> documents_;
    std::atomic<bool> failed_{false};
    std::atomic<bool> ending_{false};
    qint64 ownOffice_ = 0;  // the process of the office this session started, when it is still that office
    std::mutex finishMutex_;
    std::condition_variable finishedCv_;
    bool finished_ = false;
    CallWatchdog watchdog_;  // last: its thread may call Abort as soon as it exists
};

void OfficeSession::Run(std::stop_token stop) {
    try {
        if (Connect(stop))
            Follow(stop);
    } catch (const uno::Exception& e) {
        qCInfo(lcImpress) << "office connection ended:" << ToQString(e.Message);
        Fail();
    } catch (const std::exception& e) {
        qCInfo(lcImpress) << "office connection ended:" << e.what();
        Fail();
    }
    LetGo();
    Finished();
}

bool OfficeSession::Connect(std::stop_token stop) {
    forwarder_ = new EventForwarder(jobs_);
    OfficeConnection::LocalContext();
    const auto deadline = std::chrono::steady_clock::now() + milliseconds(options_.connectDeadlineMs);
    bool launched = false;
    std::vector<qint64> before;
    for (;;) {
        {
            CallWatchdog::Section guard(watchdog_, milliseconds(options_.callDeadlineMs));
            if (connection_.Attach(options_, forwarder_.get()))
                break;
        }
        if (!launched) {
            launched = true;
            before = OfficeConnection::OfficesOnPipe(options_);
            if (!OfficeConnection::LaunchOffice(options_)) {
                qCInfo(lcImpress) << "cannot start" << options_.officeProgram;
                Fail();
                return false;
            }
        }
        if (std::chrono::steady_clock::now() >= deadline || failed_) {
            qCInfo(lcImpress) << "no office on the pipe" << options_.pipeName;
            Fail();
            return false;
        }
        // The office takes a while to open its pipe; a stop ends the wait, and the office started for
        // nothing with it.
        if (!jobs_->Pause(stop, milliseconds(options_.connectRetryMs))) {
            EndOfficesStartedSince(before);
            return false;
        }
    }

    // Ours only when a new process took our arguments; an office already running that took the request
    // over belongs to the user.
    if (launched) {
        for (const qint64 pid : OfficeConnection::OfficesOnPipe(options_)) {
            if (std::find(before.begin(), before.end(), pid) == before.end())
                ownOffice_ = pid;
        }
    }

    CallWatchdog::Section guard(watchdog_, milliseconds(options_.callDeadlineMs));
    const uno::Reference<uno::XComponentContext>& office = connection_.Context();
    documents_ = std::make_unique<PresentationDocuments>(*out_, [this] { return Alive(); });
    broadcaster_.set(frame::theGlobalEventBroadcaster::get(office), uno::UNO_QUERY_THROW);
    broadcaster_->addDocumentEventListener(forwarder_.get());
    // Presentations open before the connection are followed too, without an open event.
    desktop_ = frame::Desktop::create(office);
    const uno::Reference<container::XEnumeration> open = desktop_->getComponents()->createEnumeration();
    while (open->hasMoreElements()) {
        uno::Reference<uno::XInterface> document(open->nextElement(), uno::UNO_QUERY);
        documents_->Adopt(document);
    }
    return true;
}

void OfficeSession::Follow(std::stop_token stop) {
    using Clock = std::chrono::steady_clock;
    auto nextPoll = Clock::now();
    // The show's own view opens a moment before the show counts as running: ask often for a while.
    auto askOftenUntil = Clock::now();
    while (!stop.stop_requested() && !failed_) {
        std::optional<Clock::time_point> until;
        if (documents_->NeedsPolling())
            until = nextPoll;
        std::optional<Job> job = jobs_->Take(stop, until);
        if (stop.stop_requested() || failed_)
            return;
        if (job && std::holds_alternative<LostJob>(*job)) {
            Fail();
            return;
        }
        try {
            CallWatchdog::Section guard(watchdog_, milliseconds(options_.callDeadlineMs));
            if (job) {
                if (Handle(*job)) {
                    askOftenUntil = Clock::now() + milliseconds(options_.viewSettleMs);
                    nextPoll = std::min(nextPoll, Clock::now() + milliseconds(options_.settlePollMs));
                }
            } else {
                documents_->PollShows();
                const bool settling = Clock::now() < askOftenUntil;
                nextPoll = Clock::now() + milliseconds(settling ? options_.settlePollMs : options_.showPollMs);
            }
        } catch (const uno::Exception&) {
            // A document that went away mid-call says nothing about the connection; a dead office does.
            CallWatchdog::Section guard(watchdog_, milliseconds(options_.callDeadlineMs));
            if (!Alive()) {
                Fail();
                return;
            }
        }
    }
}

bool OfficeSession::Handle(const Job& job) {
    if (const auto* event = std::get_if<EventJob>(&job))
        return documents_->OnEvent(event->name, event->document);
    if (const auto* close = std::get_if<CloseJob>(&job))
        documents_->Close(close->id);
    return false;
}

bool OfficeSession::Alive() {
    if (failed_ || !desktop_.is())
        return false;
    try {
        desktop_->getCurrentComponent();
        return true;
    } catch (const uno::Exception&) {
        return false;
    }
}

void OfficeSession::EndOfficesStartedSince(const std::vector<qint64>& before) {
    for (const qint64 pid : OfficeConnection::OfficesOnPipe(options_)) {
        if (std::find(before.begin(), before.end(), pid) == before.end()) {
            ending_ = true;
            ::kill(static_cast<pid_t>(pid), SIGTERM);
            OfficeConnection::EndOfficeProcess(options_, pid);
        }
    }
}

bool OfficeSession::HoldsDocuments() {
    const uno::Reference<container::XEnumeration> open = desktop_->getComponents()->createEnumeration();
    while (open->hasMoreElements()) {
        if (uno::Reference<frame::XModel>(open->nextElement(), uno::UNO_QUERY).is())
            return true;
    }
    return false;
}

// An office the timer started and the user put nothing into goes with the timer; any other is left alone.
bool OfficeSession::EndOwnOffice() {
    if (ownOffice_ == 0 || failed_ || !desktop_.is())
        return false;
    try {
        CallWatchdog::Section guard(watchdog_, milliseconds(options_.shutdownDeadlineMs));
        if (HoldsDocuments())
            return false;
        ending_ = true;
        qCInfo(lcImpress) << "ending the office this program started";
        desktop_->terminate();
    } catch (const uno::Exception&) {
        // It went while answering, or stopped answering: the process is ended below either way.
    }
    return true;
}

void OfficeSession::LetGo() {
    documents_.reset();
    const bool endOffice = EndOwnOffice();
    // Leaving the office as it is: unsubscribe when it still answers, then close the bridge.
    if (broadcaster_.is() && !failed_ && !endOffice) {
        try {
            CallWatchdog::Section guard(watchdog_, milliseconds(options_.shutdownDeadlineMs));
            broadcaster_->removeDocumentEventListener(forwarder_.get());
        } catch (const uno::Exception&) {
        }
    }
    broadcaster_.clear();
    desktop_.clear();
    connection_.Release();
    forwarder_.clear();
    if (endOffice)
        OfficeConnection::EndOfficeProcess(options_, ownOffice_);
}

OfficeWorker::OfficeWorker(const ImpressOptions& options, std::shared_ptr<OfficeEventsOut> out)
    : shutdownDeadline_(options.shutdownDeadlineMs),
      officeEndMs_(options.officeEndMs),
      session_(std::make_shared<OfficeSession>(options, std::move(out))),
      thread_([session = session_](std::stop_token stop) { session->Run(stop); }) {}

OfficeWorker::~OfficeWorker() {
    thread_.request_stop();
    session_->Wake();
    bool finished = session_->WaitUntilFinished(milliseconds(shutdownDeadline_));
    if (!finished && session_->Ending())
        finished = session_->WaitUntilFinished(milliseconds(officeEndMs_ + 1500));
    if (!finished) {
        // Stuck in a call: cut the pipe so the call fails, and give it a moment more.
        session_->Abort();
        finished = session_->WaitUntilFinished(milliseconds(500));
    }
    if (finished)
        thread_.join();
    else
        thread_.detach();  // the thread holds the session; the program must not wait for the office
}

void OfficeWorker::Close(quint64 id) {
    session_->Close(id);
}
