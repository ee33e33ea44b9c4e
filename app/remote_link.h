#pragma once
// The main window as the remote server sees it: the face's snapshot and the named actions, forwarded to the
// window's own handlers with the menu's enabled state as the rule. The window owns one and calls Changed
// when the face changes; the server itself exists only while [Remote] Enabled is on.
#include <QChar>
#include <QString>
#include <memory>

#include "remote/remote_config.h"
#include "remote/remote_host.h"

class Tfrmmain;
namespace remote {
class RemoteServer;
}

class RemoteLink final : public RemoteHost {
  public:
    explicit RemoteLink(Tfrmmain& window);
    ~RemoteLink() override;

    // ApplySettings' step: starts, restarts or stops the server as [Remote] now says. Remote access switched
    // on by hand without a token gets one here, shown once. A server that cannot listen is told once.
    void ApplySettingsStep();
    void Changed();
    // The phase whose looks the face shows now.
    void PhaseShown(QChar phase);
    remote::RemoteServer* server() const { return server_.get(); }

    // RemoteHost
    RemoteSnapshot Snapshot() const override;
    RemoteOutcome Check(const RemoteAction& action) const override;
    RemoteOutcome Perform(const RemoteAction& action) override;
    void Log(const QString& message) override;

  private:
    Tfrmmain& window_;
    std::unique_ptr<remote::RemoteServer> server_;
    remote::RemoteConfig failed_;  // the settings a start failed with, told once
    QChar phase_ = u'0';
};
