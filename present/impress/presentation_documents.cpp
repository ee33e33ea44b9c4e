/*
 * Keeps the office's open presentation documents in a vector with the front document first, and
 * reports them through OfficeEventsOut. Track admits new presentation documents at the front with
 * a fresh id and checks their show; OnEvent sorts event names into kinds and reorders, renames,
 * re-checks or forgets the document named; PollShows asks every followed show whether it runs.
 * Forget reports ShowEnded before Closed, and Publish sends the list without documents being
 * closed after each change. A DisposedException counts as that one document being gone, unless
 * alive_ says the office is, in which case it is rethrown to the caller.
 */
#include "present/impress/presentation_documents.h"

#include <QUrl>
#include <algorithm>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/presentation/XPresentationSupplier.hpp>
#include <com/sun/star/util/CloseVetoException.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <osl/file.hxx>

#include "present/impress/uno_text.h"

using namespace css;

namespace {

enum class DocumentEvent { Opened, ViewCreated, ViewClosed, Focused, Closing, Renamed, Other };

// The events of the global event broadcaster that matter here. The office raises OnPrepareUnload only when
// its user closes the window; a close by call raises OnUnload alone.
DocumentEvent Classify(const rtl::OUString& name) {
    // Both load and new count as opened; every name not listed becomes Other, which OnEvent
    // ignores.
    static const struct {
        const char* name;
        DocumentEvent event;
    } kEvents[] = {
        {"OnLoad", DocumentEvent::Opened},
        {"OnNew", DocumentEvent::Opened},
        {"OnViewCreated", DocumentEvent::ViewCreated},
        {"OnViewClosed", DocumentEvent::ViewClosed},
        {"OnFocus", DocumentEvent::Focused},
        {"OnPrepareUnload", DocumentEvent::Closing},
        {"OnUnload", DocumentEvent::Closing},
        {"OnSaveAsDone", DocumentEvent::Renamed},
    };
    for (const auto& e : kEvents) {
        // Exact, case-sensitive comparison.
        if (name.equalsAscii(e.name))
            return e.event;
    }
    return DocumentEvent::Other;
}

}  // namespace

// alive_ is consulted only after a DisposedException, to tell a closed document from a dead
// office.
PresentationDocuments::PresentationDocuments(OfficeEventsOut& out, std::function<bool()> alive)
    : out_(out), alive_(std::move(alive)) {}

void PresentationDocuments::Adopt(const uno::Reference<uno::XInterface>& document) {
    // Documents found at connection time raise no Opened, only the published list.
    Track(document, false);
}

// Returns true only for view events, where a show may be starting or ending.
bool PresentationDocuments::OnEvent(const rtl::OUString& name, const uno::Reference<uno::XInterface>& document) {
    const DocumentEvent event = Classify(name);
    if (event == DocumentEvent::Opened) {
        // Track itself drops duplicates and documents that are not presentations.
        Track(document, true);
        return false;
    }
    auto it = Find(document);
    // Events of documents not followed, such as other document kinds, are dropped.
    if (it == documents_.end())
        return false;
    switch (event) {
        case DocumentEvent::ViewCreated:
        case DocumentEvent::ViewClosed:
            // A show opens a view of its own and closes it when it ends: ask at once rather than at the next poll.
            // A document closed while its show runs may go without an unload event: its last view closing
            // tells instead.
            if (!CheckShow(*it) || (event == DocumentEvent::ViewClosed && !HasView(*it)))
                Forget(it);
            return true;
        case DocumentEvent::Focused:
            if (it != documents_.begin()) {
                // Moves the focused document to the front and keeps the others in order: focusing
                // C in [A, B, C] gives [C, A, B].
                std::rotate(documents_.begin(), it, it + 1);
                Publish();
            }
            break;
        case DocumentEvent::Closing:
            Forget(it);
            break;
        case DocumentEvent::Renamed:
            // A save under a new name changes the URL, so name and fullName are read again.
            Rename(*it);
            Publish();
            break;
        default:
            break;
    }
    return false;
}

void PresentationDocuments::PollShows() {
    // Ids are collected first because Forget erases from documents_ while the loop walks it.
    std::vector<quint64> gone;
    for (Document& d : documents_) {
        // Documents being closed are skipped: Close ends their show itself.
        if (!d.closing && !CheckShow(d))
            gone.push_back(d.presentation.id);
    }
    for (quint64 id : gone) {
        auto it = std::find_if(documents_.begin(), documents_.end(),
                               [id](const Document& d) { return d.presentation.id == id; });
        if (it != documents_.end())
            Forget(it);
    }
}

bool PresentationDocuments::NeedsPolling() const {
    // With no show to follow, the worker can wait for events without a deadline.
    return std::any_of(documents_.begin(), documents_.end(),
                       [](const Document& d) { return d.show.is() && !d.closing; });
}

