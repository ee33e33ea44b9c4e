#pragma once
// What the office worker reports, from its own threads. The Impress client turns it into queued calls on
// the GUI thread.
#include <vector>

#include "present/presentation_client.h"

class OfficeEventsOut {
  public:
    virtual ~OfficeEventsOut() = default;
    virtual void Opened(const Presentation& presentation) = 0;
    virtual void ShowBegan(const Presentation& presentation) = 0;
    virtual void ShowEnded(const Presentation& presentation) = 0;
    virtual void Closed(const Presentation& presentation) = 0;
    // Connecting failed or the connection was lost; reported at most once.
    virtual void Failed() = 0;
    // The open presentations, the one in front first.
    virtual void OpenPresentations(std::vector<Presentation> frontFirst) = 0;
};
