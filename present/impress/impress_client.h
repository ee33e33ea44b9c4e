#pragma once
// PresentationClient for LibreOffice Impress over UNO. The GUI side only: every office call runs on the
// OfficeWorker's thread; what the office reports comes back to the GUI thread through queued calls, and
// the active presentation is answered from the last list the worker published.
#include <QObject>
#include <memory>

#include "present/impress/impress_options.h"
#include "present/presentation_client.h"

class ClientMailbox;
class OfficeWorker;

class ImpressClient final : public PresentationClient {
  public:
    explicit ImpressClient(ImpressOptions options);
    ~ImpressClient() override;
    ImpressClient(const ImpressClient&) = delete;
    ImpressClient& operator=(const ImpressClient&) = delete;

    bool Connect() override;
    void Disconnect() override;
    std::optional<Presentation> ActivePresentation() const override;
    void ClosePresentation(const Presentation& presentation) override;

  private:
    friend class ClientMailbox;
    enum class Report { Opened, ShowBegan, ShowEnded, Closed, Failed };
    void Deliver(Report report, const Presentation& presentation);

    const ImpressOptions options_;
    QObject context_;  // queued reports die with it
    std::shared_ptr<ClientMailbox> mailbox_;
    std::unique_ptr<OfficeWorker> worker_;
    bool failed_ = false;
};
