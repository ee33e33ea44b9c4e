#pragma once
// The worker side of the Impress client: one thread that makes every UNO call, so the GUI thread never
// waits for the office. It connects (starting the office when nobody listens on the pipe), follows the
// document events, polls the shows, and closes documents on request. A watchdog aborts the connection
// when the office leaves a call unanswered past its deadline; the session then reports Failed and ends.
//
// The session is shared between its owner and its thread: should the office hang even the abort, the owner
// lets the thread go and the session lives on until the thread ends.
#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <rtl/ustring.hxx>
#include <stop_token>
#include <thread>

#include "present/impress/impress_options.h"
#include "present/impress/office_events_out.h"

class OfficeSession;

// Owns the thread; its destructor lets go of the office within the options' shutdown deadline.
class OfficeWorker {
  public:
    OfficeWorker(const ImpressOptions& options, std::shared_ptr<OfficeEventsOut> out);
    ~OfficeWorker();
    OfficeWorker(const OfficeWorker&) = delete;
    OfficeWorker& operator=(const OfficeWorker&) = delete;

    void Close(quint64 id);

  private:
    int shutdownDeadline_;
    int officeEndMs_;
    std::shared_ptr<OfficeSession> session_;
    std::jthread thread_;
};
