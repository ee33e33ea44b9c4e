#include "present/impress/impress_client.h"

#include <QFileInfo>
#include <algorithm>
#include <mutex>
#include <set>

#include "present/impress/office_events_out.h"
#include "present/impress/office_session.h"

// Between the worker's threads and the GUI thread. Detach cuts it off before the client goes.
class ClientMailbox final : public OfficeEventsOut {
  public:
    explicit ClientMailbox(ImpressClient* client) : client_(client) {}

    void Detach() {
        std::lock_guard lock(mutex_);
        client_ = nullptr;
    }

    void Opened(const Presentation& p) override { Post(ImpressClient::Report::Opened, p); }
    void ShowBegan(const Presentation& p) override { Post(ImpressClient::Report::ShowBegan, p); }
    void ShowEnded(const Presentation& p) override { Post(ImpressClient::Report::ShowEnded, p); }
    void Closed(const Presentation& p) override { Post(ImpressClient::Report::Closed, p); }
    void Failed() override {
        {
            std::lock_guard lock(mutex_);
            open_.clear();
        }
        Post(ImpressClient::Report::Failed, {});
    }
    void OpenPresentations(std::vector<Presentation> frontFirst) override {
        std::lock_guard lock(mutex_);
        open_ = std::move(frontFirst);
    }

    std::optional<Presentation> Active() const {
        std::lock_guard lock(mutex_);
        for (const Presentation& p : open_) {
            if (!closeRequested_.count(p.id))
                return p;
        }
        return std::nullopt;
    }
    void RequestClose(quint64 id) {
        std::lock_guard lock(mutex_);
        closeRequested_.insert(id);
    }

  private:
    void Post(ImpressClient::Report report, const Presentation& p) {
        std::lock_guard lock(mutex_);
        if (!client_)
            return;
        ImpressClient* client = client_;
        QMetaObject::invokeMethod(
            &client->context_, [client, report, p] { client->Deliver(report, p); }, Qt::QueuedConnection);
    }

    mutable std::mutex mutex_;
    ImpressClient* client_;
    std::vector<Presentation> open_;
    std::set<quint64> closeRequested_;  // ids are never reused within a connection
};

ImpressClient::ImpressClient(ImpressOptions options)
    : options_(std::move(options)), mailbox_(std::make_shared<ClientMailbox>(this)) {}

ImpressClient::~ImpressClient() {
    mailbox_->Detach();
    worker_.reset();
}

bool ImpressClient::Connect() {
    if (worker_ || failed_)
        return true;
    // Without the office's own files there is nothing to start or attach to.
    if (!QFileInfo::exists(QStringLiteral(TICKORA_OFFICE_PROGRAM_DIR "/fundamentalrc")))
        return false;
    worker_ = std::make_unique<OfficeWorker>(options_, mailbox_);
    return true;
}

void ImpressClient::Disconnect() {
    worker_.reset();
    mailbox_->OpenPresentations({});
}

std::optional<Presentation> ImpressClient::ActivePresentation() const {
    return failed_ ? std::nullopt : mailbox_->Active();
}

void ImpressClient::ClosePresentation(const Presentation& presentation) {
    if (!worker_ || failed_)
        return;
    mailbox_->RequestClose(presentation.id);
    worker_->Close(presentation.id);
}

void ImpressClient::Deliver(Report report, const Presentation& presentation) {
    if (failed_)
        return;
    if (report == Report::Failed)
        failed_ = true;
    PresentationEvents* sink = events();
    if (!sink)
        return;
    switch (report) {
        case Report::Opened:
            sink->PresentationOpen(presentation);
            break;
        case Report::ShowBegan:
            sink->SlideShowBegin(presentation);
            break;
        case Report::ShowEnded:
            sink->SlideShowEnd(presentation);
            break;
        case Report::Closed:
            sink->PresentationClose(presentation);
            break;
        case Report::Failed:
            sink->ConnectionFailed();
            break;
    }
}
