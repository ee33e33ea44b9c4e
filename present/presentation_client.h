#pragma once
// The presentation program as the slide-show link sees it: the operations and events it relies on, and no
// more. One implementation per presentation program (LibreOffice Impress over UNO in present/impress/) and a
// null one where there is none.
//
// Contract:
//  - Every method is called on the GUI thread and returns without waiting for the presentation program: a
//    program that hangs never blocks the caller.
//  - Connect attaches to a running instance or starts one, and subscribes to its events. It returns false
//    when the program cannot be reached at all (not installed); an attempt that fails later, and a connection
//    that is lost afterwards (the program ended, or stopped answering within its deadline), are reported once
//    through ConnectionFailed. After either the client does nothing more. Connecting again while connected
//    or connecting changes nothing.
//  - Disconnect lets go of the program (the link was switched off); an instance the client started and the
//    user put nothing into is ended. Connect may follow.
//  - ActivePresentation is the presentation in front, or none (no presentation open, not connected, or the
//    program could not say). It comes from what the client last learnt, so it may lag the program a little.
//  - ClosePresentation asks the program to close that presentation, without asking the user to save it; the
//    program then raises PresentationClose. From the request on, the presentation is no longer the active
//    one, so a second request reaches the next open presentation, if any. Unknown or already closed
//    presentations are ignored.
//  - Events reach the sink on the GUI thread, one at a time, in the order the program raised them, and
//    never from inside a call of this interface: a sink may destroy the client from an event, but only after
//    the event call has returned (see PresentationLink).
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

// A presentation as the program describes it. id is the client's own name for it during the connection.
struct Presentation {
    quint64 id = 0;
    QString fullName;  // folder and file name; the title for one never saved
    QString name;      // file name without folder
};

class PresentationEvents {
  public:
    virtual ~PresentationEvents() = default;
    virtual void PresentationOpen(const Presentation& presentation) = 0;
    virtual void SlideShowBegin(const Presentation& presentation) = 0;
    virtual void SlideShowEnd(const Presentation& presentation) = 0;
    virtual void PresentationClose(const Presentation& presentation) = 0;
    // The connect attempt failed, or the connection was lost.
    virtual void ConnectionFailed() = 0;
};

class PresentationClient {
  public:
    virtual ~PresentationClient() = default;

    // The sink outlives the client or is reset to nullptr before it goes.
    void SetEvents(PresentationEvents* events) { events_ = events; }

    virtual bool Connect() = 0;
    virtual void Disconnect() {}
    virtual std::optional<Presentation> ActivePresentation() const = 0;
    virtual void ClosePresentation(const Presentation& presentation) = 0;

  protected:
    PresentationEvents* events() const { return events_; }

  private:
    PresentationEvents* events_ = nullptr;
};

// The slide-show plugin this copy would load: beside the executable, else in the installed plugin folder;
// empty when it has none. Needs the application object.
QString PresentationPluginPath();
// The client for this program: LibreOffice Impress when its plugin loads (the office libraries are
// installed), otherwise one whose Connect fails, which leaves the link dead without a message.
std::unique_ptr<PresentationClient> CreatePresentationClient();
// The same with the plugin looked for in the given folder.
std::unique_ptr<PresentationClient> CreatePresentationClient(const QString& pluginFolder);
