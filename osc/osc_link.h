#pragma once
// The OSC listener as a window composes it: started, restarted or stopped as [Osc] says at every settings
// load, fed the window's change calls, acting through the same host as the HTTP API. The listener itself
// exists only while [Osc] Enabled is on.
#include <QString>
#include <functional>
#include <memory>

#include "osc/osc_config.h"

class Clock;
class RemoteHost;
class SettingsFile;

namespace osc {

class OscServer;

class OscLink {
  public:
    // `tell` shows the user a line (a balloon): a listener that cannot start, an AllowFrom it cannot read.
    OscLink(RemoteHost& host, const SettingsFile& settings, const Clock& clock,
            std::function<void(const QString&)> tell);
    ~OscLink();

    // Each trouble is told once per settings that cause it.
    void ApplySettingsStep();
    void Changed();
    OscServer* server() const { return server_.get(); }

  private:
    RemoteHost& host_;
    const SettingsFile& settings_;
    const Clock& clock_;
    std::function<void(const QString&)> tell_;
    std::unique_ptr<OscServer> server_;
    OscConfig told_;  // the settings last told about
};

}  // namespace osc
