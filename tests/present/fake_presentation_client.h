#pragma once
// A presentation program in memory: tests open and close presentations and raise its events; the record
// (shared, so it outlives a client the link destroyed) keeps every call the link made.
#include <QStringList>
#include <memory>
#include <vector>

#include "present/presentation_client.h"

struct FakeProgramRecord {
    QStringList calls;  // "connect", "disconnect", "close <name>", "destroyed"
    bool connectAccepted = true;
};

class FakePresentationClient final : public PresentationClient {
  public:
    explicit FakePresentationClient(std::shared_ptr<FakeProgramRecord> record) : record_(std::move(record)) {}
    ~FakePresentationClient() override { record_->calls << QStringLiteral("destroyed"); }

    bool Connect() override {
        record_->calls << QStringLiteral("connect");
        return record_->connectAccepted;
    }
    void Disconnect() override { record_->calls << QStringLiteral("disconnect"); }
    std::optional<Presentation> ActivePresentation() const override {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
            if (!it->closing)
                return it->presentation;
        }
        return std::nullopt;
    }
    void ClosePresentation(const Presentation& p) override {
        record_->calls << QStringLiteral("close ") + p.name;
        for (OpenPresentation& o : open_) {
            if (o.presentation.id == p.id)
                o.closing = true;
        }
    }

    // The program's side. Open adds a presentation in front and raises the open event.
    Presentation Open(const QString& fullName) {
        Presentation p{++lastId_, fullName, fullName.section(u'/', -1)};
        open_.push_back({p, false});
        if (events())
            events()->PresentationOpen(p);
        return p;
    }
    // Opened before the link connected: no event.
    void AlreadyOpen(const QString& fullName) {
        open_.push_back({{++lastId_, fullName, fullName.section(u'/', -1)}, false});
    }
    void Close(const Presentation& p) {
        std::erase_if(open_, [&](const OpenPresentation& o) { return o.presentation.id == p.id; });
        if (events())
            events()->PresentationClose(p);
    }
    void BeginShow(const Presentation& p) {
        if (events())
            events()->SlideShowBegin(p);
    }
    void EndShow(const Presentation& p) {
        if (events())
            events()->SlideShowEnd(p);
    }
    void Fail() {
        if (events())
            events()->ConnectionFailed();
    }

  private:
    struct OpenPresentation {
        Presentation presentation;
        bool closing;
    };
    std::shared_ptr<FakeProgramRecord> record_;
    std::vector<OpenPresentation> open_;
    quint64 lastId_ = 0;
};
