#pragma once
// The OSC listener, as the GUI thread sees it: UDP in a thread of its own, the named actions run here
// through the same host the HTTP API uses.
//
// Contract:
//  - The socket work runs in its own thread: a flood of datagrams never stalls the GUI thread; at most
//    kMaxPendingActions actions wait for it, more are dropped. The host is called only on the GUI thread.
//  - Actions: checked with the host as the menu's enabled state says; a refused one is dropped (OSC has no
//    answer to give), a done one is logged through the host as "OSC 操作：<action>（<sender>）".
//  - Feedback: Changed() asks for a snapshot on the next turn of the event loop; the face is also looked at
//    every kPollMs for what no change call reports. Subscribers get the state when it differs from the last
//    one sent, and at least once a second.
//  - Start returns once the socket is bound or has failed; Stop (and the destructor) return once the thread
//    has ended.
#include <QObject>
#include <QTimer>

#include "osc/feedback.h"
#include "osc/osc_config.h"
#include "remote/remote_host.h"
#include "remote/worker_thread.h"

class Clock;

namespace osc {

class OscWorker;

class OscServer : public QObject {
    Q_OBJECT
  public:
    static constexpr int kPollMs = 250;

    OscServer(RemoteHost& host, const Clock& clock, QObject* parent = nullptr);
    ~OscServer() override;

    // A config whose AllowFrom cannot be read starts with loopback alone; `allowProblem` names the entry.
    bool Start(const OscConfig& config, QString* error = nullptr, QString* allowProblem = nullptr);
    void Stop();
    bool running() const { return worker_ != nullptr; }
    quint16 port() const { return port_; }
    const OscConfig& config() const { return config_; }

    void Changed();
    void Publish();

    // Read from the listener's thread (tests and benchmarks).
    int subscriberCount() const;
    quint64 refusedCount() const;
    quint64 ignoredCount() const;

  private:
    void RunAction(const RemoteAction& action, const QString& peer);
    template <class T, class F>
    T Ask(F read) const;

    RemoteHost& host_;
    const Clock& clock_;
    OscConfig config_;
    remote::WorkerThread thread_;
    OscWorker* worker_ = nullptr;
    quint16 port_ = 0;
    QTimer changed_;
    QTimer poll_;
    Feedback last_;
    bool published_ = false;
};

}  // namespace osc