void PresentationDocuments::Close(quint64 id) {
    auto it =
        std::find_if(documents_.begin(), documents_.end(), [id](const Document& d) { return d.presentation.id == id; });
    if (it == documents_.end() || it->closing)
        return;
    // Marked and published first, so the list drops the document at once, before the office
    // answers.
    it->closing = true;
    Publish();
    const uno::Reference<util::XCloseable> closeable(it->identity, uno::UNO_QUERY);
    // Not closeable: it stays marked closing until its unload event comes.
    if (!closeable.is())
        return;
    try {
        // A running show vetoes the close while the presenter console holds the document (a second
        // monitor): it ends first.
        if (it->show.is() && it->show->isRunning())
            it->show->end();
        // true: should someone veto, the office closes the document once that is over.
        closeable->close(true);
        // Closed: its unload event may never come.
        Forget(it);
    } catch (const util::CloseVetoException&) {
        // Vetoed: the document comes back into the published list.
        it->closing = false;
        Publish();
    } catch (const lang::DisposedException&) {
        // Disposed mid-close: the document is gone, unless the office itself is.
        if (!alive_())
            throw;
        Forget(it);
    }
}

bool PresentationDocuments::Track(const uno::Reference<uno::XInterface>& document, bool raiseOpen) {
    // Null, already followed or not a presentation: false and nothing is reported.
    if (!document.is() || Find(document) != documents_.end())
        return false;
    const uno::Reference<lang::XServiceInfo> info(document, uno::UNO_QUERY);
    if (!info.is() || !info->supportsService(rtl::OUString("com.sun.star.presentation.PresentationDocument")))
        return false;
    Document d;
    d.identity = document;
    // Ids start at 1 and only grow, so an id is never reused within this object.
    d.presentation.id = ++lastId_;
    if (const uno::Reference<presentation::XPresentationSupplier> supplier{document, uno::UNO_QUERY}; supplier.is())
        d.show.set(supplier->getPresentation(), uno::UNO_QUERY);
    Rename(d);
    documents_.insert(documents_.begin(), d);
    // Opened goes out before the list that contains it.
    if (raiseOpen)
        out_.Opened(d.presentation);
    Publish();
    // A show already running reports ShowBegan here; one disposed at once is forgotten again,
    // which reports Closed.
    if (!CheckShow(documents_.front()))
        Forget(documents_.begin());
    return true;
}

std::vector<PresentationDocuments::Document>::iterator PresentationDocuments::Find(
    const uno::Reference<uno::XInterface>& document) {
    // The bridge gives one proxy per office object and interface: events name a document by the same pointer.
    return std::find_if(documents_.begin(), documents_.end(),
                        [&](const Document& d) { return d.identity.get() == document.get(); });
}

bool PresentationDocuments::HasView(const Document& document) {
    const uno::Reference<frame::XModel> model(document.identity, uno::UNO_QUERY);
    try {
        // A current controller means the document still has a view.
        return model.is() && model->getCurrentController().is();
    } catch (const lang::DisposedException&) {
        if (!alive_())
            throw;
        return false;
    }
}

// False only when the show was disposed while the office lives. Reports only changes: running
// false then true gives ShowBegan, and a second true gives nothing.
bool PresentationDocuments::CheckShow(Document& document) {
    if (!document.show.is())
        return true;
    bool running = false;
    try {
        running = document.show->isRunning();
    } catch (const lang::DisposedException&) {
        if (!alive_())
            throw;
        return false;
    }
    if (running != document.showRunning) {
        document.showRunning = running;
        if (running)
            out_.ShowBegan(document.presentation);
        else
            out_.ShowEnded(document.presentation);
    }
    return true;
}

void PresentationDocuments::Forget(std::vector<Document>::iterator it) {
    // Copied before erase invalidates it.
    const Presentation presentation = it->presentation;
    const bool showRunning = it->showRunning;
    documents_.erase(it);
    // A presentation closed during its show ends the show first.
    if (showRunning)
        out_.ShowEnded(presentation);
    out_.Closed(presentation);
    Publish();
}

void PresentationDocuments::Rename(Document& document) {
    const uno::Reference<frame::XModel> model(document.identity, uno::UNO_QUERY);
    const rtl::OUString url = model.is() ? model->getURL() : rtl::OUString();
    if (url.isEmpty()) {
        // Never saved: the office's title ("Untitled 1") stands for both.
        const uno::Reference<frame::XTitle> title(document.identity, uno::UNO_QUERY);
        document.presentation.fullName = title.is() ? ToQString(title->getTitle()) : QString();
        document.presentation.name = document.presentation.fullName;
        return;
    }
    rtl::OUString path;
    // A file URL becomes a system path; any other URL is only percent-decoded.
    if (osl::FileBase::getSystemPathFromFileURL(url, path) == osl::FileBase::E_None)
        document.presentation.fullName = ToQString(path);
    else
        document.presentation.fullName = QUrl::fromPercentEncoding(ToQString(url).toUtf8());
    // The last '/' segment: "/tmp/talk.odp" gives "talk.odp".
    document.presentation.name = document.presentation.fullName.section(u'/', -1);
}

void PresentationDocuments::Publish() {
    std::vector<Presentation> open;
    for (const Document& d : documents_) {
        // Documents being closed are left out; the order stays front first.
        if (!d.closing)
            open.push_back(d.presentation);
    }
    out_.OpenPresentations(std::move(open));
}
