#pragma once
// The office's presentation documents as the worker knows them: which are open, which is in front, whose
// slide show runs. Fed with the office's document events; the office raises no slide-show events, so a
// show is asked after when a view of its document opens or closes (a show is a view of its own), and
// polled besides. Worker thread only; every method may throw css::uno::Exception
// when the connection breaks.
#include <QtGlobal>
#include <com/sun/star/presentation/XPresentation2.hpp>
#include <com/sun/star/uno/XInterface.hpp>
#include <functional>
#include <vector>

#include "present/impress/office_events_out.h"

class PresentationDocuments {
  public:
    // alive: whether the connection still answers; tells a closed document from a lost connection.
    PresentationDocuments(OfficeEventsOut& out, std::function<bool()> alive);

    // A document that was open before the connection: followed without an open event.
    void Adopt(const css::uno::Reference<css::uno::XInterface>& document);
    // A document event of the global event broadcaster. True when a view of a followed presentation opened or
    // closed: a show may be starting or ending.
    bool OnEvent(const rtl::OUString& name, const css::uno::Reference<css::uno::XInterface>& document);
    // Asks each document whether its show runs and reports the changes.
    void PollShows();
    bool NeedsPolling() const;
    // Closes the document without asking to save it; it leaves the open list at once.
    void Close(quint64 id);

  private:
    struct Document {
        css::uno::Reference<css::uno::XInterface> identity;
        css::uno::Reference<css::presentation::XPresentation2> show;
        Presentation presentation;
        bool showRunning = false;
        bool closing = false;
    };

    // Follows the document if it is a presentation; true when it was taken (not already followed).
    bool Track(const css::uno::Reference<css::uno::XInterface>& document, bool raiseOpen);
    std::vector<Document>::iterator Find(const css::uno::Reference<css::uno::XInterface>& document);
    // False when the document is gone.
    bool CheckShow(Document& document);
    bool HasView(const Document& document);
    void Forget(std::vector<Document>::iterator it);
    void Rename(Document& document);
    void Publish();

    OfficeEventsOut& out_;
    std::function<bool()> alive_;
    std::vector<Document> documents_;  // the one in front first
    quint64 lastId_ = 0;
};
